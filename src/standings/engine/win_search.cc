/*
 * Searches depth first for a completion that leaves no rival above the member, on margins instead
 * of scores. Visit carries the lowest and highest margin over each rival, gives up when a highest
 * is negative and succeeds once no lowest is. Until then it picks a winner for the highest open
 * slot and records it, and FindWin hands the recorded picks to Complete.
 */
#include "standings/engine/win_search.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace dribloto::standings {
namespace {

// Lanes of the margins over the member: lane k is the member's points minus
// member k's. The member's own lane and the padding lanes are kept at a
// margin that never cuts.
class Search {
 public:
  Search(const Field& field, int member)
      : field_(field), member_(member), margins_(field, [&field, member, this](int slot, int team) {
          return Ignored(Broadcast(field.Points(slot, team, member)) - field.PointsOf(slot, team));
        }) {}

  bool Run() {
    Lanes low = Ignored(Broadcast(field_.base()[member_]) - field_.base());
    Lanes high = low;
    const SlotMask open = field_.RootOpen();
    if (open) {
      low += margins_.FreeLow(bracket::kSlots);
      high += margins_.FreeHigh(bracket::kSlots);
    }
    return Visit(low, high, open);
  }

  const std::vector<std::pair<int, int>>& decided() const { return decided_; }

 private:
  // Least looks at all kLanes lanes, so a lane without a rival must hold 0, which neither cuts a
  // branch nor delays success.
  Lanes Ignored(Lanes lanes) const {
    for (int k = 0; k < kLanes; ++k) {
      if (k == member_ || k >= field_.members()) lanes[k] = 0;
    }
    return lanes;
  }

  static int32_t Least(const Lanes& lanes) { return MinOf(lanes, kLanes); }

  bool Visit(const Lanes& low, const Lanes& high, SlotMask open) {
    if (Least(high) < 0) return false;
    // A margin of 0 is a tie and is enough. Games may still be open here: no outcome of them can
    // put a rival above.
    if (Least(low) >= 0) return true;
    const int slot = 63 - __builtin_clzll(open);
    const Lanes base_low = low - margins_.FreeLow(slot);
    const Lanes base_high = high - margins_.FreeHigh(slot);
    open &= ~(SlotMask{1} << slot);
    // The most promising winners first: those leaving the largest worst margin.
    std::vector<std::pair<int32_t, const Choice*>> order;
    for (TeamMask teams = field_.Possible(slot); teams; teams &= teams - 1) {
      const Choice& choice = margins_.Of(slot, __builtin_ctzll(teams) + 1);
      const int32_t slack = Least(base_high + choice.high);
      if (slack >= 0) order.emplace_back(slack, &choice);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [slack, choice] : order) {
      decided_.emplace_back(slot, choice->team);
      if (Visit(base_low + choice->low, base_high + choice->high, open | choice->siblings)) {
        return true;
      }
      // Undone on failure alone; after a success the picks stay in place for decided().
      decided_.pop_back();
    }
    return false;
  }

  // Keep field_ and member_ declared before margins_: its initialiser calls Ignored, which reads
  // both.
  const Field& field_;
  int member_;
  Bounds margins_;
  std::vector<std::pair<int, int>> decided_;
};

}  // namespace

std::optional<Winners> FindWin(const Field& field, int member) {
  Search search(field, member);
  if (!search.Run()) return std::nullopt;
  return Complete(field, search.decided());
}

}  // namespace dribloto::standings
