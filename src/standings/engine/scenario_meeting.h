// The meeting of two grouped lists for the scenario count: every pair of
// groups, by blocks under bounds where they settle who is on top, adds its
// share to both groups' sums, which each tile then turns into the
// scenarios' masses.
#pragma once

#include "standings/engine/kernel.h"
#include "standings/engine/lanes.h"
#include "standings/engine/pair_step.h"
#include "standings/engine/scenario_final.h"
#include "standings/engine/scenario_groups.h"
#include "standings/engine/scenario_pairs.h"
#include "standings/engine/scenario_rows.h"
#include "standings/engine/scenario_scratch.h"
#include "standings/engine/scenario_tally.h"
#include "standings/engine/scenario_wide.h"

namespace dribloto::standings::scenario_count {

using lanes::Add;
using lanes::InReach;
using lanes::Load;
using lanes::Vec8;

// One pairing of a list of the top half (outer) with one of the bottom
// half (inner). A pair of groups i, j with the members S on top gives each
// member of S the mass weight_i * weight_j * f(i, j) / |S|, f being the
// chance of the final's result given the two finalists (1 under the equal
// model, where the counts are in share units). The outer side gathers the
// sum over j of scaled_j * f(i, j) / |S| for each member, in a row of sums
// for each outer group (equal model) or for each finalist of an outer group
// (ratings: the outer list is not grouped by finalist, so that a pair's
// members on top are found once for all its finalists); the inner group j
// gathers the same over i. Multiplied by a row's weight, or by its weight
// with a next game to its first contender, those sums are the masses the
// scenarios need. Under ratings the inner list is grouped by finalist; on
// the wide kernel by finalist first, and each block's pairs share the
// final's chances of its one finalist (RatedAgainstOneFinalist).
template <typename Mass, bool kRated, bool kScenarios>
class Meeting {
 public:
  struct Side {
    const Groups<Mass>* groups;
    const std::vector<int>* games;  // their index among all next games
    int first_team;
  };

  Meeting(Side outer, Side inner, const FinalChances& f, bool outer_wins_final, int members,
          Kernel kernel)
      : outer_(outer),
        inner_(inner),
        top_(*outer.groups),
        bottom_(*inner.groups),
        f_(f),
        outer_wins_(outer_wins_final),
        members_(members),
        tables_(top_, bottom_, f),
        wide_(kernel == Kernel::kWide) {}

  // The most inner groups that the few blocks met at a time hold.
  int InnerRows() const {
    int rows = 0;
    const int blocks = static_cast<int>(bottom_.blocks.size());
    for (int v0 = 0; v0 < blocks; v0 += kInnerBlocks) {
      const int v1 = std::min(v0 + kInnerBlocks, blocks);
      rows = std::max(rows, bottom_.blocks[v1 - 1].end - bottom_.blocks[v0].begin);
    }
    return rows;
  }

  int Tiles() const {
    return static_cast<int>((top_.blocks.size() + kOuterBlocks - 1) / kOuterBlocks);
  }

  // The outer blocks of a tile, their groups and their rows of sums.
  struct TileSpan {
    int u0, u1, ibase, iend, rbase, rend;
  };
  TileSpan Span(int tile) const {
    const int u0 = tile * kOuterBlocks;
    const int u1 = std::min<int>(u0 + kOuterBlocks, top_.blocks.size());
    const int ibase = top_.blocks[u0].begin, iend = top_.blocks[u1 - 1].end;
    return {u0, u1, ibase, iend, RowBegin(ibase), RowBegin(iend)};
  }

  void Tile(int outer_tile, Scratch<Mass>& scratch, ScenarioTally& tally) const {
    const TileSpan span = Span(outer_tile);
    Row<Mass>* wl = scratch.outer.data() - span.rbase;
    std::fill_n(scratch.outer.begin(), span.rend - span.rbase, Row<Mass>{});
    scratch.Clear();
    const int blocks = static_cast<int>(bottom_.blocks.size());
    // The bottom side a few blocks at a time, so that its sums stay in the
    // nearest cache while every outer block meets them.
    for (int v0 = 0; v0 < blocks; v0 += kInnerBlocks) {
      const int v1 = std::min(v0 + kInnerBlocks, blocks);
      const int jbase = bottom_.blocks[v0].begin, jend = bottom_.blocks[v1 - 1].end;
      // The bottom side's sums by member, only for the scenarios (without
      // them there are none to index).
      Row<Mass>* vl = kScenarios ? scratch.inner.data() - jbase : nullptr;
      if (kScenarios) std::fill_n(scratch.inner.begin(), jend - jbase, Row<Mass>{});
      Context context{.wl = wl, .vl = vl, .v0 = v0};
      if (wide_) WideContext(v0, v1, scratch, context);
      [[maybe_unused]] const uint32_t inner_finalists =
          kRated && kScenarios ? tables_.InnerFinalists(jbase, jend) : 0;
      for (int u = span.u0; u < span.u1; ++u) {
        // Only the inner rows read it, and without the scenarios there are none.
        if constexpr (kRated && kScenarios)
          context.to_inner = tables_.FillToInner(top_.blocks[u], inner_finalists, scratch.tables);
        for (int v = v0; v < v1; ++v) Blocks(u, v, context);
      }
      if (kScenarios) ProjectInner(v0, v1, vl, context.columns, scratch);
    }
    ProjectOuter(span, wl, scratch);
    AddTo(scratch, members_, kScenarios, outer_wins_ ? outer_.first_team : inner_.first_team,
          tally);
  }

 private:
  using Context = TileContext<Mass>;

  // The outer list's rows: under ratings one for each finalist of a group.
  int RowBegin(int i) const { return kRated ? top_.entries[i] : i; }
  int RowFinalist(int r) const { return kRated ? top_.entry_finalist[r] : 0; }
  Mass RowWeight(int r) const { return kRated ? top_.entry_weight[r] : top_.weight[r]; }
  OuterRow<Mass> RowOf(int r) const {
    if constexpr (kRated) {
      return {f_[RowFinalist(r)].data(), RowWeight(r), RowWeight(r)};
    } else {
      return {nullptr, top_.scaled[r], top_.weight[r]};
    }
  }

  // What outer group i gives inner group j's row for each unit of share.
  Mass ToInner(int i, int j, const Context& c) const {
    if constexpr (kRated) {
      return c.to_inner[i][bottom_.finalist[j]];
    } else {
      return top_.scaled[i];
    }
  }

  // The wide kernel's tables for inner blocks [v0, v1): the blocks' lanes
  // member by member, under ratings their weights by run, and with the
  // scenarios the columns of inner sums, cleared.
  void WideContext(int v0, int v1, Scratch<Mass>& scratch, Context& context) const {
    if (kRated) context.run_weight = tables_.FillRunWeights(v0, v1, scratch.tables);
    for (int v = v0; v < v1; ++v) LayRuns(bottom_, bottom_.blocks[v], scratch.tables.lanes[v - v0]);
    context.lanes = scratch.tables.lanes.data();
    if (kScenarios) {
      context.columns = reinterpret_cast<Mass*>(scratch.columns.data());
      std::fill_n(context.columns, members_ * kColumnStride, Mass{});
    }
  }

  // Block v's columns of inner sums, where the tile keeps any (only with
  // the scenarios, on the wide kernel).
  static Mass* BlockColumns(int v, const Context& c) {
    return c.columns ? c.columns + (v - c.v0) * kBlockGroups : nullptr;
  }

  // The inner groups of block v gain `table` (by their finalist) in member
  // k's sums.
  void InnerAlone(int k, const Mass* table, int v, const Context& c) const {
    const Block& vb = bottom_.blocks[v];
    for (int j = vb.begin; j < vb.end; ++j) c.vl[j].lane[k] += table[bottom_.finalist[j]];
  }

  // Outer block u against inner block v, by the kernel asked for.
  void Blocks(int u, int v, const Context& c) const {
#if defined(DRIBLOTO_WIDE_KERNEL)
    if (wide_) return WideBlocks(u, v, c);
#endif
    BlocksBy<PortableStep>(u, v, c);
  }

#if defined(DRIBLOTO_WIDE_KERNEL)
  // Names the wide kernel to BlocksBy, which then meets an outer group with
  // a whole inner block at once (WideRows).
  struct WideBlockStep {};

  __attribute__((target(DRIBLOTO_WIDE_TARGET))) void WideBlocks(int u, int v,
                                                                const Context& c) const {
    BlocksBy<WideBlockStep>(u, v, c);
  }
#endif

  template <typename Step>
  __attribute__((always_inline)) void BlocksBy(int u, int v, const Context& c) const {
    const Block& ub = top_.blocks[u];
    const Block& vb = bottom_.blocks[v];
    const Vec8 vl0 = Load(vb.low.lane), vl1 = Load(vb.low.lane + 8);
    const Vec8 vh0 = Load(vb.high.lane), vh1 = Load(vb.high.lane + 8);
    const unsigned reach = InReach(Add(Load(ub.low.lane), vl0), Add(Load(ub.low.lane + 8), vl1),
                                   Add(Load(ub.high.lane), vh0), Add(Load(ub.high.lane + 8), vh1));
    if ((reach & (reach - 1)) == 0) {
      const int k = __builtin_ctz(reach);
      for (int r = RowBegin(ub.begin); r < RowBegin(ub.end); ++r) {
        c.wl[r].lane[k] += bottom_.toward[v][RowFinalist(r)];
      }
      if (kScenarios) InnerAlone(k, top_.toward[u].data(), v, c);
      return;
    }
    for (int i = ub.begin; i < ub.end; ++i) {
      const Vec8 a0 = Load(top_.vectors[i].lane), a1 = Load(top_.vectors[i].lane + 8);
      const unsigned alone = InReach(Add(a0, vl0), Add(a1, vl1), Add(a0, vh0), Add(a1, vh1));
      const int r0 = RowBegin(i), r1 = RowBegin(i + 1);
      if ((alone & (alone - 1)) == 0) {
        const int k = __builtin_ctz(alone);
        for (int r = r0; r < r1; ++r) c.wl[r].lane[k] += bottom_.toward[v][RowFinalist(r)];
        if constexpr (kRated && kScenarios) {
          InnerAlone(k, c.to_inner[i].data(), v, c);
        } else if (kScenarios) {
          for (int j = vb.begin; j < vb.end; ++j) c.vl[j].lane[k] += ToInner(i, j, c);
        }
        continue;
      }
#if defined(DRIBLOTO_WIDE_KERNEL)
      if constexpr (std::is_same_v<Step, WideBlockStep>) {
        WideRows(i, alone, r0, r1, v, c);
        continue;
      } else
#endif
      {
        const Step step(a0, a1);
        for (int r = r0; r < r1; ++r) {
          PortablePairs<Mass, kRated, kScenarios>(RowOf(r), bottom_, vb, step, c.wl[r].lane, c.vl);
        }
      }
    }
  }

#if defined(DRIBLOTO_WIDE_KERNEL)
  // Under ratings, outer group i (rows [r0, r1)) as the wide kernel meets
  // it, with the members of `reach` able to be on top.
  OuterGroup OuterOf(int i, unsigned reach, int r0, int r1, const Context& c) const {
    const double* to_inner = kScenarios ? c.to_inner[i].data() : nullptr;
    return {top_.vectors[i].lane, reach, c.wl + r0, r1 - r0, &top_.entry_finalist[r0], to_inner};
  }

  // Outer group i (rows [r0, r1)) against block vb by the wide kernel.
  __attribute__((target(DRIBLOTO_WIDE_TARGET))) void WideRows(int i, unsigned alone, int r0, int r1,
                                                              int v, const Context& c) const {
    const Block& vb = bottom_.blocks[v];
    if constexpr (kRated) {
      // The rated lists are grouped by finalist first wherever this kernel
      // runs (FinalistFirst), so every block has one finalist.
      RatedAgainstOneFinalist<kScenarios>(OuterOf(i, alone, r0, r1, c), f_,
                                          c.run_weight[v - c.v0].data(), vb, c.lanes[v - c.v0],
                                          BlockColumns(v, c));
    } else {
      EqualAgainstBlock<kScenarios>(top_.vectors[i].lane, alone, top_.weight[i], top_.scaled[i],
                                    bottom_, vb, c.lanes[v - c.v0], c.wl[r0].lane,
                                    BlockColumns(v, c));
    }
  }
#endif

  void ProjectOuter(const TileSpan& span, const Row<Mass>* wl, Scratch<Mass>& s) const {
    for (int i = span.ibase; i < span.iend; ++i) {
      for (int r = RowBegin(i); r < RowBegin(i + 1); ++r) {
        const Mass* firsts = kRated ? top_.entry_firsts.data() + r * top_.games
                                    : top_.firsts.data() + i * top_.games;
        for (int k = 0; k < members_; ++k) {
          const Mass w = wl[r].lane[k];
          if (!w) continue;
          s.win[k] += RowWeight(r) * w;
          if (!kScenarios) continue;
          for (int l = 0; l < top_.games; ++l) s.first[(*outer_.games)[l]][k] += firsts[l] * w;
          if (!outer_wins_) continue;
          if constexpr (kRated) {
            s.champion[RowFinalist(r)][k] += RowWeight(r) * w;
          } else {
            AddChampions(top_, i, k, w, s);
          }
        }
      }
    }
  }

  // The inner groups' sums of blocks [v0, v1), from their rows and, on the
  // wide kernel, their columns. Each member's masses by next game
  // are gathered over the groups first, so that the inner loop runs over
  // one group's games alone and the compiler can make it a vector loop.
  void ProjectInner(int v0, int v1, const Row<Mass>* vl, const Mass* columns,
                    Scratch<Mass>& s) const {
    const int games = bottom_.games;
    for (int k = 0; k < members_; ++k) {
      std::array<Mass, kHalfTeams / 2> by_game{};  // a half has no more next games than Round 1's
      for (int v = v0; v < v1; ++v) {
        const Block& vb = bottom_.blocks[v];
        const Mass* column =
            columns ? columns + k * kColumnStride + (v - v0) * kBlockGroups - vb.begin : nullptr;
        for (int j = vb.begin; j < vb.end; ++j) {
          const Mass w = vl[j].lane[k] + (column ? column[j] : 0);
          if (!w) continue;
          const Mass* firsts = bottom_.firsts.data() + j * games;
          for (int l = 0; l < games; ++l) by_game[l] += firsts[l] * w;
          if (!outer_wins_) AddChampions(bottom_, j, k, w, s);
        }
      }
      for (int l = 0; l < games; ++l) s.first[(*inner_.games)[l]][k] += by_game[l];
    }
  }

  // Group g's sum for member k, by the group's weight with each finalist.
  static void AddChampions(const Groups<Mass>& groups, int g, int k, Mass sum, Scratch<Mass>& s) {
    for (int e = groups.entries[g]; e < groups.entries[g + 1]; ++e) {
      s.champion[groups.entry_finalist[e]][k] += groups.entry_weight[e] * sum;
    }
  }

  Side outer_;
  Side inner_;
  const Groups<Mass>& top_;
  const Groups<Mass>& bottom_;
  const FinalChances& f_;
  bool outer_wins_;
  int members_;
  FinalTables<Mass> tables_;
  bool wide_;
};

}  // namespace dribloto::standings::scenario_count
