// The random numbers that completions are drawn from: SplitMix64's stream,
// in which each number depends on its place alone.
#pragma once

#include <cstdint>

namespace dribloto::standings {

inline constexpr uint64_t kGamma = 0x9e3779b97f4a7c15ULL;  // SplitMix's step

// The next number of the stream at `state`, which it moves on a step.
inline uint64_t SplitMix(uint64_t& state) {
  uint64_t z = (state += kGamma);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// The 32-bit halves, low first, of the `count` numbers that SplitMix draws
// from `state` on, into halves[0, 2 * count).
void DrawHalves(uint64_t state, int count, uint32_t* halves);

}  // namespace dribloto::standings
