// Every completion in turn, for a few games left (or scores too large for
// the halves' 16-bit lanes).
#include <cmath>

#include "standings/engine/scenario_tally.h"
#include "standings/engine/win_count.h"

namespace dribloto::standings {
namespace {

// Adds up completions in doubles (ratings) or share units (equal).
template <typename Mass>
struct Sums {
  std::array<Mass, kLanes> win{};
  // By next game, in the order of the list the count was given; the constructor sizes it, as the
  // leaves index it without a check.
  std::vector<std::array<Mass, kLanes>> first;
  std::array<std::array<Mass, kLanes>, bracket::kTeams + 1> champion{};
};

// Walks the games left depth first, a branch for each contender, and credits each finished bracket
// at its leaf. The sums build up in the object and Run does not clear them, so an object serves
// one Run.
template <typename Mass>
class Enumeration {
 public:
  Enumeration(const Field& field, const GameModel& model, const std::vector<NextGameSlot>& next)
      : field_(field), model_(model), next_(next) {
    sums_.first.resize(next.size());
    // Winners of played games go in once, since Visit passes over those slots without writing
    // them.
    for (int slot = 1; slot <= bracket::kSlots; ++slot) {
      if (field.Played(slot)) winners_[slot] = field.Winner(slot);
    }
  }

  const Sums<Mass>& Run() {
    Visit(1, field_.base(), 1.0);
    return sums_;
  }

 private:
  // Slots go in rising order, so that a game's feeders have their winners before it reads them.
  // Nothing is undone on the way back: the second side overwrites the first's winner, and later
  // slots are written again before they are read. The score is passed on as a new value for each
  // branch.
  void Visit(int slot, const Lanes& score, double mass) {
    if (slot > bracket::kSlots) return Leaf(score, mass);
    if (field_.Played(slot)) return Visit(slot + 1, score, mass);
    const bracket::Contenders c = bracket::ContendersOf(slot);
    const int a = c.from_teams ? c.first : winners_[c.first];
    const int b = c.from_teams ? c.second : winners_[c.second];
    for (int side = 0; side < 2; ++side) {
      const int team = side ? b : a;
      winners_[slot] = team;
      Visit(slot + 1, score + field_.PointsOf(slot, team),
            mass * model_.Chance(team, side ? a : b));
    }
  }

  void Leaf(const Lanes& score, double mass) {
    const int members = field_.members();
    const int32_t best = MaxOf(score, members);
    int tied = 0;
    for (int k = 0; k < members; ++k) tied += score[k] == best;
    Mass share;
    if constexpr (std::is_integral_v<Mass>) {
      // In share units every completion counts the same, so `mass` is not used: one member on top
      // gets kShareUnit, two get kShareUnit / 2 each.
      share = kShareUnit / tied;
    } else {
      share = mass / tied;
    }
    for (int k = 0; k < members; ++k) {
      if (score[k] != best) continue;
      sums_.win[k] += share;
      for (size_t g = 0; g < next_.size(); ++g) {
        // Only wins of the first contender are added; a member's sum for the second is what
        // remains of `win`.
        if (winners_[next_[g].slot] == next_[g].first) sums_.first[g][k] += share;
      }
      sums_.champion[winners_[bracket::kSlots]][k] += share;
    }
  }

  const Field& field_;
  const GameModel& model_;
  const std::vector<NextGameSlot>& next_;
  std::array<int, bracket::kSlots + 1> winners_{};
  Sums<Mass> sums_;
};

// Adds to what the tally holds already; its `first` must have a row for each next game.
template <typename Mass>
void AddSums(const Sums<Mass>& sums, ScenarioTally& tally) {
  auto total = [](Mass value) {
    if constexpr (std::is_integral_v<Mass>) {
      return static_cast<Total>(value);
    } else {
      return Fixed(value);
    }
  };
  for (int k = 0; k < kLanes; ++k) tally.win[k] += total(sums.win[k]);
  for (size_t g = 0; g < sums.first.size(); ++g) {
    for (int k = 0; k < kLanes; ++k) tally.first[g][k] += total(sums.first[g][k]);
  }
  for (int team = 1; team <= bracket::kTeams; ++team) {
    for (int k = 0; k < kLanes; ++k) tally.champion[team][k] += total(sums.champion[team][k]);
  }
}

}  // namespace

// Returns the mass of all completions together, the whole that the tally's sums are parts of.
// Under the equal model each completion hands out one kShareUnit, so 3 games left make 8 *
// kShareUnit.
double CountScenariosOneByOne(const Field& field, const GameModel& model,
                              const std::vector<NextGameSlot>& next, ScenarioTally& tally) {
  if (model.rated()) {
    AddSums(Enumeration<double>(field, model, next).Run(), tally);
    return kMassScale;
  }
  AddSums(Enumeration<int64_t>(field, model, next).Run(), tally);
  return static_cast<double>(kShareUnit) * std::ldexp(1.0, field.games_left());
}

}  // namespace dribloto::standings
