#include "standings/module/state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/pool_generator.h"

namespace dribloto::standings {
namespace {

using test_support::GeneratePool;
using test_support::PickStyle;

Ratings SomeRatings() {
  Ratings ratings{};
  for (int team = 1; team <= bracket::kTeams; ++team) ratings[team] = 1500 + 37 * (team % 11);
  return ratings;
}

// What the module counts from the page's state is what the program counts
// from the pool folder: every figure of the table, under both models, at
// each stage, with names the teams share and picks that name no team.
TEST(WhatIfState, RecountsWhatThePoolItselfGives) {
  for (const int results : {32, 48, 56}) {
    for (const bool rated : {false, true}) {
      TeamList teams;
      for (int team = 1; team <= bracket::kTeams; ++team)
        teams[team] = "Team " + std::to_string(team);
      teams[7] = teams[40];  // two teams of one name
      Pool pool = GeneratePool({.members = 6,
                                .results = results,
                                .style = PickStyle::kUniform,
                                .seed = static_cast<uint64_t>(results)},
                               teams);
      pool.members[1].picks[60] = "nobody";
      const AnalysisScope scope{.model = rated ? GameModel(SomeRatings()) : GameModel()};
      const Standings standings =
          Analyze(pool, {.samples = 0, .threads = 1, .progress = {}}, scope);
      const std::optional<std::vector<double>> figures =
          Recount(StateOf(standings), SomeRatings(), {});
      ASSERT_TRUE(figures) << results;
      ASSERT_EQ(figures->size(), kFiguresHead + standings.members.size() * kFiguresPerMember);
      EXPECT_EQ((*figures)[kFiguresGamesLeft], standings.games_left);
      for (const MemberStanding& m : standings.members) {
        const double* f = figures->data() + kFiguresHead + (m.number - 1) * kFiguresPerMember;
        const std::vector<double> got(f, f + kFiguresPerMember);
        const std::vector<double> want = {
            double(m.score),       double(m.rank), double(m.behind),  double(m.max_possible),
            m.can_win ? 1.0 : 0.0, m.win_chance,   m.win_chance_error};
        EXPECT_EQ(got, want) << "results " << results << " rated " << rated << " member "
                             << m.number;
      }
    }
  }
}

// The page's choices reach the engine as the command line's what-ifs do,
// games that are not the next ones among them.
TEST(WhatIfState, CountsTheChosenWinnersAsTheCommandLinesWhatIfs) {
  const Pool pool = GeneratePool({.members = 5, .results = 32, .style = PickStyle::kUniform});
  const Standings before = Analyze(pool, {.samples = 0, .threads = 1, .progress = {}});
  std::vector<int32_t> state = StateOf(before);
  // Game 39, game 40 and then game 52, which their winners play.
  const int first39 = before.winners[13], first40 = before.winners[16];
  const std::vector<WhatIf> what_if = {{39, first39}, {40, first40}, {52, first40}};
  for (const WhatIf& game : what_if) state[kStateWinners + game.slot - 1] = game.team;
  const Standings after = Analyze(pool, {.samples = 0, .threads = 1, .progress = {}}, {}, what_if);
  const std::optional<std::vector<double>> figures = Recount(state, {}, {});
  ASSERT_TRUE(figures);
  EXPECT_EQ((*figures)[kFiguresGamesLeft], 28);
  for (const MemberStanding& m : after.members) {
    const double* f = figures->data() + kFiguresHead + (m.number - 1) * kFiguresPerMember;
    EXPECT_EQ(f[0], m.score) << m.number;
    EXPECT_EQ(f[3], m.max_possible) << m.number;
    EXPECT_EQ(f[5], m.win_chance) << m.number;
  }
  // Game 52 chosen without game 39: its contenders are not known.
  state[kStateWinners + 39 - 1] = 0;
  EXPECT_FALSE(Recount(state, {}, {}));
}

// A state the page could not have made is refused, not counted.
TEST(WhatIfState, RefusesAMalformedState) {
  const Pool pool = GeneratePool({.members = 3, .results = 32});
  const std::vector<int32_t> good =
      StateOf(Analyze(pool, {.samples = 0, .threads = 1, .progress = {}}));
  ASSERT_TRUE(PoolOfState(good));
  EXPECT_EQ(PoolOfState(good)->pool.results.count(), 32);
  struct Case {
    const char* what;
    int word;
    int32_t value;
  };
  const Case cases[] = {
      {"another format", 0, 2},
      {"sixteen members", kStateMembers, 16},
      {"a team class above the team", kStateTeams + 4, 6},
      {"a pick of a team that is not its class", kStatePicks, 0},
      {"a pick past the teams", kStatePicks + 1, 65},
      {"a winner who did not play the game", kStateWinners, 3},
      {"a weight past 16 bits", kStateWeights, 40000},
  };
  for (const Case& c : cases) {
    std::vector<int32_t> state = good;
    state[c.word] = c.value;
    if (c.word == kStatePicks) state[kStateTeams + 7] = 1;  // team 8 named as team 1
    if (c.word == kStatePicks) state[c.word] = 8;
    EXPECT_FALSE(PoolOfState(state)) << c.what;
  }
  std::vector<int32_t> shorter = good;
  shorter.pop_back();
  EXPECT_FALSE(PoolOfState(shorter));
}

}  // namespace
}  // namespace dribloto::standings
