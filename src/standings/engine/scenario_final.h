// The final's chances in the scenario count under ratings: the chance of
// each pair of finalists, and the tables that a worker makes from them for
// the blocks it meets, so that a pair of groups reads what it gives either
// side instead of summing it over the groups' finalists.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "standings/engine/scenario_groups.h"

namespace dribloto::standings::scenario_count {

// [a][b]: the chance that one side's finalist a wins the final against the
// other side's finalist b, both by their place among their half's teams.
using FinalChances = std::array<std::array<double, kHalfTeams>, kHalfTeams>;

// A worker's tables (see FinalTables).
struct FinalScratch {
  std::array<std::array<double, kHalfTeams>, kBlock> to_inner;  // by group of an outer block
  // By inner block being met, then run: the weight of its groups (0 past
  // its runs), for the blocks of one finalist.
  std::array<std::array<double, kBlock>, kInnerBlocks> run_weight;
  std::array<RunLanes, kInnerBlocks> lanes;  // the inner blocks' runs being met
};

// The tables of one pairing: the outer list keeps each group's weight by
// finalist (Groups::entries), the inner list is grouped by finalist in runs.
template <typename Mass>
class FinalTables {
 public:
  FinalTables(const Groups<Mass>& top, const Groups<Mass>& bottom, const FinalChances& f)
      : top_(top), bottom_(bottom), f_(f) {}

  // The finalists of inner groups [jbase, jend), as bits.
  uint32_t InnerFinalists(int jbase, int jend) const {
    uint32_t finalists = 0;
    for (int j = jbase; j < jend; ++j) finalists |= 1u << bottom_.finalist[j];
    return finalists;
  }

  // For each outer group of block `ub`, what it gives an inner group's row
  // for each unit of share, by each inner finalist of the few inner blocks
  // being met (`finalists`, InnerFinalists): the group's weight by
  // finalist times the chance that each wins the final against that one.
  // Made again for each few inner blocks met, a small part of their
  // meeting's cost, so that a worker's table stays small; and for their
  // own finalists alone, which in a list grouped by finalist first are
  // one or two of the list's.
  const std::array<double, kHalfTeams>* FillToInner(const Block& ub, uint32_t finalists,
                                                    FinalScratch& s) const {
    for (int i = ub.begin; i < ub.end; ++i) {
      for (uint32_t bits = finalists; bits; bits &= bits - 1) {
        const int b = __builtin_ctz(bits);
        double chance = 0;
        for (int r = top_.entries[i]; r < top_.entries[i + 1]; ++r) {
          chance += top_.entry_weight[r] * f_[top_.entry_finalist[r]][b];
        }
        s.to_inner[i - ub.begin][b] = chance;
      }
    }
    return s.to_inner.data() - ub.begin;
  }

  // For the wide kernel, the weights by run of those of inner blocks [v0, v1)
  // that have one finalist.
  const std::array<double, kBlock>* FillRunWeights(int v0, int v1, FinalScratch& s) const {
    for (int v = v0; v < v1; ++v) {
      const Block& vb = bottom_.blocks[v];
      if (vb.finalist < 0) continue;
      std::array<double, kBlock>& row = s.run_weight[v - v0];
      row.fill(0.0);
      for (int j = vb.begin; j < vb.end; ++j) row[bottom_.run_of[j]] += bottom_.scaled[j];
    }
    return s.run_weight.data();
  }

 private:
  const Groups<Mass>& top_;
  const Groups<Mass>& bottom_;
  const FinalChances& f_;
};

}  // namespace dribloto::standings::scenario_count
