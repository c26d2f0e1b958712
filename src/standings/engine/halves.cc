#include "standings/engine/halves.h"

#include <algorithm>
#include <cassert>
#include <numeric>

#include "standings/engine/lanes.h"
#include "standings/engine/pair_step.h"
#include "standings/engine/win_count.h"
#include "standings/engine/workers.h"

namespace dribloto::standings {
namespace {

constexpr int16_t kFloor = INT16_MIN;  // a lane that can never be on top
constexpr int kBlock = 32;             // vectors grouped under one pair of bounds

struct alignas(16) Vec16 {
  int16_t lane[kLanes];
};

// One completion of a half: its points by member and the semi-final winner.
struct Part {
  Lanes points;
  int winner;
};

// The completions of a half, numbered by their choices of winners so that
// pieces of the walk can fill one list side by side.
class HalfWalk {
 public:
  HalfWalk(const Field& field, int semi) : field_(field), semi_(semi) {
    for (int slot = 1; slot <= semi; ++slot) {
      if (field.Played(slot)) {
        winners_[slot] = field.Winner(slot);
      } else if (UnderSemiFinal(slot, semi)) {
        slots_.push_back(slot);
      }
    }
    fixed_ = std::min<int>(kPieceBits, static_cast<int>(slots_.size()));
    // A group's count and a pair's product of two are 32-bit (Groups::counts).
    assert(slots_.size() <= 15);
  }

  size_t size() const { return size_t{1} << slots_.size(); }
  int pieces() const { return 1 << fixed_; }

  // Fills the parts of piece `piece` (its first games' winners fixed) into
  // `parts`, which holds size() parts.
  void Run(int piece, std::vector<Part>& parts) const {
    std::array<int, bracket::kSlots + 1> winners = winners_;
    Lanes points = Broadcast(0);
    for (int i = 0; i < fixed_; ++i) points += Choose(i, piece >> (fixed_ - 1 - i) & 1, winners);
    Visit(fixed_, points, piece, winners, parts);
  }

 private:
  static constexpr int kPieceBits = 3;

  const Lanes& Choose(size_t next, int side, std::array<int, bracket::kSlots + 1>& winners) const {
    const int slot = slots_[next];
    const bracket::Contenders c = bracket::ContendersOf(slot);
    const int from = side ? c.second : c.first;
    winners[slot] = c.from_teams ? from : winners[from];
    return field_.PointsOf(slot, winners[slot]);
  }

  void Visit(size_t next, const Lanes& points, size_t index,
             std::array<int, bracket::kSlots + 1>& winners, std::vector<Part>& parts) const {
    if (next == slots_.size()) {
      parts[index] = {points, winners[semi_]};
      return;
    }
    for (int side : {0, 1}) {
      const Lanes& gain = Choose(next, side, winners);
      Visit(next + 1, points + gain, 2 * index + side, winners, parts);
    }
  }

  const Field& field_;
  int semi_;
  int fixed_;
  std::vector<int> slots_;
  std::array<int, bracket::kSlots + 1> winners_{};
};

struct Block {
  Vec16 low;
  Vec16 high;
  int begin;
  int end;
  uint32_t count;
};

// Equal vectors merged, sorted so that neighbours are alike, cut into blocks.
struct Groups {
  std::vector<Vec16> vectors;
  std::vector<uint32_t> counts;  // a half's completions: at most 2^15 with 31 games left
  std::vector<Block> blocks;
  Lanes low;
  Lanes high;
};

// A vector's lanes in sort order, each biased to unsigned and the first in
// the highest bits: keys compare as the vectors do lane by lane.
struct Key {
  std::array<uint64_t, 4> word{};
  // Not a defaulted <=>: the WebAssembly build's standard library has no
  // <=> for std::array yet.
  bool operator<(const Key& other) const { return word < other.word; }
  bool operator==(const Key& other) const { return word == other.word; }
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

// `value(part)` gives a part's lanes; lanes outside `lanes_in_play` are set
// to `idle`. False when a lane in play does not fit 16 bits.
template <typename Value>
bool Group(const std::vector<Part>& parts, Value value, uint32_t lanes_in_play, int16_t idle,
           const std::vector<int>& order, Groups& groups) {
  std::vector<Key> keys(parts.size());
  for (size_t i = 0; i < parts.size(); ++i) {
    const Lanes lanes = value(parts[i]);
    Vec16 raw;
    for (int k = 0; k < kLanes; ++k) {
      if (!(lanes_in_play >> k & 1)) {
        raw.lane[k] = idle;
      } else if (lanes[k] < -kLaneRange || lanes[k] > kLaneRange) {
        return false;
      } else {
        raw.lane[k] = static_cast<int16_t>(lanes[k]);
      }
    }
    keys[i] = KeyOf(raw, order);
  }
  std::sort(keys.begin(), keys.end());
  for (size_t i = 0; i < keys.size(); ++i) {
    if (i > 0 && keys[i] == keys[i - 1]) {
      ++groups.counts.back();
      continue;
    }
    groups.vectors.push_back(VectorOf(keys[i], order));
    groups.counts.push_back(1);
  }
  groups.low = Broadcast(INT32_MAX);
  groups.high = Broadcast(INT32_MIN);
  for (size_t begin = 0; begin < groups.vectors.size(); begin += kBlock) {
    Block block{groups.vectors[begin], groups.vectors[begin], static_cast<int>(begin),
                static_cast<int>(std::min(groups.vectors.size(), begin + kBlock)), 0};
    for (int i = block.begin; i < block.end; ++i) {
      for (int k = 0; k < kLanes; ++k) {
        block.low.lane[k] = std::min(block.low.lane[k], groups.vectors[i].lane[k]);
        block.high.lane[k] = std::max(block.high.lane[k], groups.vectors[i].lane[k]);
      }
      block.count += groups.counts[i];
    }
    for (int k = 0; k < kLanes; ++k) {
      groups.low[k] = std::min<int32_t>(groups.low[k], block.low.lane[k]);
      groups.high[k] = std::max<int32_t>(groups.high[k], block.high.lane[k]);
    }
    groups.blocks.push_back(block);
  }
  return true;
}

using lanes::Add;
using lanes::InReach;
using lanes::Load;
using lanes::Vec8;

// Counts of completions by the set of members on top (bit k: lane k).
using TopCounts = std::vector<int64_t>;

// A worker's counts by set on top, each set's in kCopies entries side by
// side: pair j of a block adds to copy j % kCopies. The same member is on
// top pair after pair, and with one entry every addition would wait for the
// one before it to be stored; four copies let four run at once. An entry
// holds at most every completion, 2^31 with the most games counted exactly
// (31), so 32 bits do: four copies take the room of two 64-bit counts.
constexpr int kCopies = 4;  // a power of two
using WorkerCounts = std::vector<uint32_t>;

class Meeting {
 public:
  Meeting(const Groups& top, const Groups& bottom, Kernel kernel)
      : top_(top), bottom_(bottom), kernel_(kernel) {}

  // The pairs of top block `index` with bottom blocks [first, last), into
  // `counts` (kCopies entries a set).
  void Block(int index, size_t first, size_t last, WorkerCounts& counts) const {
#if defined(DRIBLOTO_WIDE_KERNEL)
    if (kernel_ == Kernel::kWide) return WideBlock(index, first, last, counts);
#endif
    BlockBy<PortableStep>(index, first, last, counts);
  }

 private:
#if defined(DRIBLOTO_WIDE_KERNEL)
  // Built for the wide step's target, so that the step is inlined into its
  // loop.
  __attribute__((target("sse4.1"))) void WideBlock(int index, size_t first, size_t last,
                                                   WorkerCounts& counts) const {
    BlockBy<WideStep>(index, first, last, counts);
  }
#endif

  // Inlined into each caller, and so built for each caller's target.
  template <typename Step>
  __attribute__((always_inline)) void BlockBy(int index, size_t first, size_t last,
                                              WorkerCounts& counts) const {
    const standings::Block& u = top_.blocks[index];
    const Vec8 ul0 = Load(u.low.lane), ul1 = Load(u.low.lane + 8);
    const Vec8 uh0 = Load(u.high.lane), uh1 = Load(u.high.lane + 8);
    for (size_t b = first; b < last && b < bottom_.blocks.size(); ++b) {
      const standings::Block& v = bottom_.blocks[b];
      const Vec8 vl0 = Load(v.low.lane), vl1 = Load(v.low.lane + 8);
      const Vec8 vh0 = Load(v.high.lane), vh1 = Load(v.high.lane + 8);
      const unsigned reach = InReach(Add(ul0, vl0), Add(ul1, vl1), Add(uh0, vh0), Add(uh1, vh1));
      if ((reach & (reach - 1)) == 0) {
        counts[reach * kCopies] += u.count * v.count;
        continue;
      }
      for (int i = u.begin; i < u.end; ++i) {
        const Vec8 a0 = Load(top_.vectors[i].lane), a1 = Load(top_.vectors[i].lane + 8);
        const unsigned alone = InReach(Add(a0, vl0), Add(a1, vl1), Add(a0, vh0), Add(a1, vh1));
        const uint32_t weight = top_.counts[i];
        if ((alone & (alone - 1)) == 0) {
          counts[alone * kCopies] += weight * v.count;
          continue;
        }
        const Step step(a0, a1);
        const Vec16* vectors = bottom_.vectors.data();
        const uint32_t* times = bottom_.counts.data();
        // Four pairs a step, one to each copy (blocks begin at multiples of
        // kBlock, so pair j goes to copy j % kCopies either way).
        static_assert(kCopies == 4 && kBlock % kCopies == 0);
        int j = v.begin;
        for (; j + 4 <= v.end; j += 4) {
          counts[step.Top(vectors[j].lane) * kCopies] += weight * times[j];
          counts[step.Top(vectors[j + 1].lane) * kCopies + 1] += weight * times[j + 1];
          counts[step.Top(vectors[j + 2].lane) * kCopies + 2] += weight * times[j + 2];
          counts[step.Top(vectors[j + 3].lane) * kCopies + 3] += weight * times[j + 3];
        }
        for (; j < v.end; ++j) {
          counts[step.Top(vectors[j].lane) * kCopies + (j & (kCopies - 1))] += weight * times[j];
        }
      }
    }
  }

  const Groups& top_;
  const Groups& bottom_;
  // Read only where the build holds the wide kernel; clang (em++ among its
  // builds) would warn of it elsewhere.
  [[maybe_unused]] Kernel kernel_;
};

// Every completion of the top half (under 61) and of the bottom half (under
// 62), the walks cut in pieces shared out among the threads.
std::array<std::vector<Part>, 2> WalkHalves(const Field& field, int threads) {
  const HalfWalk walks[2] = {HalfWalk(field, 61), HalfWalk(field, 62)};
  return WalkPieces<Part>(walks, threads);
}

// The groups met at the final: pair 0 has the final won from the top half,
// pair 1 from the bottom half; groups 2p and 2p + 1 are pair p's top and
// bottom. The top half carries the offset, and its idle lanes the floor.
struct Grouping {
  int half;
  bool final_won;
};
constexpr Grouping kGroupings[4] = {{0, true}, {1, false}, {0, false}, {1, true}};

// The four groupings side by side; false when a lane in play does not fit.
bool GroupHalves(const Field& field, const std::array<std::vector<Part>, 2>& halves,
                 const InPlay& in_play, int threads, Groups (&groups)[4]) {
  bool fitted[4] = {};
  RunTasks(std::min(threads, 4), 4,
           [&](int, int64_t task) {
             const Grouping how = kGroupings[task];
             const Lanes shift = how.half == 0 ? in_play.offset : Broadcast(0);
             auto value = [&](const Part& p) {
               return how.final_won ? shift + p.points + field.PointsOf(bracket::kSlots, p.winner)
                                    : shift + p.points;
             };
             fitted[task] = Group(halves[how.half], value, in_play.lanes,
                                  how.half == 0 ? kFloor : 0, in_play.order, groups[task]);
           },
           {});
  return std::all_of(std::begin(fitted), std::end(fitted), [](bool fit) { return fit; });
}

// Completions by the set of members on top, over every pair of groups.
TopCounts MeetGroups(const Groups (&groups)[4], int members, int threads, Kernel kernel,
                     const std::function<void(double)>& progress) {
  const Meeting meetings[2] = {{groups[0], groups[1], kernel}, {groups[2], groups[3], kernel}};
  // A task is one top block against a quarter of the bottom blocks: small
  // enough that no thread is left with a long one at the end.
  constexpr int kSlices = 4;
  const int first_tasks = static_cast<int>(groups[0].blocks.size()) * kSlices;
  const int tasks = first_tasks + static_cast<int>(groups[2].blocks.size()) * kSlices;
  // Only lanes in play are ever on top, and they are members' lanes. Each
  // worker clears its own table, so that no thread clears them all.
  const size_t masks = size_t{1} << members;
  std::vector<WorkerCounts> counts(threads);
  RunTasks(
      threads, tasks,
      [&](int worker, int64_t task) {
        const int pair = task < first_tasks ? 0 : 1;
        const int index = static_cast<int>(pair ? task - first_tasks : task);
        const size_t slice = (groups[2 * pair + 1].blocks.size() + kSlices - 1) / kSlices;
        const size_t first = (index % kSlices) * slice;
        if (counts[worker].empty()) counts[worker].assign(masks * kCopies, 0);
        meetings[pair].Block(index / kSlices, first, first + slice, counts[worker]);
      },
      progress);
  // Table by table: each is read in one sweep.
  TopCounts total(masks);
  for (const WorkerCounts& worker : counts) {
    for (size_t entry = 0; entry < worker.size(); ++entry) total[entry / kCopies] += worker[entry];
  }
  return total;
}

// Each set of t members on top gives each of them 1/t of its completions.
std::vector<int64_t> SharesOf(const TopCounts& total, int members) {
  std::vector<int64_t> units(members, 0);
  for (uint32_t mask = 1; mask < total.size(); ++mask) {
    if (!total[mask]) continue;
    const int64_t share = total[mask] * (kShareUnit / __builtin_popcount(mask));
    for (uint32_t rest = mask; rest; rest &= rest - 1) units[__builtin_ctz(rest)] += share;
  }
  return units;
}

}  // namespace

InPlay MembersInPlay(const Field& field, const Bounds& points) {
  const Lanes low = field.base() + points.FreeLow(bracket::kSlots);
  const Lanes high = field.base() + points.FreeHigh(bracket::kSlots);
  const int32_t best = MaxOf(low, field.members());
  InPlay in_play;
  for (int k = 0; k < field.members(); ++k) {
    if (high[k] >= best) in_play.lanes |= 1u << k;
  }
  for (int k = 0; k < kLanes; ++k) in_play.order.push_back(k);
  const uint32_t lanes = in_play.lanes;
  std::stable_sort(in_play.order.begin(), in_play.order.end(), [&](int a, int b) {
    return (lanes >> a & 1) > (lanes >> b & 1) ||
           ((lanes >> a & 1) == (lanes >> b & 1) && high[a] > high[b]);
  });
  in_play.offset = field.base() - Broadcast(best);
  return in_play;
}

bool CountWinUnitsByHalves(const Field& field, const Bounds& points, int threads, Kernel kernel,
                           const std::function<void(double)>& progress,
                           std::vector<int64_t>& units) {
  if (field.Played(bracket::kSlots) || field.games_left() > kMostGamesCounted) return false;
  const InPlay in_play = MembersInPlay(field, points);
  threads = ThreadCount(threads);
  Groups groups[4];
  if (!GroupHalves(field, WalkHalves(field, threads), in_play, threads, groups)) return false;
  if (!PairsFit(groups, in_play.lanes, field.members())) return false;
  units = SharesOf(MeetGroups(groups, field.members(), threads, kernel, progress), field.members());
  return true;
}

}  // namespace dribloto::standings
