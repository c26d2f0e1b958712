/*
 * Drives whole `correct` command lines through ToolRun over a small made-up pool, then compares
 * the exit status, the text shown and the files left behind. The expected results file comes from
 * the same list of favourites that fills the pool, with one winner replaced and the file cut to a
 * number of rounds. The cases cover how far the cut goes, the dry run, the question on a terminal,
 * the refusals, and a change whose log line cannot be written.
 */
#include "organiser/correct.h"

#include <gtest/gtest.h>

#include "console/change_log.h"
#include "support/organiser_run.h"

namespace dribloto::organiser {
namespace {

using test_support::Lines;
using test_support::ResultsFile;
using test_support::SeasonFavourites;
using test_support::SmallPool;
using test_support::ToolRun;

// The favourites' results with game `game` won by the other contender, as
// a results file of `rounds` rounds.
std::string Corrected(int game, const std::string& winner, int rounds) {
  // The list is indexed by game number. Just the one entry changes: later games won by the old
  // winner stay as they were, so `rounds` must end before the first of them. For game 1 that means
  // 1, since East Bears still stands as the winner of game 33.
  Lines winners = SeasonFavourites();
  winners[game] = winner;
  return ResultsFile(winners, rounds);
}

// The cut depends on the first later game the old winner won, not on the round corrected. Game 49
// is in Round 3 and East Bears went on to win game 57 in Round 4, so of six rounds three stay.
// Where the old winner won nothing later, as in games 2, 32 and 63, every round stays and the
// summary names none removed.
TEST(Correct, CutsBackToTheLastRoundThatStillHolds) {
  struct Case {
    int rounds_in;
    int game;
    std::string winner;
    int rounds_kept;
    std::string summary;
  };
  // East Bears (team 1) won games 1, 33, 49, 57, 61 and 63.
  const std::vector<Case> cases = {
      {4, 1, "East Hawks", 1, "game 1: \"East Hawks\", was \"East Bears\"; rounds 2-4 removed"},
      {6, 49, "East Lions", 3, "game 49: \"East Lions\", was \"East Bears\"; rounds 4-6 removed"},
      {6, 61, "South Bears", 5, "game 61: \"South Bears\", was \"East Bears\"; the final removed"},
      {6, 63, "Midwest Bears", 6, "game 63: \"Midwest Bears\", was \"East Bears\""},
      {2, 2, "East Foxes", 2,
       "game 2: \"East Foxes\", was \"East Owls\""},  // East Owls lost game 33
      {1, 32, "West Red Wings", 1, "game 32: \"West Red Wings\", was \"West Aces\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.summary);
    ToolRun run(SmallPool(c.rounds_in));
    ASSERT_EQ(run.Run({"correct", "--yes", std::to_string(c.game), c.winner}), 0)
        << run.complaint();
    EXPECT_EQ(run.files()["dribloto.dat"], Corrected(c.game, c.winner, c.rounds_kept));
    // The log is compared whole, so a second line for the same change would fail the case too.
    EXPECT_EQ(run.files()["dribloto.log"], "2025-03-21 14:02:11 correct: " + c.summary + "\n");
  }
}

// Losing game 33 takes games 49 and 57 with it, while game 1, won before it, stands. Games 61 and
// 63 are not listed because the pool holds four rounds. The files are compared as a whole, so a
// dry run may not add a log line either.
TEST(Correct, ShowsEveryResultThatNoLongerHolds) {
  ToolRun run(SmallPool(4));
  ASSERT_EQ(run.Run({"correct", "--dry-run", "33", "East Owls"}), 0) << run.complaint();
  EXPECT_EQ(run.out(),
            "game 33 (Round 2, East Bears v East Owls): East Owls, was East Bears\n"
            "no longer holds: game 49 (Round 3, East Bears v East Lions): East Bears\n"
            "no longer holds: game 57 (Round 4, East Bears v East Tigers): East Bears\n"
            "rounds 3-4 taken out, to be entered again (dribloto-pool enter, or the dialogue)\n"
            "not changed: a dry run changes nothing\n");
  EXPECT_EQ(run.files(), SmallPool(4));
}

TEST(Correct, AsksOnATerminalAndNeedsYesElsewhere) {
  {
    ToolRun run(SmallPool(2), "n\n");
    run.terminal = true;
    EXPECT_EQ(run.Run({"correct", "1", "East Hawks"}), 1);
    // The answer typed is not part of the output, so "not changed" follows the question on the
    // same line.
    EXPECT_NE(run.out().find("Change the results file (y or n)? not changed\n"), std::string::npos);
    EXPECT_EQ(run.files(), SmallPool(2));
  }
  {
    ToolRun run(SmallPool(2), "y\n");
    run.terminal = true;
    EXPECT_EQ(run.Run({"correct", "1", "East Hawks"}), 0);
    EXPECT_EQ(run.files()["dribloto.dat"], Corrected(1, "East Hawks", 1));
  }
  // The input holds a "y" here as well, which shows that an answer waiting on a stream that is no
  // terminal does not stand in for --yes. The status is 2, as for a wrong command line.
  ToolRun run(SmallPool(2), "y\n");
  EXPECT_EQ(run.Run({"correct", "1", "East Hawks"}), 2);
  EXPECT_EQ(run.complaint(),
            "not changed: without a terminal to ask on, correct needs --yes (try 'dribloto-pool "
            "correct --help')");
  EXPECT_EQ(run.files(), SmallPool(2));
}

TEST(Correct, RefusesWhatIsNoCorrection) {
  struct Case {
    std::vector<std::string> words;
    int status;
    std::string complaint;
  };
  // Status 1 is for a correction the pool does not allow, 2 for a command line that is wrong
  // whatever the pool holds. Game 33 is refused as not played because the pool has Round 1 alone.
  const std::vector<Case> cases = {
      {{"correct", "--yes", "33", "East Owls"},
       1,
       "game 33 (Round 2) is not played yet: enter it instead"},
      {{"correct", "--yes", "1", "East Bears"},
       1,
       "game 1 already has \"East Bears\" as its winner"},
      {{"correct", "--yes", "1", "East Owls"},
       1,
       "\"East Owls\" did not play in game 1 (East Bears v East Hawks)"},
      {{"correct", "--yes", "64", "East Owls"},
       2,
       "GAME is a game number from 1 to 63, not \"64\" (try 'dribloto-pool correct --help')"},
      {{"correct", "--yes", "1"},
       2,
       "correct needs GAME and WINNER (try 'dribloto-pool correct --help')"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.complaint);
    ToolRun run(SmallPool(1));
    EXPECT_EQ(run.Run(c.words), c.status);
    EXPECT_EQ(run.complaint(), c.complaint);
    EXPECT_EQ(run.files(), SmallPool(1));
  }
}

// A log that cannot take the line after the change is made (a full log
// with every old log's name taken): the change stands, and the status says
// so, where a refusal says nothing changed.
TEST(Correct, AChangeWhoseLogLineFailsHasAStatusOfItsOwn) {
  ToolRun run(SmallPool(1));
  for (int k = 1; k <= kOldLogs; ++k) run.files()[OldLogName(k)] = "";
  // With its line end the log is 9 bytes short of the limit, and the time at the start of a log
  // line is already longer than that.
  const std::string full(kLargestReadableFile - 10, '#');
  run.files()["dribloto.log"] = full + "\n";
  EXPECT_EQ(run.Run({"correct", "--yes", "1", "East Hawks"}), kChangedStatus);
  EXPECT_EQ(run.files()["dribloto.dat"], Corrected(1, "East Hawks", 1));
  EXPECT_EQ(run.files()["dribloto.log"], full + "\n");
  EXPECT_NE(run.complaint().find("the change is made, but this log line is missing"),
            std::string::npos)
      << run.complaint();
  // Nothing made, nothing to tell: a refusal.
  EXPECT_EQ(run.Run({"correct", "--yes", "1", "East Hawks"}), 1);
}

}  // namespace
}  // namespace dribloto::organiser
