/*
 * Builds whole pools from a seed: one actual tournament and one bracket per member, each drawn by
 * the same slot-by-slot simulation. A single random stream feeds the actual tournament first and
 * then the members in order. All else equal, a larger member count therefore keeps the earlier
 * members' picks, and a different results count shows more or less of the same season. Team
 * numbers become names only at the end.
 */
#include "support/pool_generator.h"

#include <array>
#include <cmath>
#include <random>

namespace dribloto::test_support {
namespace {

// The seeds of a region's sixteen teams in bracket order.
constexpr std::array<int, 16> kSeedOrder = {1, 16, 8, 9, 5, 12, 4, 13, 6, 11, 3, 14, 7, 10, 2, 15};

class Generator {
 public:
  explicit Generator(const PoolShape& shape) : shape_(shape), random_(shape.seed) {
    for (int team = 1; team <= bracket::kTeams; ++team) {
      // Seed 1 gets strength 16 and seed 16 gets 1; the order repeats every sixteen teams.
      strength_[team] = 17.0 - kSeedOrder[(team - 1) % 16];
    }
  }

  double Uniform() { return std::uniform_real_distribution<double>(0, 1)(random_); }
  double Normal(double spread) { return std::normal_distribution<double>(0, spread)(random_); }

  // The winners by slot of one whole tournament, each game decided by the
  // strengths seen through `noise`, at `sharpness` (higher: more favourites).
  std::array<int, bracket::kSlots + 1> Bracket(double noise, double sharpness) {
    std::array<double, bracket::kTeams + 1> seen{};
    for (int team = 1; team <= bracket::kTeams; ++team) {
      seen[team] = strength_[team] + (noise > 0 ? Normal(noise) : 0);
    }
    std::array<int, bracket::kSlots + 1> winners{};
    // Slots must go upwards, since a later game reads its contenders from winners already filled
    // in.
    for (int slot = 1; slot <= bracket::kSlots; ++slot) {
      const bracket::Contenders c = bracket::ContendersOf(slot);
      const int a = c.from_teams ? c.first : winners[c.first];
      const int b = c.from_teams ? c.second : winners[c.second];
      double first_wins = 0.5;
      if (shape_.style == PickStyle::kRealistic) {
        // Logistic in the strength gap: 16 against 1 at sharpness 0.25 gives 1 / (1 + e^-3.75),
        // about 0.98.
        first_wins = 1 / (1 + std::exp(-(seen[a] - seen[b]) * sharpness));
      }
      winners[slot] = Uniform() < first_wins ? a : b;
    }
    return winners;
  }

 private:
  const PoolShape& shape_;
  std::mt19937_64 random_;
  std::array<double, bracket::kTeams + 1> strength_{};
};

}  // namespace

Pool GeneratePool(const PoolShape& shape, const TeamList& teams) {
  Generator generator(shape);
  Pool pool;
  pool.teams = teams;
  pool.weights = shape.weights;
  const auto actual = generator.Bracket(0, 0.25);
  for (int slot = 1; slot <= shape.results && slot <= bracket::kSlots; ++slot) {
    pool.results.lines.push_back(teams[actual[slot]]);
  }
  for (int k = 1; k <= shape.members; ++k) {
    Member member;
    member.name = "Member " + std::to_string(k);
    const auto picks = generator.Bracket(2.5, 0.6);
    for (int slot = 1; slot <= bracket::kSlots; ++slot) member.picks[slot] = teams[picks[slot]];
    pool.members.push_back(std::move(member));
  }
  return pool;
}

Pool GeneratePool(const PoolShape& shape) {
  TeamList teams{};
  for (int team = 1; team <= bracket::kTeams; ++team) teams[team] = "Team " + std::to_string(team);
  return GeneratePool(shape, teams);
}

}  // namespace dribloto::test_support
