// The count of scenarios by meeting the two halves at the final, as the win
// count does (halves.h), with what the scenarios need carried along: each
// group of a half's completions keeps its mass by the outcome of every next
// game in that half, and the finalist when the final's chance or the
// champion depends on it. Every pair of groups adds its share both to the
// group of the top half and to the group of the bottom half; the groups'
// sums are then turned into the scenarios' masses tile by tile.
#include <emmintrin.h>

#include <algorithm>

#include "standings/scenario_tally.h"
#include "standings/win_count.h"
#include "standings/workers.h"

namespace dribloto::standings {
namespace {

constexpr int16_t kFloor = INT16_MIN;  // a lane that can never be on top
constexpr int32_t kLaneRange = INT16_MAX;
constexpr int kBlock = 32;        // vectors under one pair of bounds
constexpr int kOuterBlocks = 16;  // blocks of the outer side in one task
constexpr int kInnerBlocks = 8;   // blocks of the inner side met at a time
constexpr int kHalfTeams = 32;
constexpr int kInnerRows = kInnerBlocks * kBlock;

constexpr std::array<uint8_t, 256> kBits = [] {
  std::array<uint8_t, 256> bits{};
  for (int i = 0; i < 256; ++i) bits[i] = static_cast<uint8_t>(__builtin_popcount(i));
  return bits;
}();

// What each of t members tied on top gets of one unit of weight.
template <typename Mass>
Mass TieShare(int t) {
  if constexpr (std::is_integral_v<Mass>) {
    return kShareUnit / t;
  } else {
    return 1.0 / t;
  }
}

struct alignas(16) Vec16 {
  int16_t lane[kLanes];
};

// One completion of a half.
struct Part {
  Lanes points;
  double mass;      // its chance under the model (1 under the equal model)
  uint32_t firsts;  // bit l: the half's next game l went to its first contender
  int finalist;     // the team that wins the half's semi-final
};

bool UnderSemiFinal(int slot, int semi) {
  if (slot == semi) return true;
  const int region = bracket::RegionOf(slot);
  return semi == 61 ? (region == 1 || region == 2) : (region == 3 || region == 4);
}

// The completions of a half, numbered by their choices of winners so that
// pieces of the walk can fill one list side by side.
class HalfWalk {
 public:
  HalfWalk(const Field& field, const GameModel& model, int semi,
           const std::vector<NextGameSlot>& next)
      : field_(field), model_(model), semi_(semi) {
    for (int slot = 1; slot <= field.played(); ++slot) winners_[slot] = field.Winner(slot);
    for (int slot = field.played() + 1; slot <= semi; ++slot) {
      if (!UnderSemiFinal(slot, semi)) continue;
      slots_.push_back(slot);
      local_.push_back(-1);
      for (size_t g = 0; g < next.size(); ++g) {
        if (next[g].slot != slot) continue;
        local_.back() = static_cast<int>(games_.size());
        games_.push_back(static_cast<int>(g));
      }
    }
    fixed_ = std::min<int>(kPieceBits, static_cast<int>(slots_.size()));
  }

  size_t size() const { return size_t{1} << slots_.size(); }
  int pieces() const { return 1 << fixed_; }
  // The next games of this half, by their index among all next games.
  const std::vector<int>& games() const { return games_; }

  void Run(int piece, std::vector<Part>& parts) const {
    std::array<int, bracket::kSlots + 1> winners = winners_;
    Part part{Broadcast(0), 1.0, 0, 0};
    for (int i = 0; i < fixed_; ++i) Choose(i, piece >> (fixed_ - 1 - i) & 1, winners, part);
    Visit(fixed_, part, piece, winners, parts);
  }

 private:
  static constexpr int kPieceBits = 3;

  void Choose(size_t at, int side, std::array<int, bracket::kSlots + 1>& winners,
              Part& part) const {
    const int slot = slots_[at];
    const bracket::Contenders c = bracket::ContendersOf(slot);
    const int a = c.from_teams ? c.first : winners[c.first];
    const int b = c.from_teams ? c.second : winners[c.second];
    const int team = side ? b : a;
    winners[slot] = team;
    part.points += field_.PointsOf(slot, team);
    part.mass *= model_.Chance(team, side ? a : b);
    if (local_[at] >= 0 && !side) part.firsts |= 1u << local_[at];
  }

  void Visit(size_t at, const Part& part, size_t index,
             std::array<int, bracket::kSlots + 1>& winners, std::vector<Part>& parts) const {
    if (at == slots_.size()) {
      parts[index] = part;
      parts[index].finalist = winners[semi_];
      return;
    }
    for (int side : {0, 1}) {
      Part next = part;
      Choose(at, side, winners, next);
      Visit(at + 1, next, 2 * index + side, winners, parts);
    }
  }

  const Field& field_;
  const GameModel& model_;
  int semi_;
  int fixed_;
  std::vector<int> slots_;
  std::vector<int> local_;  // by entry of slots_: its bit in `firsts`, or -1
  std::vector<int> games_;
  std::array<int, bracket::kSlots + 1> winners_{};
};

struct Block {
  Vec16 low;
  Vec16 high;
  int begin;
  int end;
};

// Equal vectors (and, when kept, equal finalists) merged, sorted so that
// neighbours are alike, cut into blocks.
template <typename Mass>
struct Groups {
  std::vector<Vec16> vectors;
  std::vector<Mass> weight;       // completions (equal model) or their mass (ratings)
  std::vector<Mass> scaled;       // a pair's share of one member: weight in share units
  std::vector<uint8_t> finalist;  // the finalist's place among the half's 32 teams
  std::vector<Mass> firsts;       // [group * games + l]: weight with next game l to its first
  int games = 0;
  std::vector<Block> blocks;
  // By block: its scaled weight against each finalist of the other half,
  // times that final's chance (see Meeting).
  std::vector<std::array<Mass, kHalfTeams>> toward;
  Lanes low;
  Lanes high;
};

// A vector's lanes in sort order, each biased to unsigned and the first in
// the highest bits: keys compare as the vectors do lane by lane.
struct Key {
  std::array<uint64_t, 4> word{};
  uint32_t finalist = 0;
  uint32_t index = 0;
  auto operator<=>(const Key&) const = default;
  bool SameGroup(const Key& other) const {
    return word == other.word && finalist == other.finalist;
  }
};

Key KeyOf(const Vec16& vector, const std::vector<int>& order) {
  Key key;
  for (int j = 0; j < kLanes; ++j) {
    const uint64_t biased = static_cast<uint16_t>(vector.lane[order[j]]) ^ 0x8000u;
    key.word[j / 4] |= biased << (48 - 16 * (j % 4));
  }
  return key;
}

Vec16 VectorOf(const Key& key, const std::vector<int>& order) {
  Vec16 vector;
  for (int j = 0; j < kLanes; ++j) {
    const uint16_t biased = static_cast<uint16_t>(key.word[j / 4] >> (48 - 16 * (j % 4)));
    vector.lane[order[j]] = static_cast<int16_t>(biased ^ 0x8000u);
  }
  return vector;
}

// What a list is grouped by.
struct Grouping {
  uint32_t in_play;  // lanes outside are set to `idle`
  int16_t idle;
  const std::vector<int>* order;
  bool by_finalist;
  int first_team;  // the half's first team number
  int games;       // next games in the half
};

// The bounds of the `size` vectors from `begin` (fewer at the end).
Block Bounded(const std::vector<Vec16>& vectors, size_t begin, size_t size) {
  Block block{vectors[begin], vectors[begin], static_cast<int>(begin),
              static_cast<int>(std::min(vectors.size(), begin + size))};
  for (int i = block.begin; i < block.end; ++i) {
    for (int k = 0; k < kLanes; ++k) {
      block.low.lane[k] = std::min(block.low.lane[k], vectors[i].lane[k]);
      block.high.lane[k] = std::max(block.high.lane[k], vectors[i].lane[k]);
    }
  }
  return block;
}

// `value(part)` gives a part's lanes. False when a lane in play does not fit
// 16 bits.
template <typename Mass, typename Value>
bool Group(const std::vector<Part>& parts, Value value, const Grouping& how, Groups<Mass>& groups) {
  std::vector<Key> keys(parts.size());
  for (size_t i = 0; i < parts.size(); ++i) {
    const Lanes lanes = value(parts[i]);
    Vec16 raw;
    for (int k = 0; k < kLanes; ++k) {
      if (!(how.in_play >> k & 1)) {
        raw.lane[k] = how.idle;
      } else if (lanes[k] < -kLaneRange || lanes[k] > kLaneRange) {
        return false;
      } else {
        raw.lane[k] = static_cast<int16_t>(lanes[k]);
      }
    }
    keys[i] = KeyOf(raw, *how.order);
    keys[i].finalist = how.by_finalist ? parts[i].finalist - how.first_team : 0;
    keys[i].index = static_cast<uint32_t>(i);
  }
  std::sort(keys.begin(), keys.end());
  groups.games = how.games;
  for (size_t i = 0; i < keys.size(); ++i) {
    const Part& part = parts[keys[i].index];
    Mass weight;
    if constexpr (std::is_integral_v<Mass>) {
      weight = 1;
    } else {
      weight = part.mass;
    }
    if (i == 0 || !keys[i].SameGroup(keys[i - 1])) {
      groups.vectors.push_back(VectorOf(keys[i], *how.order));
      groups.weight.push_back(0);
      groups.finalist.push_back(static_cast<uint8_t>(keys[i].finalist));
      groups.firsts.resize(groups.firsts.size() + how.games, 0);
    }
    groups.weight.back() += weight;
    Mass* firsts = groups.firsts.data() + groups.firsts.size() - how.games;
    for (int l = 0; l < how.games; ++l) {
      if (part.firsts >> l & 1) firsts[l] += weight;
    }
  }
  for (Mass weight : groups.weight) {
    if constexpr (std::is_integral_v<Mass>) {
      groups.scaled.push_back(weight * kShareUnit);
    } else {
      groups.scaled.push_back(weight);
    }
  }
  groups.low = Broadcast(INT32_MAX);
  groups.high = Broadcast(INT32_MIN);
  for (size_t begin = 0; begin < groups.vectors.size(); begin += kBlock) {
    const Block block = Bounded(groups.vectors, begin, kBlock);
    for (int k = 0; k < kLanes; ++k) {
      groups.low[k] = std::min<int32_t>(groups.low[k], block.low.lane[k]);
      groups.high[k] = std::max<int32_t>(groups.high[k], block.high.lane[k]);
    }
    groups.blocks.push_back(block);
  }
  return true;
}

inline __m128i Load(const int16_t* lanes) {
  return _mm_load_si128(reinterpret_cast<const __m128i*>(lanes));
}

// Every lane set to the largest of the sixteen in a and b.
inline __m128i Top(__m128i a, __m128i b) {
  __m128i m = _mm_max_epi16(a, b);
  m = _mm_max_epi16(m, _mm_shuffle_epi32(m, 0x4e));
  m = _mm_max_epi16(m, _mm_shuffle_epi32(m, 0xb1));
  return _mm_max_epi16(m, _mm_shufflehi_epi16(_mm_shufflelo_epi16(m, 0xb1), 0xb1));
}

// The lanes equal to the largest: the members on top.
inline unsigned TopMask(__m128i a, __m128i b) {
  const __m128i top = Top(a, b);
  return _mm_movemask_epi8(_mm_packs_epi16(_mm_cmpeq_epi16(a, top), _mm_cmpeq_epi16(b, top)));
}

// The lanes whose highest reaches the best lowest: who can still be on top.
inline unsigned InReach(__m128i low0, __m128i low1, __m128i high0, __m128i high1) {
  const __m128i best = Top(low0, low1);
  return ~_mm_movemask_epi8(
             _mm_packs_epi16(_mm_cmpgt_epi16(best, high0), _mm_cmpgt_epi16(best, high1))) &
         0xffff;
}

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
  std::vector<std::array<Mass, kLanes>> outer;  // by outer group of the tile
  std::vector<Mass> inner;                      // by member, then by inner group of the tile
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
    std::fill(scratch.outer.begin(), scratch.outer.begin() + (iend - ibase),
              std::array<Mass, kLanes>{});
    scratch.Clear();
    const int blocks = static_cast<int>(bottom.blocks.size());
    // The bottom side a few blocks at a time, so that its sums stay in the
    // nearest cache while every outer block meets them.
    for (int v0 = 0; v0 < blocks; v0 += kInnerBlocks) {
      const int v1 = std::min(v0 + kInnerBlocks, blocks);
      const int jbase = bottom.blocks[v0].begin, jend = bottom.blocks[v1 - 1].end;
      Mass* vl = scratch.inner.data() - jbase;
      if (kScenarios) {
        for (int k = 0; k < members_; ++k) {
          std::fill_n(scratch.inner.begin() + k * kInnerRows, jend - jbase, Mass{0});
        }
      }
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

  void Blocks(int u, int v, std::array<Mass, kLanes>* wl, Mass* vl) const {
    const Groups<Mass>& top = *outer_.groups;
    const Groups<Mass>& bottom = *inner_.groups;
    const Block& ub = top.blocks[u];
    const Block& vb = bottom.blocks[v];
    const __m128i vl0 = Load(vb.low.lane), vl1 = Load(vb.low.lane + 8);
    const __m128i vh0 = Load(vb.high.lane), vh1 = Load(vb.high.lane + 8);
    const unsigned reach =
        InReach(_mm_add_epi16(Load(ub.low.lane), vl0), _mm_add_epi16(Load(ub.low.lane + 8), vl1),
                _mm_add_epi16(Load(ub.high.lane), vh0), _mm_add_epi16(Load(ub.high.lane + 8), vh1));
    if ((reach & (reach - 1)) == 0) {
      const int k = __builtin_ctz(reach);
      for (int i = ub.begin; i < ub.end; ++i) wl[i][k] += bottom.toward[v][top.finalist[i]];
      if (kScenarios) {
        Mass* lane = vl + k * kInnerRows;
        for (int j = vb.begin; j < vb.end; ++j) lane[j] += top.toward[u][bottom.finalist[j]];
      }
      return;
    }
    for (int i = ub.begin; i < ub.end; ++i) {
      const __m128i a0 = Load(top.vectors[i].lane), a1 = Load(top.vectors[i].lane + 8);
      const unsigned alone = InReach(_mm_add_epi16(a0, vl0), _mm_add_epi16(a1, vl1),
                                     _mm_add_epi16(a0, vh0), _mm_add_epi16(a1, vh1));
      const int a = top.finalist[i];
      const Mass si = top.scaled[i];
      std::array<Mass, kLanes>& mine = wl[i];
      if ((alone & (alone - 1)) == 0) {
        const int k = __builtin_ctz(alone);
        mine[k] += bottom.toward[v][a];
        if (kScenarios) {
          Mass* lane = vl + k * kInnerRows;
          for (int j = vb.begin; j < vb.end; ++j) lane[j] += si * Final(a, bottom.finalist[j]);
        }
        continue;
      }
      Pairs(i, vb, a0, a1, mine.data(), vl);
    }
  }

  // Outer group i against the inner groups of block vb, one pair at a time.
  // Every pair first gives its whole share to the lowest member on top,
  // without a branch; the few ties are then put right after the block.
  void Pairs(int i, const Block& vb, __m128i a0, __m128i a1, Mass* mine, Mass* vl) const {
    const Groups<Mass>& top = *outer_.groups;
    const Groups<Mass>& bottom = *inner_.groups;
    const Vec16* vectors = bottom.vectors.data();
    const Mass* scaled = bottom.scaled.data();
    const uint8_t* finalist = bottom.finalist.data();
    const int a = top.finalist[i];
    const Mass si = top.scaled[i];
    int ties = 0;
    int tie_at[kBlock];
    unsigned tie_mask[kBlock];
    for (int j = vb.begin; j < vb.end; ++j) {
      const __m128i s0 = _mm_add_epi16(a0, Load(vectors[j].lane));
      const __m128i s1 = _mm_add_epi16(a1, Load(vectors[j].lane + 8));
      const unsigned mask = TopMask(s0, s1);
      const int k = __builtin_ctz(mask);
      const Mass f = Final(a, finalist[j]);
      mine[k] += scaled[j] * f;
      if (kScenarios) vl[k * kInnerRows + j] += si * f;
      tie_at[ties] = j;
      tie_mask[ties] = mask;
      ties += (mask & (mask - 1)) != 0;
    }
    for (int t = 0; t < ties; ++t) {
      // Each of the t members on top gets weight * kShareUnit / t instead.
      const int j = tie_at[t];
      const unsigned mask = tie_mask[t];
      const int lowest = __builtin_ctz(mask);
      const Mass f = Final(a, finalist[j]);
      mine[lowest] -= scaled[j] * f;
      if (kScenarios) vl[lowest * kInnerRows + j] -= si * f;
      const Mass share = TieShare<Mass>(kBits[mask & 0xff] + kBits[mask >> 8]);
      const Mass to_top = bottom.weight[j] * f * share;
      const Mass to_bottom = top.weight[i] * f * share;
      for (unsigned rest = mask; rest; rest &= rest - 1) {
        const int k = __builtin_ctz(rest);
        mine[k] += to_top;
        if (kScenarios) vl[k * kInnerRows + j] += to_bottom;
      }
    }
  }

  void ProjectOuter(int ibase, int iend, const std::array<Mass, kLanes>* wl,
                    Scratch<Mass>& s) const {
    const Groups<Mass>& top = *outer_.groups;
    for (int i = ibase; i < iend; ++i) {
      for (int k = 0; k < members_; ++k) {
        const Mass w = wl[i][k];
        if (!w) continue;
        s.win[k] += top.weight[i] * w;
        if (!kScenarios) continue;
        for (int l = 0; l < top.games; ++l) {
          s.first[(*outer_.games)[l]][k] += top.firsts[i * top.games + l] * w;
        }
        if (outer_wins_) s.champion[top.finalist[i]][k] += top.weight[i] * w;
      }
    }
  }

  void ProjectInner(int jbase, int jend, const Mass* vl, Scratch<Mass>& s) const {
    const Groups<Mass>& bottom = *inner_.groups;
    for (int k = 0; k < members_; ++k) {
      for (int j = jbase; j < jend; ++j) {
        const Mass w = vl[k * kInnerRows + j];
        if (!w) continue;
        for (int l = 0; l < bottom.games; ++l) {
          s.first[(*inner_.games)[l]][k] += bottom.firsts[j * bottom.games + l] * w;
        }
        if (!outer_wins_) s.champion[bottom.finalist[j]][k] += bottom.weight[j] * w;
      }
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
          mine.inner.resize(kScenarios ? kLanes * kInnerRows : 0);
          mine.first.resize(tally.first.size());
        }
        const int pair = task < first_tasks ? 0 : 1;
        pairings[pair].Tile(static_cast<int>(pair ? task - first_tasks : task), mine,
                            tallies[worker]);
      },
      progress);
  for (const ScenarioTally& worker : tallies) tally.Add(worker);
}

}  // namespace

bool CountScenariosByHalves(const Field& field, const Bounds& points, const GameModel& model,
                            const std::vector<NextGameSlot>& next, int threads, bool scenarios,
                            const std::function<void(double)>& progress, ScenarioTally& tally,
                            double& whole) {
  if (field.Played(bracket::kSlots) || field.Played(61) || field.Played(62)) return false;
  const int members = field.members();
  // Only members who can reach the best sure score matter; the offset puts
  // that score at 0.
  const Lanes low = field.base() + points.FreeLow(bracket::kSlots);
  const Lanes high = field.base() + points.FreeHigh(bracket::kSlots);
  const int32_t best = MaxOf(low, members);
  uint32_t in_play = 0;
  std::vector<int> order;
  for (int k = 0; k < members; ++k) {
    if (high[k] >= best) in_play |= 1u << k;
  }
  for (int k = 0; k < kLanes; ++k) order.push_back(k);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return (in_play >> a & 1) > (in_play >> b & 1) ||
           ((in_play >> a & 1) == (in_play >> b & 1) && high[a] > high[b]);
  });
  const Lanes offset = field.base() - Broadcast(best);

  threads = ThreadCount(threads);
  const HalfWalk walks[2] = {HalfWalk(field, model, 61, next), HalfWalk(field, model, 62, next)};
  std::vector<Part> top(walks[0].size()), bottom(walks[1].size());
  RunTasks(threads, walks[0].pieces() + walks[1].pieces(),
           [&](int, int64_t task) {
             const int piece = static_cast<int>(task);
             if (piece < walks[0].pieces()) {
               walks[0].Run(piece, top);
             } else {
               walks[1].Run(piece - walks[0].pieces(), bottom);
             }
           },
           {});
  auto final_points = [&field](int winner) { return field.PointsOf(bracket::kSlots, winner); };
  const bool rated = model.rated();
  const int games[2] = {static_cast<int>(walks[0].games().size()),
                        static_cast<int>(walks[1].games().size())};
  // The final won from the top half, then from the bottom half; the lists
  // whose finalist names the champion keep it for the scenarios, and every
  // list keeps it under ratings, where the final's chance depends on it.
  const Grouping how[4] = {{in_play, kFloor, &order, rated || scenarios, 1, games[0]},
                           {in_play, 0, &order, rated, 33, games[1]},
                           {in_play, kFloor, &order, rated, 1, games[0]},
                           {in_play, 0, &order, rated || scenarios, 33, games[1]}};
  std::array<std::array<double, kHalfTeams>, kHalfTeams> f[2];
  for (int a = 0; a < kHalfTeams; ++a) {
    for (int b = 0; b < kHalfTeams; ++b) {
      f[0][a][b] = model.Chance(1 + a, 33 + b);
      f[1][a][b] = model.Chance(33 + b, 1 + a);
    }
  }
  auto count = [&](auto mass) {
    using Mass = decltype(mass);
    Groups<Mass> groups[4];
    bool fitted[4] = {};
    RunTasks(std::min(threads, 4), 4,
             [&](int, int64_t task) {
               const std::vector<Part>& parts = task % 2 ? bottom : top;
               fitted[task] = Group<Mass>(
                   parts,
                   [&, task](const Part& p) {
                     Lanes lanes = task % 2 ? p.points : offset + p.points;
                     if (task == 0 || task == 3) lanes += final_points(p.finalist);
                     return lanes;
                   },
                   how[task], groups[task]);
             },
             {});
    if (!std::all_of(std::begin(fitted), std::end(fitted), [](bool fit) { return fit; })) {
      return false;
    }
    for (int pair = 0; pair < 2; ++pair) {
      for (int k = 0; k < members; ++k) {
        if (!(in_play >> k & 1)) continue;
        const int64_t least = int64_t{groups[2 * pair].low[k]} + groups[2 * pair + 1].low[k];
        const int64_t most = int64_t{groups[2 * pair].high[k]} + groups[2 * pair + 1].high[k];
        if (least < -kLaneRange || most > kLaneRange) return false;
      }
    }
    constexpr bool kRated = std::is_floating_point_v<Mass>;
    Toward<Mass, kRated>(groups[0], groups[1], f[0]);
    Toward<Mass, kRated>(groups[2], groups[3], f[1]);
    if (scenarios) {
      Meet<Mass, kRated, true>(groups, walks, f, members, threads, progress, tally);
    } else {
      Meet<Mass, kRated, false>(groups, walks, f, members, threads, progress, tally);
    }
    return true;
  };
  if (rated) {
    whole = kMassScale;
    return count(0.0);
  }
  whole = static_cast<double>(kShareUnit) * std::ldexp(1.0, field.games_left());
  return count(int64_t{0});
}

}  // namespace dribloto::standings
