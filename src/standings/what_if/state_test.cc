/*
 * Checks that the flat list of integers StateOf makes from a Standings is enough to recount it.
 * The first test runs Analyze on a generated pool, passes its state to Recount and compares the
 * figures member by member. The second damages a valid state in several ways and expects
 * PoolOfState to refuse each result.
 */
#include "standings/what_if/state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/pool_generator.h"

namespace dribloto::standings {
namespace {

using test_support::GeneratePool;
using test_support::PickStyle;

// Ratings from 1500 to 1870 that repeat every 11 teams: team 1 has 1537, team 11 has 1500. Element
// 0 belongs to no team and stays zero.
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
      // The ratings are passed even when `rated` is false, so the state must carry which model to
      // use for the figures to match.
      const std::optional<std::vector<double>> figures =
          Recount(StateOf(standings), SomeRatings(), {});
      ASSERT_TRUE(figures) << results;
      // Stops the test before the pointer arithmetic below could run past a short vector.
      ASSERT_EQ(figures->size(), kFiguresHead + standings.members.size() * kFiguresPerMember);
      EXPECT_EQ((*figures)[kFiguresGamesLeft], standings.games_left);
      for (const MemberStanding& m : standings.members) {
        // Member numbers start at 1, so member 3's figures begin two blocks after the head.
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

// A state the page could not have made is refused, not counted.
TEST(WhatIfState, RefusesAMalformedState) {
  const Pool pool = GeneratePool({.members = 3, .results = 32});
  const std::vector<int32_t> good =
      StateOf(Analyze(pool, {.samples = 0, .threads = 1, .progress = {}}));
  // The untouched state must pass first, or the refusals below would prove nothing.
  ASSERT_TRUE(PoolOfState(good));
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
    // This case needs two changes: team 8 takes class 1, then the pick is set to 8 rather than to
    // that class, replacing the 0 from the table.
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
