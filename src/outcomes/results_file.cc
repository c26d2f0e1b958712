#include "outcomes/results_file.h"

#include "bracket/bracket.h"

namespace dribloto {

int ReadResults(DataFiles& files, TextTable& winners) {
  ValueReader reader = files.Open(kResultsFile);
  int count = 0;
  while (count < kMostResults && !reader.AtEnd()) winners[++count] = reader.ReadText();
  for (int entry = count + 1; entry < static_cast<int>(winners.size()); ++entry)
    winners[entry].clear();
  return count;
}

void StoreRound(DataFiles& files, const TextTable& winners, int round) {
  ValueWriter writer;
  for (int slot = 1; slot <= bracket::LastSlot(round); ++slot) writer.Text(winners[slot]);
  files.Replace(kResultsFile, writer.contents());
}

}  // namespace dribloto
