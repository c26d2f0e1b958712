// The scenario count's portable pair loop (the wide kernel's is in
// scenario_wide.h): one outer row against the inner groups of a block, a
// pair at a time.
#pragma once

#include <type_traits>

#include "standings/engine/scenario_groups.h"
#include "standings/engine/scenario_rows.h"

namespace dribloto::standings::scenario_count {

// What a pair loop needs of one row of outer sums: its finalist (whose row
// of the final's chances applies), and its weight in share units and as
// counted.
template <typename Mass>
struct OuterRow {
  const double* final_row;  // by the inner finalist; unused under the equal model
  Mass scaled;
  Mass weight;
};

// Half a share: exact in share units, which are even.
template <typename Mass>
Mass Half(Mass share) {
  if constexpr (std::is_integral_v<Mass>) {
    return share / 2;
  } else {
    return share * 0.5;
  }
}

template <typename Mass, bool kRated>
Mass FinalOf(const OuterRow<Mass>& row, int inner_finalist) {
  if constexpr (kRated) {
    return row.final_row[inner_finalist];
  } else {
    return 1;
  }
}

// Pair (row, j), whose whole share went to the lowest member on top, shared
// out among all the members on top instead.
template <typename Mass, bool kRated, bool kInner>
void ShareTie(const OuterRow<Mass>& row, const Groups<Mass>& inner, int j, unsigned mask,
              Mass* mine, Row<Mass>* rows) {
  const int lowest = __builtin_ctz(mask);
  const unsigned others = mask & (mask - 1);
  const Mass f = FinalOf<Mass, kRated>(row, inner.finalist[j]);
  if ((others & (others - 1)) == 0) {
    // Two on top, the most common tie: half of it moves to the other.
    const int second = __builtin_ctz(others);
    const Mass to_outer = Half(inner.scaled[j] * f);
    mine[lowest] -= to_outer;
    mine[second] += to_outer;
    if (kInner) {
      const Mass to_inner = Half(row.scaled * f);
      rows[j].lane[lowest] -= to_inner;
      rows[j].lane[second] += to_inner;
    }
    return;
  }
  mine[lowest] -= inner.scaled[j] * f;
  if (kInner) rows[j].lane[lowest] -= row.scaled * f;
  const Mass share = TieShare<Mass>(kBits[mask & 0xff] + kBits[mask >> 8]);
  const Mass to_outer = inner.weight[j] * f * share;
  const Mass to_inner = row.weight * f * share;
  for (unsigned rest = mask; rest; rest &= rest - 1) {
    const int k = __builtin_ctz(rest);
    mine[k] += to_outer;
    if (kInner) rows[j].lane[k] += to_inner;
  }
}

// The ties of one outer row against a block: where, and who is on top.
struct Ties {
  int count = 0;
  int at[kBlockGroups];
  unsigned mask[kBlockGroups];
};

// Outer row `row` against the inner groups of `block`, one pair at a time,
// into the row's sums `mine` and (with kInner) the inner groups' rows.
// Every pair first gives its whole share to the lowest member on top,
// without a branch; the few ties are then put right after the block.
template <typename Mass, bool kRated, bool kInner, typename Step>
__attribute__((always_inline)) inline void PortablePairs(const OuterRow<Mass>& row,
                                                         const Groups<Mass>& inner,
                                                         const Block& block, const Step& step,
                                                         Mass* mine, Row<Mass>* rows) {
  const Vec16* vectors = inner.vectors.data();
  const Mass* scaled = inner.scaled.data();
  const uint8_t* finalist = inner.finalist.data();
  Ties ties;
  for (int j = block.begin; j < block.end; ++j) {
    const unsigned mask = step.Top(vectors[j].lane);
    const int k = __builtin_ctz(mask);
    const Mass f = FinalOf<Mass, kRated>(row, finalist[j]);
    mine[k] += scaled[j] * f;
    if (kInner) rows[j].lane[k] += row.scaled * f;
    ties.at[ties.count] = j;
    ties.mask[ties.count] = mask;
    ties.count += (mask & (mask - 1)) != 0;
  }
  for (int t = 0; t < ties.count; ++t) {
    ShareTie<Mass, kRated, kInner>(row, inner, ties.at[t], ties.mask[t], mine, rows);
  }
}

}  // namespace dribloto::standings::scenario_count
