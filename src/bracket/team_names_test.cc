/*
 * Checks how team names become team numbers, first for single texts and pick lists, then for the
 * recorded results of games. Both tests give two teams one name, because a pick may match several
 * teams while a game has a single winner. Each starts from numbered teams and changes just the
 * entries it needs.
 */
#include "bracket/team_names.h"

#include <gtest/gtest.h>

#include "support/bracket_pool.h"

namespace dribloto::bracket {
namespace {

using test_support::Favourites;
using test_support::NumberedTeams;

TEST(TeamsNamed, EveryTeamOfThatNameAndNoneForOtherTexts) {
  TeamList teams = NumberedTeams();
  // Renaming teams 2 and 64 also frees the text "Team 2", which is why it matches nothing below.
  teams[2] = teams[64] = "Twin";
  EXPECT_EQ(TeamsNamed(teams, "Team 1"), TeamBit(1));
  EXPECT_EQ(TeamsNamed(teams, "Twin"), TeamBit(2) | TeamBit(64));
  for (const char* text : {"", "team 1", "Team 1 ", "Team 2", "Team"}) {
    EXPECT_EQ(TeamsNamed(teams, text), 0u) << text;
  }
  PickList picks{};
  picks[1] = "Twin";
  picks[63] = "Team 3";
  const ResolvedPicks resolved = ResolvePicks(teams, picks);
  EXPECT_EQ(resolved[1], TeamBit(2) | TeamBit(64));
  EXPECT_EQ(resolved[2], 0u);
  EXPECT_EQ(resolved[63], TeamBit(3));
  EXPECT_TRUE(Holds(resolved[1], 64));
  EXPECT_FALSE(Holds(resolved[1], 0));
}

TEST(ResolveResults, EachLineNamesAContenderAndTheFirstLineThatDoesNotIsReported) {
  TeamList teams = NumberedTeams();
  teams[1] = teams[2] = "Twin";
  const PickList actual = Favourites(teams);
  struct Case {
    int line;            // the line replaced, 0 for none
    std::string winner;  // its text
    int played;
    int unknown;
  };
  const Case cases[] = {
      {0, "", 40, 0},         {34, "Team 7", 40, 0},   // the second contender of game 34
      {34, "Team 9", 33, 34}, {33, "Team 4", 32, 33},  // lost in Round 1
      {1, "Team 3", 0, 1},
  };
  for (const Case& c : cases) {
    Results results;
    // Slots count from 1 and lines from 0, so game n is lines[n - 1].
    for (int slot = 1; slot <= 40; ++slot) results.lines.push_back(actual[slot]);
    if (c.line) results.lines[c.line - 1] = c.winner;
    const PlayedGames games = ResolveResults(teams, results);
    EXPECT_EQ(games.played, c.played) << c.line;
    EXPECT_EQ(games.unknown, c.unknown) << c.line;
    // A name two contenders share places its first; later games follow.
    if (c.played >= 33) {
      EXPECT_EQ(games.winner[1], 1);
      EXPECT_EQ(games.winner[33], 1);
    }
    if (c.line == 34 && c.played == 40) {
      EXPECT_EQ(games.winner[34], 7);
    }
    EXPECT_EQ(games.winner[c.played + 1], 0);
  }
}

}  // namespace
}  // namespace dribloto::bracket
