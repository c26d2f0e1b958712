/*
 * Tests the chances, rooting figures, title scenarios, history and pick statuses that Analyze
 * gives for generated pools. Small states go through WithScenarios and are held against an oracle
 * that walks every completion; larger ones compare two ways of counting, or drawn figures with
 * exact ones. The helpers carry a pool and its ratings from the generator to both sides, so the
 * two must be given the same ratings and weights. An empty Ratings stands for the equal model
 * throughout. Seeds are fixed, which makes a failure repeatable.
 */
#include "standings/engine/scenarios.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "standings/engine/analysis.h"
#include "standings/engine/kernel.h"
#include "standings/engine/scenario_tally.h"
#include "support/pool_generator.h"
#include "support/ratings.h"
#include "support/scenario_oracle.h"

namespace dribloto::standings {
namespace {

using test_support::GeneratePool;
using test_support::ModelOf;
using test_support::PickStyle;
using test_support::Ratings;

// An absolute tolerance on chances between 0 and 1, wide enough for sums of doubles taken in
// different orders but far below any sampling error.
constexpr double kClose = 1e-12;

// Ratings from 1100 to 1899, one per team name.
Ratings SomeRatings(const Pool& pool, uint64_t seed) {
  return test_support::RandomRatings(pool, seed, 1100, 800);
}

// With samples at 0 Analyze counts exactly where it can; a state it cannot count is drawn with
// kDefaultSamples instead, as ScoresBeyondSixteenBitsWithManyGamesLeft checks. Callers that need
// exact figures therefore have to look at the exact flags.
Standings WithScenarios(const Pool& pool, const Ratings& ratings, int threads = 2,
                        Kernel kernel = Kernel::kPortable) {
  return Analyze(pool, {.samples = 0, .threads = threads, .kernel = kernel, .progress = {}},
                 {.model = ModelOf(pool, ratings), .scenarios = true, .history = false});
}

// Every figure against the walk over every completion, and the identities
// that tie the scenarios to the chances.
void ExpectMatches(const Pool& pool, const Standings& standings,
                   const test_support::OracleFigures& expected, bool rated) {
  EXPECT_TRUE(standings.exact);
  EXPECT_EQ(standings.model, rated ? "ratings" : "equal");
  // The sizes are asserted before the loops index both lists side by side. A failed ASSERT returns
  // from this helper only, so the calling test carries on with its next case.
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
      ASSERT_TRUE(rooting.if_first.value && rooting.if_second.value);
      EXPECT_NEAR(*rooting.if_first.value, game.if_first[k], kClose);
      EXPECT_NEAR(*rooting.if_second.value, game.if_second[k], kClose);
      const double p = standings.next_games[g].chance_first;
      // The two outcomes of a game split all completions, so the conditional chances weighted by
      // the game's own chance must give back the member's chance. With p = 0.25, 0.8 if the first
      // team wins and 0.4 if the second does: 0.2 + 0.3 = 0.5.
      EXPECT_NEAR(p * *rooting.if_first.value + (1 - p) * *rooting.if_second.value,
                  member.win_chance, kClose);
    }
    double through_titles = 0;
    for (const TitleScenario& title : standings.title_scenarios) {
      // Exactly one team wins the title, so these products add up to the member's chance: titles
      // of 0.6 and 0.4 with win chances 0.5 and 0.25 give 0.3 + 0.1 = 0.4. A missing chance counts
      // as -1, which pulls the sum down instead of passing unnoticed as a zero.
      through_titles += title.chance * title.win_chances[k].value.value_or(-1);
    }
    EXPECT_NEAR(through_titles, member.win_chance, kClose) << member.name;
  }
  for (size_t g = 0; g < expected.next.size(); ++g) {
    const NextGame& game = standings.next_games[g];
    EXPECT_EQ(game.slot, expected.next[g].slot);
    // The order of the two teams matters as well as the pair, because chance_first and if_first
    // refer to the first of them.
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

// The same by every kernel this build and processor run.
void ExpectMatchesEveryCompletion(const Pool& pool, const Ratings& ratings) {
  // The walk is done once and shared by all kernels, since its figures depend only on the pool and
  // the ratings.
  const test_support::OracleFigures expected = test_support::WalkEveryCompletion(pool, ratings);
  for (Kernel kernel : KernelsHere()) {
    SCOPED_TRACE(std::string("kernel ") + KernelName(kernel));
    ExpectMatches(pool, WithScenarios(pool, ratings, 2, kernel), expected, !ratings.empty());
  }
}

TEST(Scenarios, AgreeWithEveryCompletionUnderBothModels) {
  // Entry 0 is filler, as rounds count from 1. The third set has zero and negative weights, so a
  // correct pick may add nothing or even lower a score, which a count that assumes rising scores
  // would get wrong.
  const RoundWeights weightings[] = {
      {0, 1, 2, 4, 8, 16, 32}, {0, 1, 1, 1, 1, 1, 1}, {0, 3, 0, -2, 5, 0, -7}};
  uint64_t seed = 40;
  for (PickStyle style : {PickStyle::kRealistic, PickStyle::kUniform}) {
    for (const RoundWeights& weights : weightings) {
      for (int members : {1, 2, 5, 15}) {
        // 16 and 15 games left by the halves, 11 and fewer one by one.
        for (int results : {47, 48, 52, 56, 60, 62, 63}) {
          // Each pool takes the next seed: 2 styles, 3 weightings, 4 sizes and 7 result counts
          // make 168 pools, seeds 41 to 208. Adding a value to any of these loops shifts the seeds
          // of the pools after it.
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

namespace dribloto::standings {
namespace {

// Both models on every kernel this build and processor run.
std::vector<std::pair<bool, Kernel>> Cases() {
  std::vector<std::pair<bool, Kernel>> cases;
  for (bool rated : {false, true}) {
    for (Kernel kernel : KernelsHere()) cases.emplace_back(rated, kernel);
  }
  return cases;
}

// The meeting of the halves against the count one by one, on states too
// big for the walk on texts, by each kernel.
TEST(Scenarios, HalvesAgreeWithTheCountOneByOne) {
  uint64_t seed = 300;
  for (const RoundWeights& weights :
       {RoundWeights{0, 1, 2, 4, 8, 16, 32}, RoundWeights{0, 1, 1, 1, 1, 1, 1}}) {
    // These leave 21 and 19 games, or 2,097,152 and 524,288 completions.
    for (int results : {42, 44}) {
      const Pool pool = GeneratePool({15, results, PickStyle::kUniform, ++seed, weights});
      for (auto [rated, kernel] : Cases()) {
        const Field field(pool);
        const GameModel model = ModelOf(pool, rated ? SomeRatings(pool, seed) : Ratings{});
        // One list of next games serves all three counts, so that index g means the same game in
        // each tally.
        const std::vector<NextGameSlot> next = NextGames(field, model);
        ScenarioTally by_halves(next.size()), one_by_one(next.size());
        double whole = 0;
        const bool met = CountScenariosByHalves(field, PointBounds(field), model, next,
                                                {3, kernel, true, {}}, by_halves, whole);
        // The same count without the scenarios (as the history's points run
        // it), which leaves out the inner sums.
        ScenarioTally wins_only(next.size());
        // This run writes to the same whole as the run before it, so the comparison below looks at
        // the value left by this one.
        const bool met_alone = CountScenariosByHalves(field, PointBounds(field), model, next,
                                                      {3, kernel, false, {}}, wins_only, whole);
        ASSERT_TRUE(met);
        ASSERT_TRUE(met_alone);
        // The call also fills one_by_one, so it has to come before the loops that read that tally.
        // The totals must be equal to the last bit, even under ratings.
        EXPECT_EQ(whole, CountScenariosOneByOne(field, model, next, one_by_one));
        SCOPED_TRACE("seed " + std::to_string(seed) + (rated ? ", ratings" : ", equal") +
                     ", kernel " + KernelName(kernel));
        // Under ratings the sums are of doubles in another order.
        const double slack = rated ? 1e-12 * whole : 0;
        auto expect_near = [&](Total a, Total b) {
          // The subtraction is done in Total and only its result converted, so neither operand is
          // rounded to double first.
          EXPECT_LE(std::fabs(static_cast<double>(a - b)), slack);
        };
        for (int k = 0; k < field.members(); ++k) {
          expect_near(by_halves.win[k], one_by_one.win[k]);
          expect_near(wins_only.win[k], one_by_one.win[k]);
          for (size_t g = 0; g < next.size(); ++g) {
            expect_near(by_halves.first[g][k], one_by_one.first[g][k]);
          }
          for (int team = 1; team <= bracket::kTeams; ++team) {
            expect_near(by_halves.champion[team][k], one_by_one.champion[team][k]);
          }
        }
      }
    }
  }
}

// The comparisons are for equal bits, not closeness. Under ratings the counts add doubles, and
// such sums depend on their order: (0.1 + 0.2) + 0.3 differs from 0.1 + (0.2 + 0.3) in the last
// digit. The partial sums must therefore be formed and joined the same way for 1 thread as for 7.
TEST(Scenarios, ExactFiguresDoNotDependOnTheThreads) {
  const Pool pool = GeneratePool({15, 44, PickStyle::kRealistic, 8, {0, 1, 1, 1, 1, 1, 1}});
  const Ratings ratings = SomeRatings(pool, 8);
  const Standings one = WithScenarios(pool, ratings, 1);
  const Standings many = WithScenarios(pool, ratings, 7);
  for (size_t k = 0; k < one.members.size(); ++k) {
    EXPECT_EQ(one.members[k].win_chance, many.members[k].win_chance);
    for (size_t g = 0; g < one.next_games.size(); ++g) {
      EXPECT_EQ(one.members[k].rooting[g].if_first.value,
                many.members[k].rooting[g].if_first.value);
    }
  }
  for (size_t t = 0; t < one.title_scenarios.size(); ++t) {
    for (size_t k = 0; k < one.members.size(); ++k) {
      EXPECT_EQ(one.title_scenarios[t].win_chances[k].value,
                many.title_scenarios[t].win_chances[k].value);
    }
  }
}

// A chance far enough from 0 and 1 that draws of it all but surely vary.
bool Uncertain(const Chance& chance) {
  // A chance with no value is not uncertain, and testing for it first guards the dereferences.
  return chance.value && *chance.value > 0.01 && *chance.value < 0.99;
}

// Drawn completions: near the exact figures by their standard errors, the
// same whatever the threads, and the outcome that never came up unknown.
TEST(Scenarios, SampledFiguresStayNearTheExactOnes) {
  const Pool pool = GeneratePool({6, 48, PickStyle::kRealistic, 12, {0, 1, 2, 4, 8, 16, 32}});
  for (bool rated : {false, true}) {
    const Ratings ratings = rated ? SomeRatings(pool, 12) : Ratings{};
    const GameModel model = ModelOf(pool, ratings);
    const AnalysisScope scope{.model = model, .scenarios = true, .history = false};
    const Standings exact = WithScenarios(pool, ratings);
    // A positive sample count makes Analyze draw even though this state, with 15 games left, can
    // be counted exactly. That is what lets one pool supply both sides of the comparison.
    const Standings drawn =
        Analyze(pool, {.samples = 300'000, .threads = 3, .progress = {}}, scope);
    const Standings again =
        Analyze(pool, {.samples = 300'000, .threads = 1, .progress = {}}, scope);
    EXPECT_FALSE(drawn.exact);
    ASSERT_EQ(drawn.next_games.size(), exact.next_games.size());
    auto expect_near = [](const Chance& sampled, const Chance& counted) {
      ASSERT_TRUE(sampled.value && counted.value);
      // An error of zero would shrink the tolerance below to 1e-9, so it is ruled out first. For a
      // plain yes-or-no chance of 0.5 over 300,000 draws the standard error is about 0.0009, which
      // allows a gap of about 0.0046.
      EXPECT_GT(sampled.error, 0);
      EXPECT_NEAR(*sampled.value, *counted.value, 5 * sampled.error + 1e-9);
    };
    for (size_t k = 0; k < exact.members.size(); ++k) {
      for (size_t g = 0; g < exact.next_games.size(); ++g) {
        const Rooting& counted = exact.members[k].rooting[g];
        const Rooting& sampled = drawn.members[k].rooting[g];
        // The exact figure decides whether to compare, so the choice of cases does not depend on
        // the luck of the draws.
        if (Uncertain(counted.if_first)) expect_near(sampled.if_first, counted.if_first);
        if (Uncertain(counted.if_second)) expect_near(sampled.if_second, counted.if_second);
        // Compared even where the chance is nearly certain; two unknown values count as equal.
        EXPECT_EQ(sampled.if_first.value, again.members[k].rooting[g].if_first.value);
      }
    }
    for (size_t t = 0; t < exact.title_scenarios.size(); ++t) {
      // EXPECT_DOUBLE_EQ allows only a few units in the last place, far less than sampling error,
      // so the title chances must be worked out from the model and not estimated from the draws.
      EXPECT_DOUBLE_EQ(drawn.title_scenarios[t].chance, exact.title_scenarios[t].chance);
      for (size_t k = 0; k < exact.members.size(); ++k) {
        const Chance& counted = exact.title_scenarios[t].win_chances[k];
        const Chance& sampled = drawn.title_scenarios[t].win_chances[k];
        // A long shot is drawn as champion too seldom for a fair test.
        if (exact.title_scenarios[t].chance > 0.05 && Uncertain(counted)) {
          // A title chance just above 0.05 still leaves about 15,000 of the 300,000 draws to
          // estimate from.
          expect_near(sampled, counted);
        }
      }
    }
  }
  // A champion no draw of 10 gives has no chance given it.
  const Standings few = Analyze(pool, {.samples = 10, .threads = 1, .progress = {}},
                                {.model = GameModel(), .scenarios = true, .history = false});
  int unknown = 0;
  // After 48 games 16 teams are still in, and ten draws can name at most ten champions.
  for (const TitleScenario& title : few.title_scenarios) unknown += !title.win_chances[0].value;
  EXPECT_GT(unknown, 0);
}

// The draws are those of the fixed seed, whatever way the sampler walks
// them (two at a time, or one for the last of an odd number): each
// member's share units from nine draws, as the sampler has always drawn
// them.
TEST(Scenarios, DrawsFollowTheFixedSeed) {
  const Pool pool = GeneratePool({15, 32, PickStyle::kRealistic, 4, {0, 1, 2, 4, 8, 16, 32}});
  // The first row is for the equal model and the second for ratings, picked by using the bool as
  // an index. Each row adds up to 3,243,240. Any change to the seed, the generator or the order in
  // which games are drawn changes these numbers.
  const std::vector<int64_t> expected[2] = {
      {720720, 0, 0, 0, 0, 0, 0, 360360, 360360, 360360, 540540, 360360, 0, 0, 540540},
      {360360, 0, 360360, 0, 0, 720720, 0, 0, 0, 1081080, 360360, 360360, 0, 0, 0}};
  for (bool rated : {false, true}) {
    const GameModel model = ModelOf(pool, rated ? SomeRatings(pool, 4) : Ratings{});
    const Standings drawn = Analyze(pool, {.samples = 9, .threads = 1, .progress = {}},
                                    {.model = model, .scenarios = false, .history = false});
    std::vector<int64_t> units;
    for (const MemberStanding& member : drawn.members) {
      // Multiplying by the nine draws and the share unit undoes the averaging, and rounding
      // removes the floating-point residue so that whole numbers are compared.
      units.push_back(std::llround(member.win_chance * 9 * static_cast<double>(kShareUnit)));
    }
    EXPECT_EQ(units, expected[rated]) << (rated ? "ratings" : "equal");
  }
}

TEST(Scenarios, HistoryAndMovementAgreeWithEveryCompletion) {
  uint64_t seed = 500;
  for (int results : {52, 56, 60, 62, 63}) {
    for (bool rated : {false, true}) {
      const Pool pool =
          GeneratePool({4, results, PickStyle::kUniform, ++seed, {0, 1, 2, 3, 4, 5, 6}});
      const Ratings ratings = rated ? SomeRatings(pool, seed) : Ratings{};
      const Standings standings =
          Analyze(pool, {.samples = 0, .threads = 2, .progress = {}},
                  {.model = ModelOf(pool, ratings), .scenarios = false, .history = true});
      const std::vector<test_support::OracleHistory> expected =
          test_support::WalkHistory(pool, ratings, 16);
      SCOPED_TRACE(std::to_string(results) + " results, seed " + std::to_string(seed));
      ASSERT_EQ(standings.history.size(), expected.size());
      for (size_t h = 0; h < expected.size(); ++h) {
        const HistoryPoint& point = standings.history[h];
        EXPECT_EQ(point.games_played, expected[h].games_played);
        // With 32 games played, 31 are left, and from there on a point has to be counted exactly;
        // earlier points have to be drawn.
        EXPECT_EQ(point.exact, point.games_played >= 32);
        for (size_t k = 0; k < pool.members.size(); ++k) {
          EXPECT_EQ(point.members[k].number, static_cast<int>(k + 1));
          EXPECT_EQ(point.members[k].score, expected[h].score[k]);
          EXPECT_EQ(point.members[k].rank, expected[h].rank[k]);
          // The oracle may give no chances for a point; its games played, scores and ranks are
          // still compared.
          if (expected[h].win) {
            EXPECT_NEAR(point.members[k].win_chance, (*expected[h].win)[k], kClose);
          }
        }
      }
      const std::vector<int> movement = test_support::Movement(pool);
      for (size_t k = 0; k < pool.members.size(); ++k) {
        EXPECT_EQ(standings.members[k].movement, movement[k]);
      }
    }
  }
  // With no results there is no earlier state to move from: the history is empty and the movement
  // unset, which is distinct from a movement of 0.
  const Standings before = Analyze(GeneratePool({3, 0, PickStyle::kUniform, 1}),
                                   {.samples = 1000, .threads = 1, .progress = {}},
                                   {.model = GameModel(), .scenarios = false, .history = true});
  EXPECT_TRUE(before.history.empty());
  EXPECT_FALSE(before.members[0].movement.has_value());
}

}  // namespace
}  // namespace dribloto::standings

namespace dribloto::standings {
namespace {

// Every pick of every member: correct or wrong when played, still possible
// or already impossible when not, as the results on file tell it.
TEST(PickStatus, AsTheResultsTellIt) {
  const Pool pool = GeneratePool({5, 40, PickStyle::kUniform, 77, {0, 1, 1, 1, 1, 1, 1}});
  const Standings standings = Analyze(pool);
  // Indexed by the value of PickStatus, so its values must lie within 0 to 3.
  int seen[4] = {};
  for (const MemberStanding& member : standings.members) {
    for (int slot = 1; slot <= bracket::kSlots; ++slot) {
      const std::string& pick = pool.members[member.number - 1].picks[slot];
      PickStatus expected;
      // The 40 here and in the path check below is the number of results given to GeneratePool;
      // all three must change together.
      if (slot <= 40) {
        expected = pick == pool.results.Winner(slot) ? PickStatus::kCorrect : PickStatus::kWrong;
      } else {
        // Possible while the team has lost no game on file and the path
        // from its first game to this one is open.
        expected = PickStatus::kImpossible;
        for (int team = 1; team <= bracket::kTeams; ++team) {
          if (pool.teams[team] != pick) continue;
          bool open = true;
          // The path lists a team's games in rising slot order, so the walk stops at the slot in
          // question. For a team with path 1, 33, 49 and a pick in slot 49, the winners of 1 and
          // 33 are checked. Games past 40 are unplayed and cannot close the path.
          for (int s : bracket::PathOf(team)) {
            if (s >= slot) break;
            if (s <= 40 && pool.results.Winner(s) != pick) open = false;
          }
          // Rounds count from 1 and the path from 0, so a slot in round 3 is compared with entry
          // 2. A team whose path misses the slot can never win it, however well it has done.
          const bool under = bracket::PathOf(team)[bracket::RoundOf(slot) - 1] == slot;
          if (open && under) expected = PickStatus::kPossible;
        }
      }
      EXPECT_EQ(PickStatusOf(standings, member, slot), expected) << member.name << " " << slot;
      ++seen[static_cast<int>(expected)];
    }
  }
  // Each status must have come up at least once, or the comparison above would say nothing about
  // it.
  for (int count : seen) EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace dribloto::standings

namespace dribloto::standings {
namespace {

// Scores too large for the halves' lanes with too many games left to count
// one by one: the chances are still counted exactly (by the search), the
// scenarios drawn; under ratings everything is drawn.
TEST(Scenarios, ScoresBeyondSixteenBitsWithManyGamesLeft) {
  // Three correct picks are worth at least 90,000, more than 16 bits hold, and 39 results leave 24
  // games.
  const Pool pool =
      GeneratePool({4, 39, PickStyle::kUniform, 5, {0, 30000, 30001, 30002, 30003, 30004, 30005}});
  const Standings plain = Analyze(pool);
  const Standings equal = WithScenarios(pool, {});
  EXPECT_TRUE(equal.exact);
  EXPECT_FALSE(equal.scenarios_exact);
  EXPECT_EQ(equal.scenario_samples, kDefaultSamples);
  for (size_t k = 0; k < pool.members.size(); ++k) {
    // Asking for scenarios must not alter the chances: both runs have to give identical doubles.
    EXPECT_EQ(equal.members[k].win_chance, plain.members[k].win_chance);
    for (const Rooting& rooting : equal.members[k].rooting) {
      ASSERT_TRUE(rooting.if_first.value.has_value());
      // A figure of exactly 0 or 1 may come from draws that all agreed, so no positive error is
      // asked of it.
      if (*rooting.if_first.value > 0 && *rooting.if_first.value < 1) {
        EXPECT_GT(rooting.if_first.error, 0);
      }
    }
  }
  const Standings rated = WithScenarios(pool, SomeRatings(pool, 5));
  EXPECT_FALSE(rated.exact);
  EXPECT_FALSE(rated.scenarios_exact);
  EXPECT_EQ(rated.samples, kDefaultSamples);
  // The same state with the generator's default weights is counted exactly, which shows that the
  // size of the scores, not the number of games left, forces the drawing above.
  EXPECT_TRUE(WithScenarios(GeneratePool({4, 39, PickStyle::kUniform, 5}), {}).scenarios_exact);
}

}  // namespace
}  // namespace dribloto::standings
