/*
 * Runs `enter` through ToolRun on pools at different stages and checks the results file, the
 * change log and the exact complaints. Names are given on the command line, on standard input or
 * as GAME=NAME, mostly in shuffled order, since the games are to be found from the names. A
 * refused list or a dry run must leave the files as they were.
 */
#include "organiser/enter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "support/organiser_run.h"

namespace dribloto::organiser {
namespace {

using test_support::ChoicesFrom;
using test_support::kRoundEnd;
using test_support::Lines;
using test_support::ResultsFile;
using test_support::SeasonFavourites;
using test_support::SmallPool;
using test_support::TeamNames;
using test_support::ToolRun;
using test_support::Winners;

// The winners of `round` by name, in a shuffled order.
std::vector<std::string> RoundNames(int round, unsigned seed) {
  // Entry k of the list is the winner of game k, and kRoundEnd gives each round's last game. For
  // round 2 the slice runs from entry 33 to entry 48, 16 names. The fixed seed makes the order the
  // same from run to run.
  const Lines winners = SeasonFavourites();
  std::vector<std::string> names(winners.begin() + kRoundEnd[round - 1] + 1,
                                 winners.begin() + kRoundEnd[round] + 1);
  std::shuffle(names.begin(), names.end(), std::mt19937(seed));
  return names;
}

TEST(Enter, EachRoundIsAddedAsTheDialogueAddsIt) {
  // One pool is carried through all six rounds, because the contenders of each round are the
  // winners entered in the one before.
  ToolRun run(SmallPool(0));
  for (int round = 1; round <= 6; ++round) {
    SCOPED_TRACE(round);
    std::vector<std::string> words = {"enter"};
    for (const std::string& name : RoundNames(round, round)) words.push_back(name);
    ASSERT_EQ(run.Run(words), 0) << run.complaint();
    EXPECT_EQ(run.files()["dribloto.dat"], ResultsFile(SeasonFavourites(), round));
  }
  // With all games in, PlanEntry refuses before it looks at the name, so any name would do. The
  // log below also shows that this refused run added no line.
  EXPECT_EQ(run.Run({"enter", "East Bears"}), 1);
  EXPECT_EQ(run.complaint(), "all 63 games are in: there is nothing to enter");
  EXPECT_EQ(run.files()["dribloto.log"],
            "2025-03-21 14:02:11 enter: Round 1 (games 1-32)\n"
            "2025-03-21 14:02:11 enter: Round 2 (games 33-48)\n"
            "2025-03-21 14:02:11 enter: Round 3 (games 49-56)\n"
            "2025-03-21 14:02:11 enter: Round 4 (games 57-60)\n"
            "2025-03-21 14:02:11 enter: the semi-finals (games 61-62)\n"
            "2025-03-21 14:02:11 enter: the final (game 63)\n");
}

TEST(Enter, NamesFromStandardInputAndADryRun) {
  std::string input;
  // Each name ends in CR LF and is followed by a blank line. The pair must count as one line end
  // and the blank line must name nobody, or the dry run would fail.
  for (const std::string& name : RoundNames(2, 7)) input += name + "\r\n\n";
  ToolRun run(SmallPool(1), input);
  const auto before = run.files();
  ASSERT_EQ(run.Run({"enter", "--dry-run", "-"}), 0) << run.complaint();
  EXPECT_EQ(run.files(), before);
  // Game 48 is the last of the round. The lines shown go by game number, whatever the order of the
  // names read.
  EXPECT_NE(run.out().find(" 48  Round 2     West Bulldogs v West Aces: West Bulldogs\n"),
            std::string::npos)
      << run.out();
  EXPECT_NE(run.out().find("Round 2 (games 33-48) not entered: a dry run changes nothing"),
            std::string::npos);
}

TEST(Enter, AWrongListIsRefusedAndChangesNothing) {
  const std::vector<std::string> round2 = RoundNames(2, 1);
  // The command for Round 2 with one winner left out: 15 of its 16 names, so a single game remains
  // unnamed.
  auto without = [&](const std::string& name) {
    std::vector<std::string> words = {"enter"};
    for (const std::string& n : round2) {
      if (n != name) words.push_back(n);
    }
    return words;
  };
  struct Case {
    std::vector<std::string> words;
    std::string complaint;
  };
  // The order of the checks decides which complaint is seen. A game number outside the round is
  // refused before the name is looked up, so 12=East Bears speaks of game 12 alone. East Bears
  // does play in Round 2, in game 33, and has lost nothing, so the refusal for game 34 gives no
  // lost game. Two names for game 33 are caught before the 15 unnamed games are counted.
  std::vector<Case> cases = {
      {without("East Bears"),
       "1 of the 16 games of Round 2 still unnamed: 33 (East Bears v East Owls)"},
      {{"enter", "East Hawks"}, "\"East Hawks\" lost game 1 (Round 1) to \"East Bears\""},
      {{"enter", "North Yaks"}, "\"North Yaks\" plays in no game of Round 2 (games 33-48)"},
      {{"enter", "33=East Hawks"},
       "\"East Hawks\" does not play in game 33 (East Bears v East Owls): it lost game 1 "
       "(Round 1) to \"East Bears\""},
      {{"enter", "East Bears", "East Owls"},
       "game 33 is named twice: \"East Bears\" and \"East Owls\""},
      {{"enter", "12=East Bears"}, "game 12 is no game of Round 2 (games 33-48)"},
      {{"enter", "34=East Bears"},
       "\"East Bears\" does not play in game 34 (East Lions v East Storm)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.complaint);
    ToolRun run(SmallPool(1));
    const auto before = run.files();
    EXPECT_EQ(run.Run(c.words), 1);
    EXPECT_EQ(run.complaint(), c.complaint);
    EXPECT_EQ(run.files(), before);
  }
  // Wrong command lines give status 2, and are found before the pool is read.
  ToolRun run(SmallPool(1));
  EXPECT_EQ(run.Run({"enter"}), 2);
  EXPECT_EQ(run.complaint(), "enter needs the winners' names (try 'dribloto-pool enter --help')");
  EXPECT_EQ(run.Run({"enter", "--bogus", "x"}), 2);
  EXPECT_EQ(run.complaint(), "unknown option --bogus (try 'dribloto-pool enter --help')");
}

TEST(Enter, ANameInTwoGamesOfTheRoundTakesTheGameNumber) {
  Lines teams = TeamNames();
  // This list starts at 0, so index 2 is team 3, while `winners` below is indexed by game number.
  teams[2] = "Owls";  // team 3, in game 2
  teams[6] = "Owls";  // team 7, in game 4
  const auto choices = ChoicesFrom([](int) { return 1; });
  ToolRun run(test_support::PoolFolderFiles({{choices}, choices, 0}, teams));
  std::vector<std::string> words = {"enter"};
  const Lines winners = Winners(teams, choices);
  // The 30 other winners are named plainly, leaving games 2 and 4, both won by a team called Owls.
  for (int slot = 1; slot <= 32; ++slot) {
    if (slot != 2 && slot != 4) words.push_back(winners[slot]);
  }
  words.push_back("Owls");
  EXPECT_EQ(run.Run(words), 1);
  EXPECT_EQ(run.complaint(),
            "\"Owls\" plays in games 2 and 4 of Round 1: name it 2=NAME or 4=NAME");
  // The plain name gives way to one GAME=NAME argument for each of the two games, which makes 32
  // names for 32 games.
  words.back() = "2=Owls";
  words.push_back("4=Owls");
  ASSERT_EQ(run.Run(words), 0) << run.complaint();
  EXPECT_EQ(run.files()["dribloto.dat"], ResultsFile(winners, 1));
}

TEST(Enter, RefusesAPoolWithAProblemAndWhileAnotherRunHoldsIt) {
  auto files = SmallPool(1);
  files.erase("dribloto.002");
  ToolRun run(files);
  // One name is enough here: the pool is checked before any name is placed, so the missing member
  // file is what gets reported.
  EXPECT_EQ(run.Run({"enter", "East Bears"}), 1);
  EXPECT_EQ(run.complaint(),
            "dribloto.002: missing (member 2 of 2) ('dribloto-pool check' lists every problem)");
}

}  // namespace
}  // namespace dribloto::organiser
