#include "pool/picks_file.h"

#include <cstdio>

#include "bracket/bracket.h"

namespace dribloto {

void FillPicksFileTable(RunState& state) {
  for (int k = 1; k <= kPoolCapacity; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "dribloto.%03d", k);
    state.picks_files[k] = name;
  }
}

const std::string& PicksFileName(const RunState& state, int k) {
  if (k < 1 || k >= static_cast<int>(state.picks_files.size()) || state.picks_files[k].empty()) {
    throw Failure("Bad file name", "participant " + std::to_string(k));
  }
  return state.picks_files[k];
}

void ReadPicksRecord(DataFiles& files, RunState& state, int k) {
  ValueReader reader = files.Open(PicksFileName(state, k));
  for (int entry = 1; entry <= bracket::kSlots + 1; ++entry) state.picks[entry] = reader.ReadText();
}

void WritePicksFile(DataFiles& files, const RunState& state, int k, const std::string& name) {
  ValueWriter writer;
  writer.Text(name);
  for (int slot = 1; slot <= bracket::kSlots; ++slot) writer.Text(state.picks[slot]);
  files.Replace(PicksFileName(state, k), writer.contents());
}

}  // namespace dribloto
