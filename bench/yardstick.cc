/*
 * Counts pool outcomes by brute force, either over every completion or over random ones.
 * Constructing a Walk tabulates the points, replays the results on file and leaves the scores so
 * far. Run then recurses through the open slots, changing one shared set of winners and scores in
 * place, and tallies at each leaf. SampleCompletions never runs the walk: it borrows its table and
 * starting scores and draws the open games itself.
 */
#include "yardstick.h"

#include <algorithm>
#include <array>
#include <random>
#include <string>

namespace dribloto::bench {
namespace {

// The least common multiple of 1 to 15, so a tie among up to 15 members splits without remainder:
// 7 tied get 51480 each. A tie of 16 would not divide evenly.
constexpr int64_t kUnit = 360360;

// The winners are team numbers; a pick scores when its text is the winner's
// name. The points of every (slot, team, member) are worked out once, as any
// plain program would.
class Walk {
 public:
  explicit Walk(const Pool& pool) : members_(static_cast<int>(pool.members.size())) {
    for (int slot = 1; slot <= bracket::kSlots; ++slot) {
      const int weight = pool.weights[bracket::RoundOf(slot)];
      for (int team = 1; team <= bracket::kTeams; ++team) {
        for (int k = 0; k < members_; ++k) {
          points_[slot][team][k] = pool.members[k].picks[slot] == pool.teams[team] ? weight : 0;
        }
      }
    }
    played_ = pool.results.played();
    scores_.assign(members_, 0);
    // Slots go in ascending order because a later game finds its contenders through the winners of
    // earlier slots.
    for (int slot = 1; slot <= played_; ++slot) {
      const bracket::Contenders c = bracket::ContendersOf(slot);
      const int a = c.from_teams ? c.first : winners_[c.first];
      const int b = c.from_teams ? c.second : winners_[c.second];
      winners_[slot] = pool.teams[a] == pool.results.Winner(slot) ? a : b;
      for (int k = 0; k < members_; ++k) scores_[k] += points_[slot][winners_[slot]][k];
    }
    count_.units.assign(members_, 0);
    // Starts below any score, so the first leaf sets it even for a member with 0 points.
    count_.best.assign(members_, INT32_MIN);
    count_.can_win.assign(members_, false);
  }

  // Call once per Walk, since the tallies add up in count_. With all games played, Visit goes
  // straight to Leaf and counts one completion.
  YardstickCount Run() {
    Visit(played_ + 1);
    return count_;
  }

  int members() const { return members_; }
  int played() const { return played_; }
  const std::vector<int32_t>& scores() const { return scores_; }
  const int32_t* Points(int slot, int team) const { return points_[slot][team].data(); }
  int WinnerOnFile(int slot) const { return winners_[slot]; }

 private:
  void Visit(int slot) {
    if (slot > bracket::kSlots) return Leaf();
    const bracket::Contenders c = bracket::ContendersOf(slot);
    for (int side : {c.first, c.second}) {
      // First-round contenders are team numbers; later ones are slots whose winners were set
      // higher up in this recursion.
      const int team = c.from_teams ? side : winners_[side];
      winners_[slot] = team;
      for (int k = 0; k < members_; ++k) scores_[k] += points_[slot][team][k];
      Visit(slot + 1);
      // Takes the points back so the other side starts from the same scores. The winner needs no
      // undoing, as it is overwritten before a deeper slot reads it again.
      for (int k = 0; k < members_; ++k) scores_[k] -= points_[slot][team][k];
    }
  }

  void Leaf() {
    ++count_.completions;
    int32_t top = INT32_MIN;
    for (int k = 0; k < members_; ++k) top = std::max(top, scores_[k]);
    int tied = 0;
    for (int k = 0; k < members_; ++k) tied += scores_[k] == top;
    for (int k = 0; k < members_; ++k) {
      // Comes before the skip, because a member's best final score may fall in a completion they
      // lose.
      count_.best[k] = std::max(count_.best[k], scores_[k]);
      if (scores_[k] != top) continue;
      count_.units[k] += kUnit / tied;
      count_.can_win[k] = true;
    }
  }

  int members_;
  int played_ = 0;
  // Slots and teams count from 1, so index 0 stays unused.
  std::array<std::array<std::array<int32_t, kPoolCapacity>, bracket::kTeams + 1>,
             bracket::kSlots + 1>
      points_{};
  std::array<int, bracket::kSlots + 1> winners_{};
  std::vector<int32_t> scores_;
  YardstickCount count_;
};

}  // namespace

YardstickCount CountEveryCompletion(const Pool& pool) {
  return Walk(pool).Run();
}

// `samples` must be above 0, as it is the final divisor. The same seed repeats the same draws.
std::vector<double> SampleCompletions(const Pool& pool, int64_t samples, uint64_t seed) {
  Walk walk(pool);
  std::mt19937_64 random(seed);
  std::vector<double> shares(walk.members());
  std::array<int, bracket::kSlots + 1> winners{};
  for (int slot = 1; slot <= walk.played(); ++slot) winners[slot] = walk.WinnerOnFile(slot);
  for (int64_t draw = 0; draw < samples; ++draw) {
    std::vector<int32_t> scores = walk.scores();
    for (int slot = walk.played() + 1; slot <= bracket::kSlots; ++slot) {
      const bracket::Contenders c = bracket::ContendersOf(slot);
      // One fresh random number per game, of which the lowest bit picks the side, so both
      // contenders are equally likely.
      const int side = random() & 1 ? c.second : c.first;
      winners[slot] = c.from_teams ? side : winners[side];
      const int32_t* points = walk.Points(slot, winners[slot]);
      for (int k = 0; k < walk.members(); ++k) scores[k] += points[k];
    }
    const int32_t top = *std::max_element(scores.begin(), scores.end());
    const double tied = static_cast<double>(std::count(scores.begin(), scores.end(), top));
    // Each draw hands out 1 in total, for example 0.5 each to two tied members, so the averaged
    // shares sum to 1 apart from rounding.
    for (int k = 0; k < walk.members(); ++k) shares[k] += scores[k] == top ? 1 / tied : 0;
  }
  for (double& share : shares) share /= static_cast<double>(samples);
  return shares;
}

}  // namespace dribloto::bench
