/*
 * Checks the wording, signs, order and limits of the scenario texts against hand-written lines.
 * Fixture fills a small Standings without running an analysis and returns it by value, so a test
 * that changes figures works on its own copy. Same takes the place of the display conversion and
 * hands names back unchanged. The last test empties and refills the fixture's games before it asks
 * which ones to keep.
 */
#include "standings/reports/scenario_text.h"

#include <gtest/gtest.h>

namespace dribloto::standings {
namespace {

TEST(ScenarioText, MovementAndPoints) {
  struct Case {
    std::optional<int> movement;
    std::string utf8;
    std::string ascii;
  };
  // No change and no earlier rank are different cases: 0 gives a dash, while an empty optional
  // gives an empty text.
  const Case cases[] = {{2, "\u25B22", "+2"},
                        {-1, "\u25BC1", "-1"},
                        {0, "\u2013", "-"},
                        {-14, "\u25BC14", "-14"},
                        {std::nullopt, "", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(MovementText(c.movement, true), c.utf8);
    EXPECT_EQ(MovementText(c.movement, false), c.ascii);
  }
  // Points are the fraction times 100, with a sign and one decimal: 0.1234 is 12.34 points, shown
  // as +12.3.
  EXPECT_EQ(PointsText(0.1234), "+12.3");
  EXPECT_EQ(PointsText(-0.004), "-0.4");
}

// Two members and one next game between teams 1 and 2; team 1 or 3 can win
// it all.
Standings Fixture() {
  Standings standings;
  for (int k = 0; k < 3; ++k) {
    MemberStanding m;
    m.number = k + 1;
    m.name = std::string(1, static_cast<char>('A' + k));
    m.rank = k + 1;
    m.can_win = k < 2;
    standings.members.push_back(m);
  }
  standings.members[0].win_chance = 0.6;
  standings.members[1].win_chance = 0.4;
  // The game is even, so each chance is the mean of its two results: A has (0.9 + 0.3) / 2 = 0.6
  // and B (0.1 + 0.7) / 2 = 0.4.
  standings.members[0].rooting = {{33, {0.9, 0}, {0.3, 0}}};
  standings.members[1].rooting = {{33, {0.1, 0}, {0.7, 0}}};
  standings.members[2].rooting = {{33, {0, 0}, {0, 0}}};
  standings.next_games = {{33, 2, {1, 2}, {"Owls", "Bison"}, 0.5, {1, 1}}};
  standings.title_scenarios = {{1, "Owls", 0.7, {{0.75, 0}, {0.25, 0}, {0, 0}}},
                               {3, "Elk", 0.3, {{0, 0}, {1, 0}, {0, 0}}},
                               {4, "Yak", 0, {}}};
  return standings;
}

std::string Same(std::string_view name) {
  return std::string(name);
}

TEST(ScenarioText, WhoGainsAndLosesWhomToRootForAndWhoWinsWithEachChampion) {
  const Standings standings = Fixture();
  // Gains are measured from the current chance, so a win by Owls takes A from 0.6 to 0.9, +30.0.
  // The swing further down is between the two results, 0.9 - 0.3, or 60.0.
  EXPECT_EQ(TonightsGames(standings, Same),
            (std::vector<std::string>{"  Owls (50.0%) v Bison (50.0%)",
                                      "    if Owls wins: A +30.0, B -30.0",
                                      "    if Bison wins: B +30.0, A -30.0"}));
  EXPECT_EQ(RootingLines(standings, Same),
            (std::vector<std::string>{
                "  A: Owls over Bison (90.0% against 30.0%, a swing of 60.0 points)",
                "  B: Bison over Owls (70.0% against 10.0%, a swing of 60.0 points)"}));
  EXPECT_EQ(TitleLines(standings, Same),
            (std::vector<std::string>{"  Owls (70.0%): A 75.0%, B 25.0%", "  Elk (30.0%): B 100%",
                                      "  Yak (0%): never the champion in the drawn completions"}));

  Standings still = Fixture();
  for (MemberStanding& m : still.members) {
    m.rooting[0].if_first.value = m.rooting[0].if_second.value = m.win_chance;
  }
  EXPECT_EQ(TonightsGames(still, Same)[1], "    if Owls wins: no chance moves");
  EXPECT_EQ(RootingLines(still, Same)[0], "  A: no next game moves the chance");
}

// Before the first game the text keeps the games that move the chances
// most and the likeliest champions.
TEST(ScenarioText, TheGamesThatMoveMostAndTheLikeliestChampions) {
  Standings standings = Fixture();
  // Four games; each moves A's and B's chances by its own swing.
  const double swings[] = {0.1, 0.4, 0.05, 0.4};
  standings.next_games.clear();
  for (MemberStanding& m : standings.members) m.rooting.clear();
  for (int g = 0; g < 4; ++g) {
    const std::string a = "T" + std::to_string(2 * g + 1), b = "T" + std::to_string(2 * g + 2);
    standings.next_games.push_back({33 + g, 2, {2 * g + 1, 2 * g + 2}, {a, b}, 0.5, {1, 1}});
    // A's two chances lie half a swing either side of 0.6: game 1 gives 0.8 and 0.4. B stays at
    // 0.4 whoever wins.
    standings.members[0].rooting.push_back(
        {33 + g, {0.6 + swings[g] / 2, 0}, {0.6 - swings[g] / 2, 0}});
    standings.members[1].rooting.push_back({33 + g, {0.4, 0}, {0.4, 0}});
    standings.members[2].rooting.push_back({33 + g, {}, {}});
  }
  const struct {
    size_t most;
    std::vector<size_t> games;
  } cases[] = {{1, {1}}, {2, {1, 3}}, {3, {0, 1, 3}}, {4, {0, 1, 2, 3}}, {9, {0, 1, 2, 3}}};
  // The answer holds indexes into next_games in ascending order, whatever the swings. Games 1 and
  // 3 tie at 0.4, and a limit of one keeps the earlier; a limit of 9 keeps all four.
  for (const auto& c : cases) EXPECT_EQ(GamesThatMoveMost(standings, c.most), c.games) << c.most;
  const std::vector<std::string> lines = TonightsGames(standings, Same, {1, 3});
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "  T3 (50.0%) v T4 (50.0%)");
  EXPECT_EQ(lines[3], "  T7 (50.0%) v T8 (50.0%)");
  // The likeliest champion first when some are left out; bracket order else.
  EXPECT_EQ(TitleLines(standings, Same, 1),
            (std::vector<std::string>{"  Owls (70.0%): A 75.0%, B 25.0%"}));
  // At 0.2 Owls falls behind Elk's 0.3, so a limit of one now keeps Elk. A limit of 3 leaves
  // nobody out, and Owls comes first again by bracket order.
  standings.title_scenarios[0].chance = 0.2;
  EXPECT_EQ(TitleLines(standings, Same, 1), (std::vector<std::string>{"  Elk (30.0%): B 100%"}));
  EXPECT_EQ(TitleLines(standings, Same, 3).front().substr(0, 8), "  Owls (");
}

}  // namespace
}  // namespace dribloto::standings
