#include "standings/reports/needs.h"

#include <gtest/gtest.h>

#include "support/bracket_pool.h"

namespace dribloto::standings {
namespace {

using test_support::Favourites;
using test_support::NumberedTeams;
using test_support::PoolOf;

// Everything up to the semi-finals on file, the first team of every game
// winning: the division winners are Teams 1, 17, 33 and 49. Semi-final 1 is
// Team 1 against Team 17, semi-final 2 Team 33 against Team 49.
class NeedsTest : public testing::Test {
 protected:
  const TeamList teams = NumberedTeams();

  PickList Picks(const char* semi1, const char* semi2, const char* final_winner) const {
    PickList picks = Favourites(teams);
    picks[61] = semi1;
    picks[62] = semi2;
    picks[63] = final_winner;
    return picks;
  }

  // The pool's bracket; member k can win, by `paths[k]` (team numbers), with
  // a chance of one half.
  static Standings StandingsOf(const Pool& pool, const std::vector<std::vector<int>>& paths) {
    Standings standings = Analyze(pool, {.samples = 0, .threads = 1, .progress = {}});
    for (size_t k = 0; k < paths.size(); ++k) {
      standings.members[k].can_win = true;
      standings.members[k].path = paths[k];
      standings.members[k].win_chance = 0.5;
    }
    return standings;
  }
};

TEST_F(NeedsTest, KeepsTheGamesThatMoveTheMemberAgainstTheField) {
  const Pool pool = PoolOf(teams,
                           {{"A", Picks("Team 1", "Team 33", "Team 1")},
                            {"B", Picks("Team 1", "Team 49", "Team 49")},
                            {"C", Picks("Team 1", "Team 33", "Team 33")}},
                           Favourites(teams), 60);
  const Standings standings = StandingsOf(pool, {{1, 33, 1}, {1, 49, 49}, {1, 33, 33}});
  // For A: semi-final 1 gains everyone alike (value 0); semi-final 2 gains
  // A and C and costs B (value 32); the final gains A and costs C (96).
  const Needs needs = NeedsOf(standings, standings.members[0]);
  EXPECT_FALSE(needs.certain);
  ASSERT_EQ(needs.games.size(), 2u);
  EXPECT_EQ(needs.games[0].slot, 62);
  EXPECT_EQ(needs.games[0].winner, "Team 33");
  EXPECT_EQ(needs.games[0].loser, "Team 49");
  EXPECT_EQ(needs.games[1].slot, 63);
  EXPECT_EQ(needs.games[1].winner, "Team 1");
  EXPECT_EQ(needs.games[1].loser, "Team 33");
  const Needs one = NeedsOf(standings, standings.members[0], 1);
  ASSERT_EQ(one.games.size(), 1u);
  EXPECT_EQ(one.games[0].slot, 63);
  EXPECT_EQ(
      NeedText(one.games[0], [](std::string_view name) { return "[" + std::string(name) + "]"; }),
      "[Team 1] over [Team 33] (final)");
}

TEST_F(NeedsTest, TheFinalWhenNoGameSetsTheMemberApartNothingWhenCertainOrOut) {
  const PickList same = Picks("Team 1", "Team 33", "Team 1");
  const Pool pool = PoolOf(teams, {{"A", same}, {"B", same}}, Favourites(teams), 60);
  Standings standings = StandingsOf(pool, {{1, 49, 49}, {1, 33, 1}});
  const Needs twin = NeedsOf(standings, standings.members[0]);
  ASSERT_EQ(twin.games.size(), 1u);
  EXPECT_EQ(twin.games[0].slot, 63);
  EXPECT_EQ(twin.games[0].winner, "Team 49");
  EXPECT_EQ(twin.games[0].loser, "Team 1");

  standings.members[1].win_chance = 1;
  EXPECT_TRUE(NeedsOf(standings, standings.members[1]).certain);
  standings.exact = false;  // a sampled 1 proves nothing
  EXPECT_FALSE(NeedsOf(standings, standings.members[1]).certain);

  standings.members[0].can_win = false;
  standings.members[0].path.reset();
  const Needs out = NeedsOf(standings, standings.members[0]);
  EXPECT_FALSE(out.certain);
  EXPECT_TRUE(out.games.empty());
}

}  // namespace
}  // namespace dribloto::standings
