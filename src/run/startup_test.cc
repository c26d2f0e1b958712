#include "run/startup.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "support/test_run.h"

namespace dribloto {
namespace {

TEST(OpeningScreen, BannerGeometry) {
  for (const std::string& row : Banner()) {
    EXPECT_EQ(row.substr(0, 4), "    ");
    EXPECT_NE(row[4], ' ');  // every letter D starts in the first column
    EXPECT_LE(row.size(), 76u);
    EXPECT_EQ(row.back(), static_cast<char>(178));
    EXPECT_EQ(row.find_first_not_of(std::string(" ") + static_cast<char>(178)), std::string::npos);
  }
  // Two blank columns between letters: column 4 + 9k + 7 and + 8 are blank in every row.
  for (int letter = 0; letter < 7; ++letter) {
    for (int gap : {7, 8}) {
      size_t column = 4 + 9 * letter + gap;
      for (const std::string& row : Banner()) {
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
  EXPECT_EQ(run.screen.Row(2).substr(0, 10), "    \u2593\u2593");
  EXPECT_EQ(run.screen.Row(8), "");
  EXPECT_EQ(run.screen.Row(9),
            "    A program for tracking the performance of  a group of people forecasting");
  EXPECT_EQ(run.screen.Row(10), "    the outcome of the 64-team playoffs.");
  EXPECT_EQ(run.screen.Row(14), "");
  EXPECT_EQ(run.screen.Row(15), "    Press any key to continue ... v3.0");
  EXPECT_EQ(run.screen.cursor_row(), 16);
  EXPECT_EQ(run.screen.pending_input(), 0u);
}

TEST(DataFileTest, AnyMissingFileLeadsToTheSetUp) {
  const char* names[] = {kMasterFile, kResultsFile, kWeightsFile};
  for (const char* missing : names) {
    TestRun run;
    for (const char* name : names) {
      if (name != missing) run.fs.Set(name, "");
    }
    EXPECT_EQ(RunDataFileTest(run.state, run.io), Step::kFirstTimeSetUp) << missing;
  }
  TestRun run;
  for (const char* name : names) run.fs.Set(name, "");
  EXPECT_EQ(RunDataFileTest(run.state, run.io), Step::kCompletenessTest);
}

// A pool folder that another run holds.
class HeldFolder : public MemoryFileSystem {
 public:
  int LockFolder() override { return EWOULDBLOCK; }
};

TEST(DataFileTest, APoolAnotherRunHoldsEndsTheRunAndWritesNothing) {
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
  EXPECT_TRUE(held.files().empty());
  EXPECT_EQ(run.printed, "");
}

TEST(LoadStep, ReadsTeamsAndCountAndFillsThePicksFileTable) {
  TestRun run;
  ValueWriter master;
  for (int team = 1; team <= 64; ++team) master.Text("Team " + std::to_string(team));
  master.Integer(-4);
  run.fs.Set(kMasterFile, master.contents());
  EXPECT_EQ(RunLoad(run.state, run.io), Step::kPool);
  EXPECT_EQ(run.state.teams[1], "Team 1");
  EXPECT_EQ(run.state.teams[64], "Team 64");
  EXPECT_EQ(run.state.participant_count, 0);  // a negative count is taken as none
  EXPECT_EQ(run.state.picks_files[1], "dribloto.001");
  EXPECT_EQ(run.state.picks_files[15], "dribloto.015");
  EXPECT_EQ(run.state.picks_files[16], "");
}

TEST(Run, EndOfInputAtTheOpeningWaitIsReportedWithStatusOne) {
  TestRun run;
  EXPECT_EQ(run.RunAll(), 1);
  EXPECT_NE(
      run.screen.transcript().find(
          "v3.0\nInput past end of file in opening screen\nHit any key to return to system\n"),
      std::string::npos);
}

}  // namespace
}  // namespace dribloto
