/*
 * Runs the scenario analysis on generated pools at several stages of completion and compares its
 * figures with an oracle that walks the completions. One ratings map drives both sides: the
 * analysis gets it through ModelOf and the oracle gets it directly, and an empty map means the
 * equal model to the analysis. The checks also tie the figures to each other, since the scenarios
 * of one game, or of all possible champions, must average back to a member's win chance.
 */
#include "standings/scenarios.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "standings/analysis.h"
#include "standings/scenario_tally.h"
#include "support/pool_generator.h"
#include "support/scenario_oracle.h"

namespace dribloto::standings {
namespace {

using test_support::GeneratePool;
using test_support::PickStyle;
using test_support::Ratings;

// An absolute tolerance, for chances that the two sides may add up in different orders and so
// round differently.
constexpr double kClose = 1e-12;

// Ratings from 1100 to 1900, one per team name.
Ratings SomeRatings(const Pool& pool, uint64_t seed) {
  // The generator depends on the seed alone, so a seed shown in a failure's trace gives the same
  // ratings again.
  std::mt19937_64 random(seed);
  Ratings ratings;
  for (int team = 1; team <= bracket::kTeams; ++team) {
    ratings.emplace(pool.teams[team], 1100 + static_cast<double>(random() % 800));
  }
  return ratings;
}

GameModel ModelOf(const Pool& pool, const Ratings& ratings) {
  if (ratings.empty()) return GameModel();
  // Teams are numbered from 1, so entry 0 stays zero and only fills the place.
  std::array<double, bracket::kTeams + 1> by_team{};
  for (int team = 1; team <= bracket::kTeams; ++team) by_team[team] = ratings.at(pool.teams[team]);
  return GameModel(by_team);
}

Standings WithScenarios(const Pool& pool, const Ratings& ratings, int threads = 2) {
  return Analyze(pool, {.samples = 0, .threads = threads, .progress = {}},
                 {.model = ModelOf(pool, ratings), .scenarios = true, .history = false});
}

// Every figure against the walk over every completion, and the identities
// that tie the scenarios to the chances.
void ExpectMatchesEveryCompletion(const Pool& pool, const Ratings& ratings) {
  const Standings standings = WithScenarios(pool, ratings);
  const test_support::OracleFigures expected = test_support::WalkEveryCompletion(pool, ratings);
  EXPECT_TRUE(standings.exact);
  EXPECT_EQ(standings.model, ratings.empty() ? "equal" : "ratings");
  // The loops below index the analysis by the oracle's sizes, so a mismatch has to end the
  // function here.
  ASSERT_EQ(standings.next_games.size(), expected.next.size());
  for (size_t k = 0; k < standings.members.size(); ++k) {
    const MemberStanding& member = standings.members[k];
    EXPECT_NEAR(member.win_chance, expected.win[k], kClose) << member.name;
    ASSERT_EQ(member.rooting.size(), expected.next.size());
    for (size_t g = 0; g < expected.next.size(); ++g) {
      const test_support::OracleGame& game = expected.next[g];
      const Rooting& rooting = member.rooting[g];
      SCOPED_TRACE("slot " + std::to_string(game.slot) + ", " + member.name);
      EXPECT_EQ(rooting.slot, game.slot);
      // Both values are dereferenced next, so a missing one must stop the function first.
      ASSERT_TRUE(rooting.if_first.value && rooting.if_second.value);
      EXPECT_NEAR(*rooting.if_first.value, game.if_first[k], kClose);
      EXPECT_NEAR(*rooting.if_second.value, game.if_second[k], kClose);
      // The two outcomes of a game split all completions: with p = 0.6 and win chances of 0.5 and
      // 0.25 given each outcome, the member's chance must be 0.3 + 0.1 = 0.4.
      const double p = standings.next_games[g].chance_first;
      EXPECT_NEAR(p * *rooting.if_first.value + (1 - p) * *rooting.if_second.value,
                  member.win_chance, kClose);
    }
    double through_titles = 0;
    for (const TitleScenario& title : standings.title_scenarios) {
      // A missing value counts as -1, which no chance can be, so it pulls the sum down instead of
      // passing for a zero.
      through_titles += title.chance * title.win_chances[k].value.value_or(-1);
    }
    EXPECT_NEAR(through_titles, member.win_chance, kClose) << member.name;
  }
  for (size_t g = 0; g < expected.next.size(); ++g) {
    const NextGame& game = standings.next_games[g];
    EXPECT_EQ(game.slot, expected.next[g].slot);
    // The outer parentheses keep the macro from splitting its arguments at the commas inside the
    // type and the braces.
    EXPECT_EQ(game.teams, (std::array<int, 2>{expected.next[g].first, expected.next[g].second}));
    EXPECT_NEAR(game.chance_first, expected.next[g].chance_first, kClose);
  }
  ASSERT_EQ(standings.title_scenarios.size(), expected.titles.size());
  for (size_t t = 0; t < expected.titles.size(); ++t) {
    const TitleScenario& title = standings.title_scenarios[t];
    EXPECT_EQ(title.team, expected.titles[t].team);
    EXPECT_EQ(title.name, pool.teams[title.team]);
    EXPECT_NEAR(title.chance, expected.titles[t].chance, kClose);
    ASSERT_EQ(title.win_chances.size(), standings.members.size());
    for (size_t k = 0; k < standings.members.size(); ++k) {
      EXPECT_NEAR(title.win_chances[k].value.value_or(-1), expected.titles[t].win_chances[k],
                  kClose)
          << "team " << title.team << ", member " << k + 1;
    }
  }
}

TEST(Scenarios, AgreeWithEveryCompletionUnderBothModels) {
  const RoundWeights weightings[] = {
      {0, 1, 2, 4, 8, 16, 32}, {0, 1, 1, 1, 1, 1, 1}, {0, 3, 0, -2, 5, 0, -7}};
  uint64_t seed = 40;
  for (PickStyle style : {PickStyle::kRealistic, PickStyle::kUniform}) {
    for (const RoundWeights& weights : weightings) {
      // Fifteen members reach past the eighth lane of a row of sums; the smaller counts fit in its
      // first half.
      for (int members : {1, 2, 5, 15}) {
        // 16 and 15 games left by the halves, 11 and fewer one by one.
        for (int results : {47, 48, 52, 56, 60, 62, 63}) {
          // The seed moves on before each pool, so every combination gets its own, while both
          // models below share that pool.
          const Pool pool = GeneratePool({members, results, style, ++seed, weights});
          for (bool rated : {false, true}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + (rated ? ", ratings" : ", equal"));
            ExpectMatchesEveryCompletion(pool, rated ? SomeRatings(pool, seed) : Ratings{});
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace dribloto::standings
