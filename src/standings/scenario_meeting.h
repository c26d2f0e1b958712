// The meeting of two grouped lists for the scenario count: every pair of
// groups, by blocks under bounds where they settle who is on top, adds its
// share to both groups' sums, which each tile then turns into the
// scenarios' masses.
#pragma once

#include <functional>

#include "standings/lanes.h"
#include "standings/pair_step.h"
#include "standings/scenario_groups.h"
#include "standings/scenario_tally.h"
#include "standings/scenario_wide.h"
#include "standings/workers.h"

namespace dribloto::standings::scenario_count {

using lanes::chosen::Add;
using lanes::chosen::InReach;
using lanes::chosen::Load;
using lanes::chosen::TopMask;
using lanes::chosen::Vec8;

template <typename Mass>
Total ToTotal(Mass value) {
  if constexpr (std::is_integral_v<Mass>) {
    return static_cast<Total>(value);
  } else {
    return Fixed(value);
  }
}

// A worker's sums for one tile, in the count's own type.
template <typename Mass>
struct Scratch {
  std::vector<Row<Mass>> outer;  // by outer group of the tile
  std::vector<Row<Mass>> inner;  // by inner group of the blocks being met
  std::array<Mass, kLanes> win{};
  std::vector<std::array<Mass, kLanes>> first;
  std::array<std::array<Mass, kLanes>, kHalfTeams> champion{};

  void Clear() {
    win.fill(0);
    std::fill(first.begin(), first.end(), std::array<Mass, kLanes>{});
    for (auto& row : champion) row.fill(0);
  }
};

// One pairing of a list of the top half (outer) with one of the bottom
// half (inner). A pair of groups i, j with the members S on top gives each
// member of S the mass weight_i * weight_j * f(i, j) / |S|, f being the
// chance of the final's result given the two finalists (1 under the equal
// model, where the counts are in share units). The outer group i gathers
// the sum over j of scaled_j * f(i, j) / |S| for each member, the inner
// group j the same over i; multiplied by a group's weight, or by its weight
// with a next game to its first contender, those sums are the masses the
// scenarios need.
template <typename Mass, bool kRated, bool kScenarios>
class Meeting {
 public:
  struct Side {
    const Groups<Mass>* groups;
    const std::vector<int>* games;  // their index among all next games
    int first_team;
  };

  Meeting(Side outer, Side inner, const std::array<std::array<double, kHalfTeams>, kHalfTeams>& f,
          bool outer_wins_final, int members)
      : outer_(outer), inner_(inner), f_(f), outer_wins_(outer_wins_final), members_(members) {}

  int Tiles() const {
    return static_cast<int>((outer_.groups->blocks.size() + kOuterBlocks - 1) / kOuterBlocks);
  }

  void Tile(int outer_tile, Scratch<Mass>& scratch, ScenarioTally& tally) const {
    const Groups<Mass>& top = *outer_.groups;
    const Groups<Mass>& bottom = *inner_.groups;
    const int u0 = outer_tile * kOuterBlocks;
    const int u1 = std::min<int>(u0 + kOuterBlocks, top.blocks.size());
    const int ibase = top.blocks[u0].begin, iend = top.blocks[u1 - 1].end;
    auto* wl = scratch.outer.data() - ibase;
    std::fill(scratch.outer.begin(), scratch.outer.begin() + (iend - ibase), Row<Mass>{});
    scratch.Clear();
    const int blocks = static_cast<int>(bottom.blocks.size());
    // The bottom side a few blocks at a time, so that its sums stay in the
    // nearest cache while every outer block meets them.
    for (int v0 = 0; v0 < blocks; v0 += kInnerBlocks) {
      const int v1 = std::min(v0 + kInnerBlocks, blocks);
      const int jbase = bottom.blocks[v0].begin, jend = bottom.blocks[v1 - 1].end;
      // The bottom side's sums by member, only for the scenarios (without
      // them there are none to index).
      Row<Mass>* vl = kScenarios ? scratch.inner.data() - jbase : nullptr;
      if (kScenarios) std::fill_n(scratch.inner.begin(), jend - jbase, Row<Mass>{});
      for (int u = u0; u < u1; ++u) {
        for (int v = v0; v < v1; ++v) Blocks(u, v, wl, vl);
      }
      if (kScenarios) ProjectInner(jbase, jend, vl, scratch);
    }
    ProjectOuter(ibase, iend, wl, scratch);
    AddTo(scratch, tally);
  }

 private:
  Mass Final(int a, int b) const {
    if constexpr (kRated) {
      return f_[a][b];
    } else {
      return 1;
    }
  }

  // Outer block u against inner block v, by the fastest step this
  // processor has (pair_step.h).
  void Blocks(int u, int v, Row<Mass>* wl, Row<Mass>* vl) const {
#if defined(DRIBLOTO_WIDE_PAIRS)
    if (wide_) return WideBlocks(u, v, wl, vl);
#endif
#if defined(DRIBLOTO_LANES_SSE41)
    if (flipped_) return FlippedBlocks(u, v, wl, vl);
#endif
    BlocksBy<BaselineStep>(u, v, wl, vl);
  }

#if defined(DRIBLOTO_LANES_SSE41)
  __attribute__((target("sse4.1"))) void FlippedBlocks(int u, int v, Row<Mass>* wl,
                                                       Row<Mass>* vl) const {
    BlocksBy<FlippedStep>(u, v, wl, vl);
  }
#endif
#if defined(DRIBLOTO_WIDE_PAIRS)
  __attribute__((target(DRIBLOTO_WIDE_TARGET))) void WideBlocks(int u, int v, Row<Mass>* wl,
                                                                Row<Mass>* vl) const {
    BlocksBy<WideStep>(u, v, wl, vl);
  }
#endif

  template <typename Step>
  __attribute__((always_inline)) void BlocksBy(int u, int v, Row<Mass>* wl, Row<Mass>* vl) const {
    const Groups<Mass>& top = *outer_.groups;
    const Groups<Mass>& bottom = *inner_.groups;
    const Block& ub = top.blocks[u];
    const Block& vb = bottom.blocks[v];
    const Vec8 vl0 = Load(vb.low.lane), vl1 = Load(vb.low.lane + 8);
    const Vec8 vh0 = Load(vb.high.lane), vh1 = Load(vb.high.lane + 8);
    const unsigned reach = InReach(Add(Load(ub.low.lane), vl0), Add(Load(ub.low.lane + 8), vl1),
                                   Add(Load(ub.high.lane), vh0), Add(Load(ub.high.lane + 8), vh1));
    if ((reach & (reach - 1)) == 0) {
      const int k = __builtin_ctz(reach);
      for (int i = ub.begin; i < ub.end; ++i) wl[i].lane[k] += bottom.toward[v][top.finalist[i]];
      if (kScenarios) {
        for (int j = vb.begin; j < vb.end; ++j) {
          vl[j].lane[k] += top.toward[u][bottom.finalist[j]];
        }
      }
      return;
    }
    for (int i = ub.begin; i < ub.end; ++i) {
      const Vec8 a0 = Load(top.vectors[i].lane), a1 = Load(top.vectors[i].lane + 8);
      const unsigned alone = InReach(Add(a0, vl0), Add(a1, vl1), Add(a0, vh0), Add(a1, vh1));
      const int a = top.finalist[i];
      const Mass si = top.scaled[i];
      Mass* mine = wl[i].lane;
      if ((alone & (alone - 1)) == 0) {
        const int k = __builtin_ctz(alone);
        mine[k] += bottom.toward[v][a];
        if (kScenarios) {
          for (int j = vb.begin; j < vb.end; ++j)
            vl[j].lane[k] += si * Final(a, bottom.finalist[j]);
        }
        continue;
      }
#if defined(DRIBLOTO_WIDE_PAIRS)
      if constexpr (std::is_same_v<Step, WideStep>) {
        const double* row = kRated ? f_[a].data() : nullptr;
        WidePairs<Mass, kRated, kScenarios>(top.vectors[i].lane, top.weight[i], row, bottom, vb,
                                            members_ > 8, mine, vl);
      } else {
        Pairs(i, vb, Step(a0, a1), mine, vl);
      }
#else
      Pairs(i, vb, Step(a0, a1), mine, vl);
#endif
    }
  }

  // The ties of one outer group against a block: where, and who is on top.
  struct Ties {
    int count = 0;
    int at[kBlock];
    unsigned mask[kBlock];
  };

  // Outer group i against the inner groups of block vb, one pair at a time.
  // Every pair first gives its whole share to the lowest member on top,
  // without a branch; the few ties are then put right after the block.
  template <typename Step>
  __attribute__((always_inline)) void Pairs(int i, const Block& vb, const Step& step, Mass* mine,
                                            Row<Mass>* vl) const {
    const Groups<Mass>& bottom = *inner_.groups;
    const Vec16* vectors = bottom.vectors.data();
    const Mass* scaled = bottom.scaled.data();
    const uint8_t* finalist = bottom.finalist.data();
    const int a = outer_.groups->finalist[i];
    const Mass si = outer_.groups->scaled[i];
    Ties ties;
    for (int j = vb.begin; j < vb.end; ++j) {
      const unsigned mask = step.Top(vectors[j].lane);
      const int k = __builtin_ctz(mask);
      const Mass f = Final(a, finalist[j]);
      mine[k] += scaled[j] * f;
      if (kScenarios) vl[j].lane[k] += si * f;
      ties.at[ties.count] = j;
      ties.mask[ties.count] = mask;
      ties.count += (mask & (mask - 1)) != 0;
    }
    for (int t = 0; t < ties.count; ++t) ShareTie(i, ties.at[t], ties.mask[t], mine, vl);
  }

  // Pair (i, j), whose whole share went to the lowest member on top, shared
  // out among all the members on top instead.
  void ShareTie(int i, int j, unsigned mask, Mass* mine, Row<Mass>* vl) const {
    const Groups<Mass>& top = *outer_.groups;
    const Groups<Mass>& bottom = *inner_.groups;
    const int lowest = __builtin_ctz(mask);
    const unsigned others = mask & (mask - 1);
    const Mass f = Final(top.finalist[i], bottom.finalist[j]);
    if ((others & (others - 1)) == 0) {
      // Two on top, the most common tie: half of it moves to the other.
      const int second = __builtin_ctz(others);
      const Mass to_top = Half(bottom.scaled[j] * f);
      mine[lowest] -= to_top;
      mine[second] += to_top;
      if (kScenarios) {
        const Mass to_bottom = Half(top.scaled[i] * f);
        vl[j].lane[lowest] -= to_bottom;
        vl[j].lane[second] += to_bottom;
      }
      return;
    }
    mine[lowest] -= bottom.scaled[j] * f;
    if (kScenarios) vl[j].lane[lowest] -= top.scaled[i] * f;
    const Mass share = TieShare<Mass>(kBits[mask & 0xff] + kBits[mask >> 8]);
    const Mass to_top = bottom.weight[j] * f * share;
    const Mass to_bottom = top.weight[i] * f * share;
    for (unsigned rest = mask; rest; rest &= rest - 1) {
      const int k = __builtin_ctz(rest);
      mine[k] += to_top;
      if (kScenarios) vl[j].lane[k] += to_bottom;
    }
  }

  // Half a share: exact in share units, which are even.
  static Mass Half(Mass share) {
    if constexpr (std::is_integral_v<Mass>) {
      return share / 2;
    } else {
      return share * 0.5;
    }
  }

  void ProjectOuter(int ibase, int iend, const Row<Mass>* wl, Scratch<Mass>& s) const {
    const Groups<Mass>& top = *outer_.groups;
    for (int i = ibase; i < iend; ++i) {
      for (int k = 0; k < members_; ++k) {
        const Mass w = wl[i].lane[k];
        if (!w) continue;
        s.win[k] += top.weight[i] * w;
        if (!kScenarios) continue;
        for (int l = 0; l < top.games; ++l) {
          s.first[(*outer_.games)[l]][k] += top.firsts[i * top.games + l] * w;
        }
        if (outer_wins_) AddChampions(top, i, k, w, s);
      }
    }
  }

  void ProjectInner(int jbase, int jend, const Row<Mass>* vl, Scratch<Mass>& s) const {
    const Groups<Mass>& bottom = *inner_.groups;
    for (int k = 0; k < members_; ++k) {
      for (int j = jbase; j < jend; ++j) {
        const Mass w = vl[j].lane[k];
        if (!w) continue;
        for (int l = 0; l < bottom.games; ++l) {
          s.first[(*inner_.games)[l]][k] += bottom.firsts[j * bottom.games + l] * w;
        }
        if (!outer_wins_) AddChampions(bottom, j, k, w, s);
      }
    }
  }

  // Group g's sum for member k, by the group's weight with each finalist.
  static void AddChampions(const Groups<Mass>& groups, int g, int k, Mass sum, Scratch<Mass>& s) {
    for (int e = groups.champions[g]; e < groups.champions[g + 1]; ++e) {
      s.champion[groups.champion[e]][k] += groups.champion_weight[e] * sum;
    }
  }

  void AddTo(const Scratch<Mass>& s, ScenarioTally& tally) const {
    for (int k = 0; k < members_; ++k) tally.win[k] += ToTotal(s.win[k]);
    if (!kScenarios) return;
    for (size_t g = 0; g < s.first.size(); ++g) {
      for (int k = 0; k < members_; ++k) tally.first[g][k] += ToTotal(s.first[g][k]);
    }
    const int first_team = outer_wins_ ? outer_.first_team : inner_.first_team;
    for (int t = 0; t < kHalfTeams; ++t) {
      for (int k = 0; k < members_; ++k) {
        tally.champion[first_team + t][k] += ToTotal(s.champion[t][k]);
      }
    }
  }

  Side outer_;
  Side inner_;
  bool flipped_ = FlippedSteps();
#if defined(DRIBLOTO_WIDE_PAIRS)
  bool wide_ = WideSteps();
#endif
  const std::array<std::array<double, kHalfTeams>, kHalfTeams>& f_;
  bool outer_wins_;
  int members_;
};

// Fills the blocks' `toward` of both lists of a pairing.
template <typename Mass, bool kRated>
void Toward(Groups<Mass>& outer, Groups<Mass>& inner,
            const std::array<std::array<double, kHalfTeams>, kHalfTeams>& f) {
  auto fill = [](Groups<Mass>& groups, auto chance) {
    groups.toward.assign(groups.blocks.size(), std::array<Mass, kHalfTeams>{});
    for (size_t b = 0; b < groups.blocks.size(); ++b) {
      for (int i = groups.blocks[b].begin; i < groups.blocks[b].end; ++i) {
        for (int other = 0; other < kHalfTeams; ++other) {
          if constexpr (kRated) {
            groups.toward[b][other] += groups.scaled[i] * chance(groups.finalist[i], other);
          } else {
            groups.toward[b][other] += groups.scaled[i];
          }
        }
      }
    }
  };
  fill(outer, [&f](int a, int b) { return f[a][b]; });
  fill(inner, [&f](int b, int a) { return f[a][b]; });
}

template <typename Mass, bool kRated, bool kScenarios>
void Meet(Groups<Mass> (&groups)[4], const HalfWalk (&walks)[2],
          const std::array<std::array<double, kHalfTeams>, kHalfTeams> (&f)[2], int members,
          int threads, const std::function<void(double)>& progress, ScenarioTally& tally) {
  using Pairing = Meeting<Mass, kRated, kScenarios>;
  const Pairing pairings[2] = {Pairing({&groups[0], &walks[0].games(), 1},
                                       {&groups[1], &walks[1].games(), 33}, f[0], true, members),
                               Pairing({&groups[2], &walks[0].games(), 1},
                                       {&groups[3], &walks[1].games(), 33}, f[1], false, members)};
  const int first_tasks = pairings[0].Tiles();
  const int tasks = first_tasks + pairings[1].Tiles();
  std::vector<Scratch<Mass>> scratch(threads);
  std::vector<ScenarioTally> tallies(threads, ScenarioTally(tally.first.size()));
  RunTasks(
      threads, tasks,
      [&](int worker, int64_t task) {
        Scratch<Mass>& mine = scratch[worker];
        if (mine.outer.empty()) {
          mine.outer.resize(kOuterBlocks * kBlock);
          mine.inner.resize(kScenarios ? kInnerRows : 0);
          mine.first.resize(tally.first.size());
        }
        const int pair = task < first_tasks ? 0 : 1;
        pairings[pair].Tile(static_cast<int>(pair ? task - first_tasks : task), mine,
                            tallies[worker]);
      },
      progress);
  for (const ScenarioTally& worker : tallies) tally.Add(worker);
}

}  // namespace dribloto::standings::scenario_count
