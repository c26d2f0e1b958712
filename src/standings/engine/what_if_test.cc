// Games given winners on top of the results: every figure as if they had
// been played, whichever games they are and in whatever order.
#include "standings/engine/what_if.h"

#include <gtest/gtest.h>

#include <random>

#include "bracket/team_names.h"
#include "standings/engine/analysis.h"
#include "standings/engine/kernel.h"
#include "support/pool_generator.h"
#include "support/ratings.h"
#include "support/scenario_oracle.h"

namespace dribloto::standings {
namespace {

using test_support::GeneratePool;
using test_support::ModelOf;
using test_support::PickStyle;
using test_support::Ratings;

constexpr double kClose = 1e-12;

Ratings SomeRatings(const Pool& pool, uint64_t seed) {
  return test_support::RandomRatings(pool, seed, 1000, 1000);
}

// `count` games whose contenders are known, drawn at random among those
// still to play, each given to a random contender: later rounds too, once
// the games under them are given.
std::vector<WhatIf> SomeWhatIfs(const Pool& pool, int count, uint64_t seed) {
  std::mt19937_64 random(seed);
  std::array<int, bracket::kSlots + 1> winner =
      bracket::ResolveResults(pool.teams, pool.results).winner;
  std::vector<WhatIf> games;
  for (int n = 0; n < count; ++n) {
    std::vector<int> ready;
    for (int slot = 1; slot <= bracket::kSlots; ++slot) {
      const bracket::Contenders c = bracket::ContendersOf(slot);
      if (winner[slot] == 0 && (c.from_teams || (winner[c.first] && winner[c.second])))
        ready.push_back(slot);
    }
    if (ready.empty()) break;
    const int slot = ready[random() % ready.size()];
    const bracket::Contenders c = bracket::ContendersOf(slot);
    const int side = random() & 1 ? c.second : c.first;
    winner[slot] = c.from_teams ? side : winner[side];
    games.push_back({slot, winner[slot]});
  }
  std::shuffle(games.begin(), games.end(), random);  // the order given is no matter
  return games;
}

Standings AnalyzeAsIf(const Pool& pool, const Ratings& ratings, const std::vector<WhatIf>& games,
                      bool history = false, Kernel kernel = Kernel::kPortable) {
  return Analyze(pool, {.samples = 0, .threads = 2, .kernel = kernel, .progress = {}},
                 {.model = ModelOf(pool, ratings), .scenarios = true, .history = history}, games);
}

// The chances, the rooting guide and the title scenarios against the walk
// over every completion that gives the what-ifs their winners (`expected`).
void ExpectMatchesTheWalk(const Pool& pool, const Ratings& ratings,
                          const std::vector<WhatIf>& games,
                          const test_support::OracleFigures& expected, Kernel kernel) {
  SCOPED_TRACE(std::string("kernel ") + KernelName(kernel));
  const Standings standings = AnalyzeAsIf(pool, ratings, games, false, kernel);
  EXPECT_TRUE(standings.exact);
  EXPECT_EQ(standings.games_played, pool.results.played() + static_cast<int>(games.size()));
  ASSERT_EQ(standings.next_games.size(), expected.next.size());
  for (size_t g = 0; g < expected.next.size(); ++g) {
    EXPECT_EQ(standings.next_games[g].slot, expected.next[g].slot);
    EXPECT_EQ(standings.next_games[g].teams[0], expected.next[g].first);
  }
  for (size_t k = 0; k < standings.members.size(); ++k) {
    const MemberStanding& member = standings.members[k];
    SCOPED_TRACE(member.name);
    EXPECT_NEAR(member.win_chance, expected.win[k], kClose);
    EXPECT_EQ(member.can_win, expected.win[k] > 0);
    for (size_t g = 0; g < expected.next.size(); ++g) {
      EXPECT_NEAR(member.rooting[g].if_first.value.value_or(-1), expected.next[g].if_first[k],
                  kClose);
      EXPECT_NEAR(member.rooting[g].if_second.value.value_or(-1), expected.next[g].if_second[k],
                  kClose);
    }
  }
  ASSERT_EQ(standings.title_scenarios.size(), expected.titles.size());
  for (size_t t = 0; t < expected.titles.size(); ++t) {
    EXPECT_EQ(standings.title_scenarios[t].team, expected.titles[t].team);
    EXPECT_NEAR(standings.title_scenarios[t].chance, expected.titles[t].chance, kClose);
  }
  // The chances alone take other counts (the halves, the search).
  const Standings plain =
      Analyze(pool, {.samples = 0, .threads = 2, .kernel = kernel, .progress = {}},
              {.model = ModelOf(pool, ratings), .scenarios = false}, games);
  for (size_t k = 0; k < plain.members.size(); ++k) {
    EXPECT_NEAR(plain.members[k].win_chance, expected.win[k], kClose) << "member " << k + 1;
  }
}

// The same on every kernel this build and processor run.
void ExpectMatchesTheWalk(const Pool& pool, const Ratings& ratings,
                          const std::vector<WhatIf>& games) {
  test_support::FixedGames fixed;
  for (const WhatIf& game : games) fixed[game.slot] = game.team;
  const test_support::OracleFigures expected =
      test_support::WalkEveryCompletion(pool, ratings, fixed);
  for (Kernel kernel : KernelsHere()) ExpectMatchesTheWalk(pool, ratings, games, expected, kernel);
}

TEST(WhatIf, AgreesWithEveryCompletionThatPlaysThemSoUnderBothModels) {
  uint64_t seed = 700;
  for (const RoundWeights& weights :
       {RoundWeights{0, 1, 2, 4, 8, 16, 32}, RoundWeights{0, 3, 0, -2, 5, 0, -7}}) {
    for (int members : {1, 4, 15}) {
      // Few games fixed on late states, and many on Round 1's state, so
      // that later rounds are given while games under other ones are open.
      for (auto [results, count] : {std::pair{48, 1}, {48, 4}, {52, 6}, {56, 3}, {32, 15}}) {
        const Pool pool = GeneratePool({members, results, PickStyle::kUniform, ++seed, weights});
        const std::vector<WhatIf> games = SomeWhatIfs(pool, count, seed);
        for (bool rated : {false, true}) {
          SCOPED_TRACE("seed " + std::to_string(seed) + (rated ? ", ratings" : ", equal"));
          ExpectMatchesTheWalk(pool, rated ? SomeRatings(pool, seed) : Ratings{}, games);
        }
      }
    }
  }
}

// A semi-final given, its half of the bracket all played while the other
// half is open: a state that results on file never make.
TEST(WhatIf, AHalfOfTheBracketGivenWholeAgreesWithEveryCompletion) {
  uint64_t seed = 800;
  for (int semi : {61, 62}) {
    for (int results : {32, 48}) {
      const Pool pool = GeneratePool({15, results, PickStyle::kUniform, ++seed});
      std::array<int, bracket::kSlots + 1> winner =
          bracket::ResolveResults(pool.teams, pool.results).winner;
      std::vector<WhatIf> games;
      for (int slot = 1; slot <= semi; ++slot) {
        const bracket::Contenders c = bracket::ContendersOf(slot);
        const bool under = slot == semi || (slot >= 33 && slot <= 60 &&
                                            (semi == 61) == (bracket::RegionOf(slot) <= 2));
        if (winner[slot] != 0 || !under) continue;
        winner[slot] = c.from_teams ? c.second : winner[c.second];
        games.push_back({slot, winner[slot]});
      }
      for (bool rated : {false, true}) {
        SCOPED_TRACE("semi " + std::to_string(semi) + ", after " + std::to_string(results) +
                     (rated ? ", ratings" : ", equal"));
        ExpectMatchesTheWalk(pool, rated ? SomeRatings(pool, seed) : Ratings{}, games);
      }
    }
  }
}

// Before Round 1 is on file, what-ifs can leave 31 games open with 30 of
// them in one half, which the counts do not take: drawn, as beyond 31.
TEST(WhatIf, AHalfWithMoreThanRoundOneLeavesIsDrawn) {
  const Pool pool = GeneratePool({15, 0, PickStyle::kUniform, 5});
  std::array<int, bracket::kSlots + 1> winner{};
  std::vector<WhatIf> games;
  for (int slot = 1; slot <= 61; ++slot) {
    const bracket::Contenders c = bracket::ContendersOf(slot);
    const bool left_half = slot <= 16 || (slot >= 33 && slot <= 40) || (slot >= 49 && slot <= 52) ||
                           slot == 57 || slot == 58 || slot == 61;
    if (!left_half && slot != 17) continue;
    winner[slot] = c.from_teams ? c.first : winner[c.first];
    games.push_back({slot, winner[slot]});
  }
  for (bool scenarios : {false, true}) {
    const Standings standings =
        Analyze(pool, {.samples = 0, .threads = 2, .progress = {}},
                {.model = GameModel(), .scenarios = scenarios, .history = true}, games);
    EXPECT_EQ(standings.games_left, 31);
    EXPECT_FALSE(standings.exact);
    double total = 0;
    for (const MemberStanding& member : standings.members) total += member.win_chance;
    EXPECT_NEAR(total, 1, 1e-9);
  }
}

// The pool with the what-ifs' winners on file instead, as the next results lines.
Pool Entered(Pool pool, const std::vector<WhatIf>& games) {
  for (const WhatIf& game : games) pool.results.lines.push_back(pool.teams[game.team]);
  return pool;
}

void ExpectSameStandings(const Standings& as_if, const Standings& entered) {
  EXPECT_EQ(as_if.games_played, entered.games_played);
  EXPECT_EQ(as_if.exact, entered.exact);
  EXPECT_EQ(as_if.winners, entered.winners);
  EXPECT_EQ(as_if.possible, entered.possible);
  ASSERT_EQ(as_if.members.size(), entered.members.size());
  for (size_t k = 0; k < as_if.members.size(); ++k) {
    const MemberStanding &a = as_if.members[k], &b = entered.members[k];
    SCOPED_TRACE(a.name);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.rank, b.rank);
    EXPECT_EQ(a.correct, b.correct);
    EXPECT_EQ(a.max_possible, b.max_possible);
    EXPECT_EQ(a.champion_alive, b.champion_alive);
    EXPECT_EQ(a.path, b.path);
    EXPECT_NEAR(a.win_chance, b.win_chance, kClose);
    EXPECT_EQ(a.movement, b.movement);
  }
  ASSERT_EQ(as_if.history.size(), entered.history.size());
  for (size_t p = 0; p < as_if.history.size(); ++p) {
    EXPECT_EQ(as_if.history[p].games_played, entered.history[p].games_played);
    for (size_t k = 0; k < as_if.members.size(); ++k) {
      EXPECT_NEAR(as_if.history[p].members[k].win_chance, entered.history[p].members[k].win_chance,
                  kClose);
    }
  }
}

// What-ifs for the next games in slot order are results not yet on file:
// the standings are those of the pool with them entered, scores, bounds,
// paths, the history of the rounds they complete and the exact count of a
// state that is only exact with them.
TEST(WhatIf, TheNextGamesAsIfAreTheResultsEntered) {
  uint64_t seed = 900;
  for (auto [results, count] : {std::pair{48, 3}, {32, 17}, {0, 32}, {56, 7}}) {
    const Pool pool = GeneratePool({6, results, PickStyle::kRealistic, ++seed});
    std::mt19937_64 random(seed);
    std::vector<WhatIf> games;
    std::array<int, bracket::kSlots + 1> winner =
        bracket::ResolveResults(pool.teams, pool.results).winner;
    for (int slot = results + 1; slot <= results + count; ++slot) {
      const bracket::Contenders c = bracket::ContendersOf(slot);
      const int side = random() & 1 ? c.second : c.first;
      winner[slot] = c.from_teams ? side : winner[side];
      games.push_back({slot, winner[slot]});
    }
    for (bool rated : {false, true}) {
      SCOPED_TRACE("after " + std::to_string(results) + (rated ? ", ratings" : ", equal"));
      const Ratings ratings = rated ? SomeRatings(pool, seed) : Ratings{};
      const Standings as_if = AnalyzeAsIf(pool, ratings, games, true);
      EXPECT_EQ(as_if.what_if.size(), games.size());
      ExpectSameStandings(as_if, AnalyzeAsIf(Entered(pool, games), ratings, {}, true));
    }
  }
}

// Drawn completions keep the what-ifs' winners too: the sampled chances of
// a state given by what-ifs stay near its exact ones, under both models.
TEST(WhatIf, SampledChancesKeepTheirWinners) {
  const Pool pool = GeneratePool({5, 0, PickStyle::kRealistic, 77});
  const std::vector<WhatIf> games = SomeWhatIfs(pool, 40, 77);
  for (bool rated : {false, true}) {
    const GameModel model = ModelOf(pool, rated ? SomeRatings(pool, 77) : Ratings{});
    const AnalysisScope scope{.model = model, .scenarios = false, .history = false};
    const Standings exact =
        Analyze(pool, {.samples = 0, .threads = 2, .progress = {}}, scope, games);
    const Standings drawn =
        Analyze(pool, {.samples = 200'000, .threads = 2, .progress = {}}, scope, games);
    ASSERT_TRUE(exact.exact);
    ASSERT_FALSE(drawn.exact);
    for (size_t k = 0; k < exact.members.size(); ++k) {
      EXPECT_NEAR(drawn.members[k].win_chance, exact.members[k].win_chance,
                  5 * drawn.members[k].win_chance_error + 1e-9)
          << (rated ? "ratings, " : "equal, ") << "member " << k + 1;
    }
  }
}

}  // namespace
}  // namespace dribloto::standings
