#include "tournament/master_file.h"

#include "bracket/bracket.h"

namespace dribloto {

int CountMasterValues(DataFiles& files) {
  return files.Open(kMasterFile).CountValues();
}

void ReadMaster(DataFiles& files, RunState& state) {
  ValueReader reader = files.Open(kMasterFile);
  for (int team = 1; team <= bracket::kTeams; ++team) state.teams[team] = reader.ReadText();
  int16_t count = reader.ReadInteger();
  state.participant_count = count < 0 ? 0 : count;
}

void WriteMaster(DataFiles& files, const RunState& state, int16_t participant_count) {
  ValueWriter writer;
  for (int team = 1; team <= bracket::kTeams; ++team) writer.Text(state.teams[team]);
  writer.Integer(participant_count);
  files.Replace(kMasterFile, writer.contents());
}

}  // namespace dribloto
