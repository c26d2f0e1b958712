/*
 * Covers the phases that start a run: banner and opening screen, data-file test, completeness test
 * and load step. Most tests call one phase with prepared files and check the step it returns. Two
 * go through the whole run, to see how a failure in an early phase is reported and what exit
 * status it gives.
 */
#include "run/startup.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "outcomes/results_file.h"
#include "scoring/weights_file.h"
#include "tournament/master_file.h"

#include "support/pool_builders.h"
#include "support/test_run.h"

namespace dribloto {
namespace {

TEST(OpeningScreen, BannerGeometry) {
  for (const std::string& row : Banner()) {
    EXPECT_EQ(row.substr(0, 4), "    ");
    EXPECT_NE(row[4], ' ');  // every letter D starts in the first column
    // Eight letters of 7 columns, seven gaps of 2 and the margin of 4 make 74 columns, which is
    // within the limit.
    EXPECT_LE(row.size(), 76u);
    EXPECT_EQ(row.back(), static_cast<char>(178));
    // Finding no other character also proves that every '#' of the letter patterns was replaced.
    EXPECT_EQ(row.find_first_not_of(std::string(" ") + static_cast<char>(178)), std::string::npos);
  }
  // Two blank columns between letters: column 4 + 9k + 7 and + 8 are blank in every row.
  for (int letter = 0; letter < 7; ++letter) {
    for (int gap : {7, 8}) {
      // For the first letter these are columns 11 and 12, for the seventh 65 and 66.
      size_t column = 4 + 9 * letter + gap;
      for (const std::string& row : Banner()) {
        // Rows are trimmed at the right, so the index is checked against each row's own length.
        if (column < row.size()) {
          EXPECT_EQ(row[column], ' ') << letter;
        }
      }
    }
  }
}

TEST(OpeningScreen, RowsAndTheWait) {
  TestRun run({"key"});
  EXPECT_EQ(RunOpening(run.state, run.io), Step::kDataFileTest);
  EXPECT_EQ(run.screen.transcript().substr(0, 2), "\f\n");
  EXPECT_EQ(run.screen.Row(1), "");
  // Character 178 of code page 437 appears as U+2593. Each takes three bytes in UTF-8, so ten
  // bytes cover the margin and two blocks.
  EXPECT_EQ(run.screen.Row(2).substr(0, 10), "    \u2593\u2593");
  EXPECT_EQ(run.screen.Row(8), "");
  EXPECT_EQ(run.screen.Row(9),
            "    A program for tracking the performance of  a group of people forecasting");
  EXPECT_EQ(run.screen.Row(10), "    the outcome of the 64-team playoffs.");
  EXPECT_EQ(run.screen.Row(14), "");
  EXPECT_EQ(run.screen.Row(15), "    Press any key to continue ... v3.0");
  // The prompt is on row 15, so the cursor has moved to the line below it after the key.
  EXPECT_EQ(run.screen.cursor_row(), 16);
  EXPECT_EQ(run.screen.pending_input(), 0u);
}

TEST(DataFileTest, AnyMissingFileLeadsToTheSetUp) {
  const char* names[] = {kMasterFile, kResultsFile, kWeightsFile};
  for (const char* missing : names) {
    TestRun run;
    for (const char* name : names) {
      // Both pointers come from the same array, so comparing addresses is enough to leave out the
      // chosen file.
      if (name != missing) run.fs.Set(name, "");
    }
    EXPECT_EQ(RunDataFileTest(run.state, run.io), Step::kFirstTimeSetUp) << missing;
  }
  TestRun run;
  // Empty files pass this test; whether their contents are complete is decided in the next step.
  for (const char* name : names) run.fs.Set(name, "");
  EXPECT_EQ(RunDataFileTest(run.state, run.io), Step::kCompletenessTest);
}

// A pool folder that another run holds.
class HeldFolder : public MemoryFileSystem {
 public:
  // This is the error a non-blocking lock gives when another holder has it.
  int LockFolder() override { return EWOULDBLOCK; }
};

TEST(DataFileTest, APoolAnotherRunHoldsEndsTheRunAndWritesNothing) {
  // One answer is for the opening screen's wait, the other for the key asked for after the fatal
  // report.
  TestRun run({"", ""});
  HeldFolder held;
  DataFiles files(held);
  Io io{run.console, run.printer, files};
  EXPECT_EQ(dribloto::Run(io), 1);
  EXPECT_NE(run.screen.transcript().find(
                "v3.0\nFile already open in data-file test (another run is using this pool)\n"
                "Hit any key to return to system\n"),
            std::string::npos)
      << run.screen.transcript();
  // An empty file system shows that the run stopped at the claim, before the set-up could create
  // anything.
  EXPECT_TRUE(held.files().empty());
  EXPECT_EQ(run.printed, "");
}

TEST(LoadStep, ReadsTeamsAndCount) {
  TestRun run;
  ValueWriter master;
  for (int team = 1; team <= 64; ++team) master.Text("Team " + std::to_string(team));
  master.Integer(-4);
  run.fs.Set(kMasterFile, master.contents());
  EXPECT_EQ(RunLoad(run.state, run.io), Step::kPool);
  EXPECT_EQ(run.state.teams[1], "Team 1");
  EXPECT_EQ(run.state.teams[64], "Team 64");
  EXPECT_EQ(run.state.participant_count, 0);  // a negative count is taken as none
}

TEST(Run, EndOfInputAtTheOpeningWaitIsReportedWithStatusOne) {
  // With no scripted input, the wait for a key fails while the opening screen is still the current
  // step, and the report names that phase.
  TestRun run;
  EXPECT_EQ(run.RunAll(), 1);
  EXPECT_NE(
      run.screen.transcript().find(
          "v3.0\nInput past end of file in opening screen\nHit any key to return to system\n"),
      std::string::npos);
}

using test_support::MasterBytes;

TEST(CompletenessTest, OnlySixtyFiveValuesAreComplete) {
  // Team 1's quoted name holds a comma and is still one value.
  std::string sixty_four = "\"Smith, A\"\r\n";
  for (int team = 2; team <= 64; ++team)
    sixty_four += test_support::Quoted(test_support::TeamName(team));
  // The cases lie on both sides of 65. An empty line counts as a value: 64 names, the count and
  // the empty line make 66, so that file is incomplete.
  struct Case {
    const char* what;
    std::string contents;
    Step next;
  } cases[] = {
      {"64 names, no count", sixty_four, Step::kTeamEntry},
      {"65 values", sixty_four + "0\r\n", Step::kLoad},
      {"66 values", sixty_four + "0\r\n7\r\n", Step::kTeamEntry},
      {"an empty line at the end", sixty_four + "0\r\n\r\n", Step::kTeamEntry},
      {"empty file", "", Step::kTeamEntry},
  };
  for (const Case& c : cases) {
    TestRun run;
    run.fs.Set(kMasterFile, c.contents);
    EXPECT_EQ(RunCompletenessTest(run.state, run.io), c.next) << c.what;
  }
}

TEST(CompletenessTest, AWordAsTheLastLineIsCompleteAndCountsNobody) {
  TestRun run;
  run.fs.Set(kMasterFile, MasterBytes("several"));
  // A count left from before makes the later 0 meaningful: the load step must overwrite it.
  run.state.participant_count = 9;
  EXPECT_EQ(RunCompletenessTest(run.state, run.io), Step::kLoad);
  EXPECT_EQ(RunLoad(run.state, run.io), Step::kPool);
  EXPECT_EQ(run.state.participant_count, 0);
  EXPECT_EQ(run.state.teams[64], "Team 64");
}

}  // namespace
}  // namespace dribloto
