#include "standings/reports/bracket_view.h"

#include <gtest/gtest.h>

#include "support/bracket_pool.h"

namespace dribloto::standings {
namespace {

using test_support::NumberedTeams;
using test_support::RuledPool;

Standings StandingsOf(const Pool& pool) {
  return Analyze(pool, {.samples = 0, .threads = 1, .progress = {}});
}

TEST(ViewBracket, PlayedGamesContendersAsFarAsKnownAndPicksPerContender) {
  // Round 1 and the first game of Round 2 on file, the first team winning.
  const Pool pool = RuledPool(NumberedTeams(),
                              {{"Firsts", [](int) { return 0; }},
                               {"Seconds", [](int) { return 1; }},
                               {"Mixed", [](int s) { return s % 2; }}},
                              33);
  const auto games = ViewBracket(StandingsOf(pool));

  EXPECT_TRUE(games[1].played);
  EXPECT_EQ(games[1].sides[0].name, "Team 1");
  EXPECT_EQ(games[1].sides[1].name, "Team 2");
  EXPECT_EQ(games[1].winner, 0);
  EXPECT_TRUE(games[33].played);
  EXPECT_EQ(games[33].sides[1].name, "Team 3");

  // Slot 34: Team 5 against Team 7; Firsts picked Team 5, while Seconds
  // and Mixed picked teams that are out (Teams 8 and 6).
  const GameView& next = games[34];
  EXPECT_FALSE(next.played);
  EXPECT_EQ(next.winner, -1);
  EXPECT_TRUE(next.sides[0].known && next.sides[1].known);
  EXPECT_EQ(next.sides[0].name, "Team 5");
  EXPECT_EQ(next.sides[0].picks, 1);
  EXPECT_EQ(next.sides[1].name, "Team 7");
  EXPECT_EQ(next.sides[1].picks, 0);

  // Slot 49 waits for slot 34.
  EXPECT_TRUE(games[49].sides[0].known);
  EXPECT_EQ(games[49].sides[0].name, "Team 1");
  EXPECT_FALSE(games[49].sides[1].known);
  EXPECT_FALSE(games[63].sides[0].known || games[63].sides[1].known);
}

// (A results line naming neither contender never gets this far: see
// LoadStandingsPool.)
TEST(ViewBracket, SharedNamesWinAsTheFirstContenderAndBothCountAPickOfTheName) {
  TeamList teams = NumberedTeams();
  teams[1] = teams[2] = "Twin";
  const auto games =
      ViewBracket(StandingsOf(RuledPool(teams, {{"Firsts", [](int) { return 0; }}}, 1)));
  EXPECT_TRUE(games[1].played);
  EXPECT_EQ(games[1].winner, 0);
  EXPECT_EQ(games[1].sides[0].picks, 1);
  EXPECT_EQ(games[1].sides[1].picks, 1);
  EXPECT_FALSE(games[2].played);
  EXPECT_TRUE(games[33].sides[0].known);
  EXPECT_EQ(games[33].sides[0].name, "Twin");
  EXPECT_EQ(games[33].sides[0].picks, 1);
  EXPECT_FALSE(games[33].sides[1].known);
}

TEST(PickStatusOf, RightWrongPossibleOrImpossible) {
  // Round 1 and slot 33 on file, the first team winning each game: Teams 1,
  // 3, 5, 7 .. won in Round 1, and Team 1 beat Team 3 in slot 33.
  const Standings standings =
      StandingsOf(RuledPool(NumberedTeams(), {{"Firsts", [](int) { return 0; }}}, 33));
  using bracket::TeamBit;
  struct Case {
    bracket::TeamMask pick;
    int slot;
    PickStatus state;
  };
  const Case cases[] = {
      {TeamBit(1), 1, PickStatus::kCorrect},
      {TeamBit(2), 1, PickStatus::kWrong},
      {TeamBit(1) | TeamBit(2), 1, PickStatus::kCorrect},  // a name two teams share
      {0, 1, PickStatus::kWrong},                          // names no team
      {TeamBit(3), 33, PickStatus::kWrong},
      {TeamBit(5), 34, PickStatus::kPossible},
      {TeamBit(8), 34, PickStatus::kImpossible},  // lost in Round 1
      {TeamBit(6) | TeamBit(7), 34, PickStatus::kPossible},
      {TeamBit(1), 34, PickStatus::kImpossible},  // alive, but never plays in that game
      {TeamBit(5), 49, PickStatus::kPossible},
      {TeamBit(3), 49, PickStatus::kImpossible},  // lost slot 33
      {TeamBit(1), 63, PickStatus::kPossible},
      {TeamBit(64), 63, PickStatus::kImpossible},
      {0, 40, PickStatus::kImpossible},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PickStatusOf(standings, c.pick, c.slot), c.state) << c.pick << " in " << c.slot;
  }
  EXPECT_EQ(PickName(standings, TeamBit(7) | TeamBit(9)), "Team 7");
  EXPECT_EQ(PickName(standings, 0), "");
}

TEST(ChampionPicks, CountsEachNameOnceMostPickedFirst) {
  Standings standings;
  for (auto [champion, alive] : {std::pair{"Bears", false},
                                 {"Owls", true},
                                 {"Hawks", true},
                                 {"Owls", true},
                                 {"Bears", false},
                                 {"Bears", false}}) {
    MemberStanding member;
    member.champion = champion;
    member.champion_alive = alive;
    standings.members.push_back(member);
  }
  const std::vector<ChampionPick> picks = ChampionPicks(standings);
  ASSERT_EQ(picks.size(), 3u);
  EXPECT_EQ(picks[0].name, "Bears");
  EXPECT_EQ(picks[0].members, 3);
  EXPECT_FALSE(picks[0].alive);
  EXPECT_EQ(picks[1].name, "Owls");
  EXPECT_EQ(picks[1].members, 2);
  EXPECT_TRUE(picks[1].alive);
  EXPECT_EQ(picks[2].name, "Hawks");
}

}  // namespace
}  // namespace dribloto::standings
