#include "standings/engine/draw_eighths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "standings/engine/field.h"
#include "standings/engine/scenarios.h"
#include "support/pool_generator.h"

namespace dribloto::standings {
namespace {

// Thresholds as the draws make them: the first contender wins where the
// game's number is under its threshold. Team strengths `step` apart by
// their order make some games near certain, and the eighths' outcomes
// range over many sizes; far enough apart, some outcomes cannot happen.
Thresholds SomeThresholds(double step) {
  Thresholds thresholds{};
  for (int a = 1; a <= bracket::kTeams; ++a) {
    for (int b = 1; b <= bracket::kTeams; ++b) {
      const double ra = step * ((a * 29) % 64), rb = step * ((b * 29) % 64);
      const double chance = 1 / (1 + std::pow(10, (rb - ra) / 400));
      thresholds[a][b] =
          static_cast<uint32_t>(std::min(4294967295.0, std::floor(chance * 4294967296.0)));
    }
  }
  return thresholds;
}

// The chance of an eighth's outcome with its seven games drawn one by one,
// in the order of the outcome's bits.
double ChanceOf(const Thresholds& thresholds, int e, int outcome) {
  const int slots[7] = {4 * e + 1, 4 * e + 2, 4 * e + 3, 4 * e + 4, 33 + 2 * e, 34 + 2 * e, 49 + e};
  std::array<int, bracket::kSlots + 1> winner{};
  double chance = 1;
  for (int b = 0; b < 7; ++b) {
    const bracket::Contenders c = bracket::ContendersOf(slots[b]);
    const int first = c.from_teams ? c.first : winner[c.first];
    const int second = c.from_teams ? c.second : winner[c.second];
    const double first_wins = std::ldexp(thresholds[first][second], -32);
    const bool second_won = (outcome >> b) & 1;
    chance *= second_won ? 1 - first_wins : first_wins;
    winner[slots[b]] = second_won ? second : first;
  }
  return chance;
}

// Over all 2^32 numbers, each outcome is drawn as often as its games'
// chances say. A column of numbers (the top seven bits) is one outcome up
// to its cut and another from there, so the cut is found by halving.
TEST(EighthTables, DrawEachOutcomeWithItsGamesChance) {
  const Pool pool = test_support::GeneratePool(
      {4, 0, test_support::PickStyle::kUniform, 7, {0, 1, 2, 4, 8, 16, 32}});
  const Field field(pool);
  constexpr uint32_t kColumn = uint32_t{1} << 25;
  for (double step : {31.0, 400.0}) {
    const Thresholds thresholds = SomeThresholds(step);
    const EighthTables tables(field, std::vector<uint64_t>(bracket::kSlots + 1, 0), &thresholds);
    for (int e = 0; e < EighthTables::kEighths; ++e) {
      std::array<double, EighthTables::kOutcomes> drawn{};
      for (uint32_t column = 0; column < EighthTables::kOutcomes; ++column) {
        const uint32_t base = column * kColumn;
        const int low = tables.Drawn(base, e);
        uint32_t from = 0, to = kColumn;  // the first number past `low`'s is in (from, to]
        while (to - from > 1) {
          const uint32_t middle = from + (to - from) / 2;
          (tables.Drawn(base + middle, e) == low ? from : to) = middle;
        }
        drawn[low] += std::ldexp(to, -32);
        if (to < kColumn) drawn[tables.Drawn(base + to, e)] += std::ldexp(kColumn - to, -32);
      }
      double total = 0;
      for (int outcome = 0; outcome < EighthTables::kOutcomes; ++outcome) {
        total += drawn[outcome];
        // Each column's cut is rounded to a 2^-32 of the whole.
        EXPECT_NEAR(drawn[outcome], ChanceOf(thresholds, e, outcome), 1e-7)
            << "step " << step << ", eighth " << e << ", outcome " << outcome;
        if (ChanceOf(thresholds, e, outcome) == 0) {
          EXPECT_EQ(drawn[outcome], 0) << "an outcome that cannot happen, " << outcome;
        }
      }
      EXPECT_EQ(total, 1.0);
    }
  }
}

// Ratings from 1100 to 1900.
GameModel SomeModel(uint64_t seed) {
  std::mt19937_64 random(seed);
  std::array<double, bracket::kTeams + 1> ratings{};
  for (int team = 1; team <= bracket::kTeams; ++team) {
    ratings[team] = 1100 + static_cast<double>(random() % 800);
  }
  return GameModel(ratings);
}

// With no results the draws look up the games before Round 4 by eighths of
// the bracket. Under the equal model these are the same draws, to the last
// figure, as played game by game, scenarios and the odd last draw included.
// Under ratings an eighth is drawn whole, so the draws differ, and the
// figures agree within their errors.
TEST(EighthTables, DrawAsGameByGame) {
  for (uint64_t seed : {3, 4}) {
    const Pool pool = test_support::GeneratePool(
        {15, 0, test_support::PickStyle::kRealistic, seed, {0, 1, 2, 4, 8, 16, 32}});
    const Field field(pool);
    for (bool rated : {false, true}) {
      SCOPED_TRACE((rated ? "ratings, seed " : "equal, seed ") + std::to_string(seed));
      const GameModel model = rated ? SomeModel(seed) : GameModel();
      const ScenarioFigures looked_up = SampleScenarios(field, model, 40'001, 2, true);
      const ScenarioFigures played = SampleScenarios(field, model, 40'001, 2, true, false);
      auto alike = [rated](const std::vector<Estimate>& a, const std::vector<Estimate>& b) {
        for (size_t k = 0; k < a.size(); ++k) {
          if (rated ? std::fabs(a[k].value - b[k].value) > 5 * std::hypot(a[k].error, b[k].error)
                    : a[k].value != b[k].value) {
            return ::testing::AssertionFailure()
                   << "member " << k << ": " << a[k].value << " and " << b[k].value;
          }
        }
        return ::testing::AssertionSuccess();
      };
      EXPECT_TRUE(alike(looked_up.win, played.win));
      ASSERT_EQ(looked_up.if_first.size(), 32u);
      for (size_t g = 0; g < looked_up.if_first.size(); ++g) {
        EXPECT_TRUE(alike(looked_up.if_first[g], played.if_first[g])) << g;
      }
      for (int team = 1; team <= bracket::kTeams; ++team) {
        // A long shot never drawn as champion has NaN, which no comparison
        // equals; one drawn a few times has no error to go by.
        if (played.if_champion[team].empty() || std::isnan(played.if_champion[team][0].value) ||
            (rated && played.champion[team] < 0.02)) {
          continue;
        }
        EXPECT_TRUE(alike(looked_up.if_champion[team], played.if_champion[team])) << team;
      }
    }
  }
}

}  // namespace
}  // namespace dribloto::standings
