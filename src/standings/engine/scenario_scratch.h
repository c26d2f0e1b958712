// A worker's sums in the scenario count, and how they join the count's
// totals.
#pragma once

#include <algorithm>
#include <array>
#include <type_traits>
#include <vector>

#include "standings/engine/scenario_final.h"
#include "standings/engine/scenario_rows.h"
#include "standings/engine/scenario_tally.h"

namespace dribloto::standings::scenario_count {

template <typename Mass>
Total ToTotal(Mass value) {
  if constexpr (std::is_integral_v<Mass>) {
    return static_cast<Total>(value);
  } else {
    return Fixed(value);
  }
}

// A worker's sums for one tile, in the count's own type (a cache line of
// its own, as its neighbour is another worker's).
template <typename Mass>
struct alignas(64) Scratch {
  std::vector<Row<Mass>> outer;  // by outer row of the tile
  std::vector<Row<Mass>> inner;  // by inner group of the blocks being met
  // The wide kernel's inner sums (scenario_wide.h), kColumnStride by
  // member, as rows only for their alignment.
  std::vector<Row<Mass>> columns;
  std::array<Mass, kLanes> win{};
  std::vector<std::array<Mass, kLanes>> first;
  std::array<std::array<Mass, kLanes>, kHalfTeams> champion{};
  FinalScratch tables;  // under ratings

  void Clear() {
    win.fill(0);
    std::fill(first.begin(), first.end(), std::array<Mass, kLanes>{});
    for (auto& row : champion) row.fill(0);
  }
};

// Where a tile's blocks add: the outer rows and the inner rows, each
// indexed as the list is, and the tables the pair loops read.
template <typename Mass>
struct TileContext {
  Row<Mass>* wl;
  Row<Mass>* vl;
  const std::array<double, kHalfTeams>* to_inner = nullptr;  // by outer group
  const std::array<double, kBlock>* run_weight = nullptr;    // FinalTables::FillRunWeights's
  int v0;                           // the first of the inner blocks being met
  Mass* columns = nullptr;          // the wide kernel's inner sums (Scratch::columns), or none
  const RunLanes* lanes = nullptr;  // their runs, from v0 (on the wide kernel)
};

// A tile's sums into a worker's tally: the chances, and with `scenarios`
// the masses by next game and by the champion, whose half's first team is
// `first_team`.
template <typename Mass>
void AddTo(const Scratch<Mass>& s, int members, bool scenarios, int first_team,
           ScenarioTally& tally) {
  for (int k = 0; k < members; ++k) tally.win[k] += ToTotal(s.win[k]);
  if (!scenarios) return;
  for (size_t g = 0; g < s.first.size(); ++g) {
    for (int k = 0; k < members; ++k) tally.first[g][k] += ToTotal(s.first[g][k]);
  }
  for (int t = 0; t < kHalfTeams; ++t) {
    for (int k = 0; k < members; ++k) {
      tally.champion[first_team + t][k] += ToTotal(s.champion[t][k]);
    }
  }
}

}  // namespace dribloto::standings::scenario_count
