/*
 * Reads and writes the winners as one text per slot, in slot order. A store rewrites the file from
 * slot 1, so `winners` must also hold the earlier rounds.
 */
#include "outcomes/results_file.h"

namespace dribloto {

Results ReadResultsFile(DataFiles& files) {
  ValueReader reader = files.Open(kResultsFile);
  Results results;
  while (results.count() < kMostResults && !reader.AtEnd()) {
    results.lines.push_back(reader.ReadText());
  }
  return results;
}

void StoreRound(DataFiles& files, const PickList& winners, int round) {
  ValueWriter writer;
  for (int slot = 1; slot <= bracket::LastSlot(round); ++slot) writer.Text(winners[slot]);
  files.Replace(kResultsFile, writer.contents());
}

}  // namespace dribloto
