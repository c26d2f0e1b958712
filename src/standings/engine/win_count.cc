/*
 * Counts exactly, in whole units, how the wins over the completions are shared among the members.
 * The search starts from RootNode's score ranges; Settle credits a subtree at once when its top is
 * decided, and otherwise Split fixes the winner of the highest open slot, one child per possible
 * team. CountWinUnits falls back on this search when the halves decline. Workers tally apart and
 * are added up at the end, and CountWins turns the sums into chances.
 */
#include "standings/engine/win_count.h"

#include <cassert>
#include <cmath>
#include <deque>

#include "standings/engine/halves.h"
#include "standings/engine/workers.h"

namespace dribloto::standings {
namespace {

// A point of the top-down search: the range of every member's final score,
// the open subtrees and the games in them.
struct Node {
  Lanes low;
  Lanes high;
  SlotMask open;
  int games;
};

class Counter {
 public:
  Counter(const Field& field, const Bounds& points, int64_t* units)
      : field_(field), points_(points), members_(field.members()), units_(units) {}

  // Credits the completions under `node` when who tops them is settled;
  // false when the node must be split.
  bool Settle(const Node& node) const {
    // The best score that somebody is sure of. With ranges 10 to 12 and 7 to 9 it is 10, so the
    // second member is out and the first takes the whole subtree. Whoever holds this low passes
    // the test below, so contenders is at least 1 and can be divided by.
    const int32_t best = MaxOf(node.low, members_);
    int contenders = 0;
    int last = 0;
    bool fixed = true;
    for (int k = 0; k < members_; ++k) {
      if (node.high[k] < best) continue;
      ++contenders;
      last = k;
      fixed = fixed && node.low[k] == node.high[k];
    }
    if (contenders == 1) {
      units_[last] += kShareUnit << node.games;
      return true;
    }
    if (!fixed) return false;
    // Every contender's score is known and reaches the best: all are tied.
    const int64_t share = (kShareUnit / contenders) << node.games;
    for (int k = 0; k < members_; ++k) {
      if (node.high[k] >= best) units_[k] += share;
    }
    return true;
  }

  template <typename Visit>
  void Split(const Node& node, Visit visit) const {
    // Needs an open slot, as __builtin_clzll is undefined for 0. The slot's free range comes off
    // before a choice's own range goes on, or the subtree's points would count twice.
    const int slot = 63 - __builtin_clzll(node.open);
    const Lanes low = node.low - points_.FreeLow(slot);
    const Lanes high = node.high - points_.FreeHigh(slot);
    const SlotMask open = node.open & ~(SlotMask{1} << slot);
    // Bit 0 stands for team 1, hence the + 1 below.
    for (TeamMask teams = field_.Possible(slot); teams; teams &= teams - 1) {
      const Choice& choice = points_.Of(slot, __builtin_ctzll(teams) + 1);
      visit(Node{low + choice.low, high + choice.high, open | choice.siblings,
                 node.games - choice.games});
    }
  }

  void Run(const Node& node) const {
    if (Settle(node)) return;
    Split(node, [this](const Node& child) { Run(child); });
  }

 private:
  const Field& field_;
  const Bounds& points_;
  int members_;
  int64_t* units_;
};

Node RootNode(const Field& field, const Bounds& points) {
  Node root{field.base(), field.base(), field.RootOpen(), field.games_left()};
  if (root.open) {
    root.low += points.FreeLow(bracket::kSlots);
    root.high += points.FreeHigh(bracket::kSlots);
  }
  return root;
}

}  // namespace

std::vector<int64_t> CountWinUnits(const Field& field, const Bounds& points, int threads,
                                   Kernel kernel, const std::function<void(double)>& progress) {
  // A few games are counted faster by the search alone than the halves can
  // be walked and grouped, and not worth a thread.
  constexpr int kFewGames = 10;
  if (field.games_left() <= kFewGames) return CountWinUnitsBySearch(field, points, 1, progress);
  std::vector<int64_t> by_halves;
  // The halves return false for scores beyond sixteen bits, for one; the search then counts from
  // the start.
  if (CountWinUnitsByHalves(field, points, threads, kernel, progress, by_halves)) return by_halves;
  return CountWinUnitsBySearch(field, points, threads, progress);
}

std::vector<int64_t> CountWinUnitsBySearch(const Field& field, const Bounds& points, int threads,
                                           const std::function<void(double)>& progress) {
  assert(field.games_left() <= kMostGamesCounted && "the units would overflow");
  threads = ThreadCount(threads);
  // A row per worker lets the threads add without a lock. Row 0 also takes what the splitter
  // settles before the threads start.
  std::vector<std::array<int64_t, kLanes>> units(threads, std::array<int64_t, kLanes>{});
  // Enough independent subtrees that the threads stay busy to the end.
  const Counter splitter(field, points, units[0].data());
  std::deque<Node> tasks{RootNode(field, points)};
  const size_t wanted = 64 * static_cast<size_t>(threads);
  // Breadth first, until there are at least 256 nodes for 4 threads, say. If every node settles
  // here the list is empty, and RunTasks makes no progress call.
  while (!tasks.empty() && tasks.size() < wanted) {
    const Node node = tasks.front();
    tasks.pop_front();
    if (splitter.Settle(node)) continue;
    splitter.Split(node, [&tasks](const Node& child) { tasks.push_back(child); });
  }
  std::vector<Node> list(tasks.begin(), tasks.end());
  RunTasks(
      threads, static_cast<int>(list.size()),
      [&](int worker, int task) { Counter(field, points, units[worker].data()).Run(list[task]); },
      progress);
  std::vector<int64_t> total(field.members());
  for (const auto& worker : units) {
    for (int k = 0; k < field.members(); ++k) total[k] += worker[k];
  }
  return total;
}

WinShares CountWins(const Field& field, const Bounds& points, int threads, Kernel kernel,
                    const std::function<void(double)>& progress) {
  const std::vector<int64_t> units = CountWinUnits(field, points, threads, kernel, progress);
  // With 3 games left, a member alone on top in 2 of the 8 completions and tied with one other in
  // a third gets 2.5 / 8 = 0.3125.
  const double whole = static_cast<double>(kShareUnit) * std::ldexp(1.0, field.games_left());
  WinShares shares;
  for (int64_t unit : units) {
    shares.chance.push_back(static_cast<double>(unit) / whole);
    shares.error.push_back(0);
  }
  return shares;
}

}  // namespace dribloto::standings
