// The lists that the scenario count meets (scenario_halves.cc): every
// completion of a half with its mass, its next games' outcomes and its
// finalist, grouped by equal score vectors (and equal finalists where the
// count needs them) and cut into blocks under bounds.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <vector>

#include "standings/engine/field.h"
#include "standings/engine/halves.h"
#include "standings/engine/scenario_walk.h"
#include "standings/engine/scenarios.h"
#include "standings/engine/win_count.h"

namespace dribloto::standings::scenario_count {

constexpr int16_t kFloor = INT16_MIN;  // a lane that can never be on top
constexpr int kBlock = 32;             // vectors under one pair of bounds
constexpr int kBlockGroups = 64;       // groups under one pair of bounds at most
constexpr int kOuterBlocks = 16;       // blocks of the outer side in one task
constexpr int kInnerBlocks = 8;        // blocks of the inner side met at a time
constexpr int kHalfTeams = 32;
constexpr int kInnerRuns = kInnerBlocks * kBlock;

constexpr std::array<uint8_t, 256> kBits = [] {
  std::array<uint8_t, 256> bits{};
  for (int i = 0; i < 256; ++i) bits[i] = static_cast<uint8_t>(__builtin_popcount(i));
  return bits;
}();

// What each of t members tied on top gets of one unit of weight.
template <typename Mass>
constexpr Mass TieShare(int t) {
  if constexpr (std::is_integral_v<Mass>) {
    return kShareUnit / t;
  } else {
    return 1.0 / t;
  }
}

// TieShare by t, for loops that look it up rather than divide.
template <typename Mass>
inline constexpr auto kTieShares = [] {
  std::array<Mass, kLanes + 1> shares{};
  for (int t = 1; t <= kLanes; ++t) shares[t] = TieShare<Mass>(t);
  return shares;
}();

struct alignas(16) Vec16 {
  int16_t lane[kLanes];
};

// Groups [begin, end) under bounds; in a list grouped by finalist, also its
// distinct vectors, runs [run_begin, run_end) (see Groups::run_first).
struct Block {
  Vec16 low;
  Vec16 high;
  int begin;
  int end;
  int run_begin = 0;
  int run_end = 0;
  // The one finalist of all its groups, in a list grouped by finalist first
  // (Grouping::finalist_first), each of whose runs is then one group; or -1.
  int finalist = -1;
};

// A block's runs member by member: lane[k][r] is member k's lane of run r.
struct alignas(64) RunLanes {
  int16_t lane[kLanes][kBlock];
};

// The runs of `block` into `lanes`, member by member; in a list not
// grouped in runs, its groups.
template <typename Groups>
void LayRuns(const Groups& groups, const Block& block, RunLanes& lanes) {
  const bool by_runs = !groups.run_first.empty();
  const int count = by_runs ? block.run_end - block.run_begin : block.end - block.begin;
  for (int r = 0; r < count; ++r) {
    const int g = by_runs ? groups.run_first[block.run_begin + r] : block.begin + r;
    for (int k = 0; k < kLanes; ++k) lanes.lane[k][r] = groups.vectors[g].lane[k];
  }
}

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
  // Each group's weight by its finalists, where the count needs them and
  // the list is not grouped by finalist: group g's in entries [entries[g],
  // entries[g + 1]). A group of equal vectors holds completions with
  // different finalists wherever no member in play tells them apart, and
  // keeping them together (rather than a group for each finalist) leaves
  // fewer pairs to meet.
  std::vector<int> entries;
  std::vector<uint8_t> entry_finalist;  // the finalist's place among the half's teams
  std::vector<Mass> entry_weight;
  std::vector<Mass> entry_firsts;  // [entry * games + l], as `firsts` (ratings only)
  // In a list grouped by finalist, the groups of one vector with different
  // finalists stand side by side, a run: a pair of groups has the same
  // members on top for every group of a run, so a pair loop can find them
  // once a run. `run_first` holds each run's first group, `run_of` each group's run
  // counted from its block's first. A block holds whole runs, at most
  // kBlock of them and kBlockGroups groups.
  std::vector<int> run_first;
  std::vector<uint8_t> run_of;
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
  // Not a defaulted <=>: the WebAssembly build's standard library has no
  // <=> for std::array yet.
  bool operator<(const Key& other) const {
    return std::tie(word, finalist, index) < std::tie(other.word, other.finalist, other.index);
  }
  bool SameGroup(const Key& other, bool by_finalist) const {
    return word == other.word && (!by_finalist || finalist == other.finalist);
  }
};

inline Key KeyOf(const Vec16& vector, const std::vector<int>& order) {
  Key key;
  for (int j = 0; j < kLanes; ++j) {
    const uint64_t biased = static_cast<uint16_t>(vector.lane[order[j]]) ^ 0x8000u;
    key.word[j / 4] |= biased << (48 - 16 * (j % 4));
  }
  return key;
}

inline Vec16 VectorOf(const Key& key, const std::vector<int>& order) {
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
  bool entries;       // keep each group's weight by finalist (Groups::entries)
  bool entry_firsts;  // and each entry's weight by next game
  int first_team;     // the half's first team number
  int games;          // next games in the half
  // With by_finalist: sort by finalist before vector, and cut the blocks
  // where the finalist changes, so that a block's groups share their
  // final's chances (see RunsRatedOne).
  bool finalist_first = false;
};

inline bool SameVector(const Vec16& a, const Vec16& b) {
  return std::equal(std::begin(a.lane), std::end(a.lane), std::begin(b.lane));
}

// The bounds of the `size` vectors from `begin` (fewer at the end).
inline Block Bounded(const std::vector<Vec16>& vectors, size_t begin, size_t size) {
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

// The parts' sort keys, by their vectors of `value` (false when a lane in
// play does not fit 16 bits).
template <typename Value>
bool KeysOf(const std::vector<Part>& parts, Value value, const Grouping& how,
            std::vector<Key>& keys) {
  keys.resize(parts.size());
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
    keys[i].finalist = static_cast<uint32_t>(parts[i].finalist - how.first_team);
    keys[i].index = static_cast<uint32_t>(i);
  }
  return true;
}

// The groups' scaled weights and the blocks with their bounds, once every
// group is in: kBlock groups a block, or with `by_runs` kBlock runs, and
// with `finalist_first` (a list sorted by finalist first) also a block a
// finalist.
template <typename Mass>
void Close(Groups<Mass>& groups, bool by_runs, bool finalist_first = false) {
  groups.scaled.reserve(groups.weight.size());
  for (Mass weight : groups.weight) {
    if constexpr (std::is_integral_v<Mass>) {
      groups.scaled.push_back(weight * kShareUnit);
    } else {
      groups.scaled.push_back(weight);
    }
  }
  groups.low = Broadcast(INT32_MAX);
  groups.high = Broadcast(INT32_MIN);
  const auto add = [&](Block block) {
    for (int k = 0; k < kLanes; ++k) {
      groups.low[k] = std::min<int32_t>(groups.low[k], block.low.lane[k]);
      groups.high[k] = std::max<int32_t>(groups.high[k], block.high.lane[k]);
    }
    groups.blocks.push_back(block);
  };
  const std::vector<Vec16>& vectors = groups.vectors;
  if (!by_runs) {
    groups.blocks.reserve((vectors.size() + kBlock - 1) / kBlock);
    for (size_t begin = 0; begin < vectors.size(); begin += kBlock) {
      add(Bounded(vectors, begin, kBlock));
    }
    return;
  }
  groups.run_of.resize(vectors.size());
  size_t begin = 0;
  while (begin < vectors.size()) {
    size_t end = begin;
    int runs = 0;
    const int run_begin = static_cast<int>(groups.run_first.size());
    while (end < vectors.size() && runs < kBlock) {
      size_t next = end + 1;
      // A run never spans two finalists: in a list by finalist first, one
      // finalist's last vector may be the next one's first.
      while (next < vectors.size() && SameVector(vectors[next], vectors[end]) &&
             (!finalist_first || groups.finalist[next] == groups.finalist[end])) {
        ++next;
      }
      if (next - begin > static_cast<size_t>(kBlockGroups) && runs > 0) break;
      if (finalist_first && groups.finalist[end] != groups.finalist[begin]) break;
      for (size_t g = end; g < next; ++g) groups.run_of[g] = static_cast<uint8_t>(runs);
      groups.run_first.push_back(static_cast<int>(end));
      ++runs;
      end = next;
    }
    Block block = Bounded(vectors, begin, end - begin);
    // RunLanes holds kBlock runs.
    assert(block.end - block.begin <= kBlockGroups && runs <= kBlock);
    if (finalist_first) block.finalist = groups.finalist[begin];
    block.run_begin = run_begin;
    block.run_end = static_cast<int>(groups.run_first.size());
    add(block);
    begin = end;
  }
}

// Room for exactly the groups and entries that the sorted keys make: the
// lists are the count's largest, and growing them step by step would leave
// up to half their room unused.
template <typename Mass>
void Reserve(const std::vector<Key>& keys, const Grouping& how, Groups<Mass>& groups) {
  size_t count = 0, entries = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    const bool fresh = i == 0 || !keys[i].SameGroup(keys[i - 1], how.by_finalist);
    count += fresh;
    entries += fresh || keys[i].finalist != keys[i - 1].finalist;
  }
  groups.vectors.reserve(count);
  groups.weight.reserve(count);
  groups.finalist.reserve(count);
  groups.firsts.reserve(count * how.games);
  if (!how.entries) return;
  groups.entries.reserve(count + 1);
  groups.entry_finalist.reserve(entries);
  groups.entry_weight.reserve(entries);
  if (how.entry_firsts) groups.entry_firsts.reserve(entries * how.games);
}

// Part `i` of the sorted keys into its group's entry for its finalist.
template <typename Mass>
void AddToEntry(const std::vector<Key>& keys, size_t i, bool fresh, const Part& part, Mass weight,
                int games, Groups<Mass>& groups) {
  // Keys sort by finalist within a group, so a group's entries do too.
  if (fresh || keys[i].finalist != keys[i - 1].finalist) {
    groups.entry_finalist.push_back(static_cast<uint8_t>(keys[i].finalist));
    groups.entry_weight.push_back(0);
    groups.entry_firsts.resize(groups.entry_firsts.size() + games, 0);
  }
  groups.entry_weight.back() += weight;
  Mass* firsts = groups.entry_firsts.data() + groups.entry_firsts.size() - games;
  for (int l = 0; l < games; ++l) {
    if (part.firsts >> l & 1) firsts[l] += weight;
  }
}

// `value(part)` gives a part's lanes. False when a lane in play does not fit
// 16 bits.
template <typename Mass, typename Value>
bool Group(const std::vector<Part>& parts, Value value, const Grouping& how, Groups<Mass>& groups) {
  std::vector<Key> keys;
  if (!KeysOf(parts, value, how, keys)) return false;
  if (how.by_finalist && how.finalist_first) {
    std::sort(keys.begin(), keys.end(), [](const Key& x, const Key& y) {
      return std::tie(x.finalist, x.word, x.index) < std::tie(y.finalist, y.word, y.index);
    });
  } else {
    std::sort(keys.begin(), keys.end());
  }
  groups.games = how.games;
  Reserve(keys, how, groups);
  for (size_t i = 0; i < keys.size(); ++i) {
    const Part& part = parts[keys[i].index];
    Mass weight;
    if constexpr (std::is_integral_v<Mass>) {
      weight = 1;
    } else {
      weight = part.mass;
    }
    const bool fresh = i == 0 || !keys[i].SameGroup(keys[i - 1], how.by_finalist);
    if (fresh) {
      groups.vectors.push_back(VectorOf(keys[i], *how.order));
      groups.weight.push_back(0);
      groups.finalist.push_back(static_cast<uint8_t>(keys[i].finalist));
      groups.firsts.resize(groups.firsts.size() + how.games, 0);
      if (how.entries) groups.entries.push_back(static_cast<int>(groups.entry_finalist.size()));
    }
    groups.weight.back() += weight;
    if (how.entries) {
      AddToEntry(keys, i, fresh, part, weight, how.entry_firsts ? how.games : 0, groups);
    }
    Mass* firsts = groups.firsts.data() + groups.firsts.size() - how.games;
    for (int l = 0; l < how.games; ++l) {
      if (part.firsts >> l & 1) firsts[l] += weight;
    }
  }
  if (how.entries) groups.entries.push_back(static_cast<int>(groups.entry_finalist.size()));
  Close(groups, how.by_finalist, how.by_finalist && how.finalist_first);
  return true;
}

}  // namespace dribloto::standings::scenario_count
