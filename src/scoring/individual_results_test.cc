/*
 * Runs the individual results step on a prepared pool and checks the scores it leaves in the run
 * state, the printed sheets and the screen. Each test first sets the results file and the
 * participant count, then writes the picks files it needs, and only then runs the step. The sheet
 * tests pin text to fixed line positions, because a sheet must fill whole pages of 66 lines. A
 * change to a heading or to the spacing in the scoring code therefore shows up here.
 */
#include "scoring/individual_results.h"

#include <gtest/gtest.h>

#include "scoring/weights.h"
#include "support/pool_builders.h"
#include "support/string_port.h"

namespace dribloto {
namespace {

using test_support::Favourites;
using test_support::PrintedLines;

// Weights that tell the rounds apart in a score.
constexpr RoundWeights kDoubling = {0, 1, 2, 4, 8, 16, 32};

// Sets the weights directly in the run state, so no weights file plays a part. Picks files are
// left to the caller, one for each participant counted here.
void PrepareRun(TestRun& run, int participants, int results) {
  test_support::LoadTeams(run, participants);
  run.state.weights = kDoubling;
  run.fs.Set(kResultsFile, test_support::ResultLines(Favourites(), results));
}

// Takes line numbers from 1, both ends included, while the tests index `lines` from 0. The access
// is unchecked, so assert the number of lines before calling.
void ExpectEmpty(const std::vector<std::string>& lines, int first, int last) {
  for (int line = first; line <= last; ++line) EXPECT_EQ(lines[line - 1], "") << "line " << line;
}

// With these weights each complete round from the second on is worth 32 points, as the first is: 8
// slots of weight 4 in Round 3, for example. A count of 40 gives 32 * 1 + 8 * 2 = 48 and, being no
// boundary, still prints the full two pages.
TEST(IndividualResults, ScoresTheRoundsTheResultsCover) {
  struct Case {
    int results;
    int32_t score;
    size_t sheet_lines;
  };
  // Every pick right: the sum of the weights of the rounds scored. A count
  // that is no round boundary scores all rounds, but only the slots it holds.
  const Case cases[] = {{32, 32, 66},   {48, 64, 66},   {56, 96, 132}, {60, 128, 132},
                        {62, 160, 132}, {63, 192, 132}, {40, 48, 132}, {0, 0, 132}};
  for (const Case& c : cases) {
    for (const char* answer : {"y", "n"}) {
      TestRun run({answer});
      PrepareRun(run, 2, c.results);
      test_support::WritePicks(run, 1, "Ann", Favourites());
      // The same picks, but none for the slots without a recorded winner.
      PickList gaps = Favourites();
      // Bob must score the same as Ann: slots without a winner count for nothing, whether the pick
      // is filled or empty.
      for (int slot = c.results + 1; slot <= bracket::kSlots; ++slot) gaps[slot] = "";
      test_support::WritePicks(run, 2, "Bob", gaps);
      EXPECT_EQ(RunIndividualResults(run.state, run.io), Step::kSummary);
      EXPECT_EQ(run.state.scores, (std::vector<MemberScore>{{"Ann", c.score}, {"Bob", c.score}}))
          << c.results << answer;
      EXPECT_EQ(PrintedLines(run.printed).size(), answer[0] == 'y' ? 2 * c.sheet_lines : 0u)
          << c.results;
    }
  }
}

// One wrong pick in each round leaves 31 picks of weight 1 and 15 of weight 2, so 61 points. Slot
// 1 is at index 5 and slot 33 at index 40, after the second heading and its empty lines.
TEST(IndividualResults, SheetOfTwoRoundsLineByLine) {
  TestRun run({"y"});
  PrepareRun(run, 1, 48);
  PickList picks = Favourites();
  picks[2] = "Team 4";
  picks[33] = "team 1";  // differs only in case: wrong
  test_support::WritePicks(run, 1, "Ann", picks);
  RunIndividualResults(run.state, run.io);
  EXPECT_EQ(run.state.scores[0].score, 31 + 15 * 2);
  std::vector<std::string> lines = PrintedLines(run.printed);
  ASSERT_EQ(lines.size(), 66u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "Pool participant :Ann");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "Your Round 1 results:");
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], "You picked Team 1 and they won.");
  EXPECT_EQ(lines[6], "You picked Team 4 -- sorry.");
  EXPECT_EQ(lines[36], "You picked Team 63 and they won.");
  EXPECT_EQ(lines[37], "");
  EXPECT_EQ(lines[38], "Your Round 2 results:");
  EXPECT_EQ(lines[39], "");
  EXPECT_EQ(lines[40], "You picked team 1 -- sorry.");
  EXPECT_EQ(lines[55], "You picked Team 61 and they won.");
  ExpectEmpty(lines, 57, 61);
  EXPECT_EQ(lines[61], "DRIBLOTO Score =  61 ");
  ExpectEmpty(lines, 63, 66);
  // The screen is cleared once more after the answer.
  EXPECT_EQ(run.screen.transcript().substr(run.screen.transcript().size() - 3), "y\n\f");
}

// Only the Final pick is wrong, which takes 32 from the full 192. The second page starts at index
// 66, so the continuation line is its second line and the score at index 127 is its 62nd.
TEST(IndividualResults, SheetOfAllRoundsLineByLine) {
  TestRun run({"y"});
  PrepareRun(run, 1, 63);
  PickList picks = Favourites();
  picks[63] = "Team 33";
  test_support::WritePicks(run, 1, "Ann", picks);
  RunIndividualResults(run.state, run.io);
  std::vector<std::string> lines = PrintedLines(run.printed);
  ASSERT_EQ(lines.size(), 132u);
  EXPECT_EQ(lines[55], "You picked Team 61 and they won.");
  ExpectEmpty(lines, 57, 67);
  EXPECT_EQ(lines[67], "Results Continued.  Contestant: Ann");
  EXPECT_EQ(lines[68], "");
  // This heading ends in a blank, unlike those of the other rounds, and the comparison is exact.
  EXPECT_EQ(lines[69], "Your Round 3 results: ");
  EXPECT_EQ(lines[70], "");
  EXPECT_EQ(lines[71], "You picked Team 1 and they won.");
  EXPECT_EQ(lines[78], "You picked Team 57 and they won.");
  EXPECT_EQ(lines[79], "");
  EXPECT_EQ(lines[80], "Your Round 4 results:");
  EXPECT_EQ(lines[81], "");
  EXPECT_EQ(lines[85], "You picked Team 49 and they won.");
  EXPECT_EQ(lines[86], "");
  EXPECT_EQ(lines[87], "Your Semi-Final Round results:");
  EXPECT_EQ(lines[88], "");
  EXPECT_EQ(lines[90], "You picked Team 33 and they won.");
  EXPECT_EQ(lines[91], "");
  EXPECT_EQ(lines[92], "Your Final Round results:");
  EXPECT_EQ(lines[93], "");
  EXPECT_EQ(lines[94], "You picked Team 33 -- sorry.");
  ExpectEmpty(lines, 96, 127);
  EXPECT_EQ(lines[127], "DRIBLOTO Score =  160 ");
  ExpectEmpty(lines, 129, 132);
}

// The label of 18 characters leaves 62 for the name, and "You picked " leaves 69 for the pick, so
// the verdict is cut off altogether. The score still counts the pick as wrong.
TEST(IndividualResults, AVeryLongNameIsCutSoTheSheetKeepsItsPage) {
  TestRun run({"y"});
  PrepareRun(run, 1, 32);
  PickList picks = Favourites();
  picks[1] = std::string(90, 'x');
  test_support::WritePicks(run, 1, std::string(100, 'n'), picks);
  RunIndividualResults(run.state, run.io);
  std::vector<std::string> lines = PrintedLines(run.printed);
  ASSERT_EQ(lines.size(), 66u);
  EXPECT_EQ(lines[1], "Pool participant :" + std::string(62, 'n'));
  EXPECT_EQ(lines[5], "You picked " + std::string(69, 'x'));
  EXPECT_EQ(lines[61], "DRIBLOTO Score =  31 ");
  // Only the printed line is cut; the run state keeps the whole name.
  EXPECT_EQ(run.state.scores[0].name, std::string(100, 'n'));
}

// Uses 56 results because the continuation line, the longest label before a name, is printed only
// when Round 3 is scored.
TEST(IndividualResults, UnderUtf8LinesAreFittedByColumnsNotBytes) {
  // 40 two-byte characters: 40 columns, 80 bytes.
  std::string accented;
  for (int i = 0; i < 40; ++i) accented += "\xC3\xA9";
  // 48 columns: "Results Continued.  Contestant: " and the name make 80.
  const std::string member = accented + std::string(8, 'm');
  TestRun run({"y"});
  PrepareRun(run, 1, 56);
  PickList picks = Favourites();
  picks[1] = "\xC3\x89" + std::string(54, 'x');  // "You picked " .. " and they won." is 80 columns
  picks[2] = accented + std::string(30, 'z');    // 95 columns: the line is cut to 80
  // The winners are taken from the altered picks, so both long picks are correct. With " --
  // sorry." the first line would be 76 columns and would not test the exact fit.
  run.fs.Set(kResultsFile, test_support::ResultLines(picks, 56));
  test_support::WritePicks(run, 1, member, picks);
  std::string printed;
  Printer printer(std::make_unique<StringPort>(&printed), /*utf8=*/true);
  // Replaces only the printer; the console and the files are still those of the prepared run.
  Io io{run.console, printer, run.files};
  RunIndividualResults(run.state, io);
  std::vector<std::string> lines = PrintedLines(printed);
  ASSERT_EQ(lines.size(), 132u);
  EXPECT_EQ(lines[1], "Pool participant :" + member);
  EXPECT_EQ(lines[5], "You picked " + picks[1] + " and they won.");
  EXPECT_EQ(lines[6], "You picked " + accented + std::string(29, 'z'));
  EXPECT_EQ(lines[67], "Results Continued.  Contestant: " + member);
}

// An answer that is neither yes nor no brings the whole question back, and a capital Y counts as
// yes. With no participants, even a yes prints nothing and no picks file is needed.
TEST(IndividualResults, TheQuestionIsShownAgainOnAClearedScreen) {
  TestRun run({"maybe", "Y"});
  PrepareRun(run, 0, 32);
  EXPECT_EQ(RunIndividualResults(run.state, run.io), Step::kSummary);
  const std::string question =
      "\fDo you want the individual results printed (if yes, be sure your printer\n"
      "is on and the paper is aligned at the top of the new page)(y or n)? ";
  EXPECT_EQ(run.screen.transcript(), question + "maybe\n" + question + "Y\n");
  EXPECT_EQ(run.printed, "");
  EXPECT_TRUE(run.state.scores.empty());
}

// Picks are read even when no sheets are wanted, so the second participant's missing file raises a
// Failure. The step does not catch it or skip the member.
TEST(IndividualResults, AMissingPicksFileEndsTheRun) {
  TestRun run({"n"});
  PrepareRun(run, 2, 32);
  test_support::WritePicks(run, 1, "Ann", Favourites());
  EXPECT_THROW(RunIndividualResults(run.state, run.io), Failure);
}

}  // namespace
}  // namespace dribloto
