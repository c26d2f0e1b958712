/*
 * Cuts each 64-bit draw into two halves; state is a copy, so the caller's stream does not move.
 */
#include "standings/engine/draw_stream.h"

namespace dribloto::standings {

void DrawHalves(uint64_t state, int count, uint32_t* halves) {
  for (int i = 0; i < count; ++i) {
    const uint64_t z = SplitMix(state);
    halves[2 * i] = static_cast<uint32_t>(z);
    halves[2 * i + 1] = static_cast<uint32_t>(z >> 32);
  }
}

}  // namespace dribloto::standings
