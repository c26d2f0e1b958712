/*
 * Stores the tournament's entries as plain values in a fixed order, names first and the count
 * last. Reader and writer must keep the same order, since position alone tells the values apart.
 */
#include "tournament/master_file.h"

namespace dribloto {

int CountMasterValues(DataFiles& files) {
  return files.Open(kMasterFile).CountValues();
}

MasterContents ReadMasterFile(DataFiles& files) {
  MasterContents master;
  ValueReader reader = files.Open(kMasterFile);
  // Team numbers start at 1, so teams[0] keeps its default value.
  for (int team = 1; team <= bracket::kTeams; ++team) master.teams[team] = reader.ReadText();
  const int16_t count = reader.ReadInteger();
  master.participant_count = count < 0 ? int16_t{0} : count;
  return master;
}

void WriteMasterFile(DataFiles& files, const TeamList& teams, int16_t participant_count) {
  ValueWriter writer;
  for (int team = 1; team <= bracket::kTeams; ++team) writer.Text(teams[team]);
  writer.Integer(participant_count);
  files.Replace(kMasterFile, writer.contents());
}

}  // namespace dribloto
