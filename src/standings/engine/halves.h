// Exact win counts by meeting the two halves of the bracket at the final.
// Every completion is a completion of the top half (slots under semi-final
// 61), one of the bottom half (under 62) and a winner of the final, and a
// member's score is the sum of the three parts. Each half is walked once
// (at most 2^15 completions), the parts are grouped by equal score vectors,
// and every pair of groups is scored with the members in 16-bit vector
// lanes; blocks of similar vectors whose bounds settle the top are credited
// without visiting their pairs.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "standings/engine/field.h"
#include "standings/engine/kernel.h"

namespace dribloto::standings {

// Whether game `slot` is played under semi-final `semi` (61 or 62): the
// half's own games and the semi-final itself.
inline bool UnderSemiFinal(int slot, int semi) {
  if (slot == semi) return true;
  const int region = bracket::RegionOf(slot);
  return semi == 61 ? (region == 1 || region == 2) : (region == 3 || region == 4);
}

// The members who matter, in lanes: only those who can reach the best sure
// score, sorted so that grouped vectors of alike parts sit together.
struct InPlay {
  uint32_t lanes = 0;  // bit k: member lane k
  std::vector<int> order;
  Lanes offset;  // added to the top half: puts the best sure score at 0
};

// The members in play, for any count by halves.
InPlay MembersInPlay(const Field& field, const Bounds& points);

// The most a member's score may be from the best sure score, either way, in
// a 16-bit lane.
inline constexpr int32_t kLaneRange = INT16_MAX;

// Whether every sum of a top and a bottom part fits 16-bit lanes: the four
// grouped lists pair as 0 with 1 and 2 with 3, and `low`/`high` bound each.
template <typename GroupedList>
bool PairsFit(const GroupedList (&groups)[4], uint32_t in_play, int members) {
  for (int pair = 0; pair < 2; ++pair) {
    for (int k = 0; k < members; ++k) {
      if (!(in_play >> k & 1)) continue;
      const int64_t least = int64_t{groups[2 * pair].low[k]} + groups[2 * pair + 1].low[k];
      const int64_t most = int64_t{groups[2 * pair].high[k]} + groups[2 * pair + 1].high[k];
      if (least < -kLaneRange || most > kLaneRange) return false;
    }
  }
  return true;
}

// Win units as CountWinUnits gives them; false when the final is played or
// the scores that matter do not fit 16-bit lanes (the caller then counts by
// the top-down search). `kernel`: one that KernelRuns.
bool CountWinUnitsByHalves(const Field& field, const Bounds& points, int threads, Kernel kernel,
                           const std::function<void(double)>& progress,
                           std::vector<int64_t>& units);

}  // namespace dribloto::standings
