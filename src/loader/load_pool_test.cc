/*
 * Loads whole pools from a folder in memory through LoadPool and checks the values that come out
 * and the failures. Each test starts from the complete pool SetUpPool writes, then overwrites or
 * erases files in it, so a difference in the outcome comes from that change. The reads go through
 * a DataFiles on the same file system, and one test puts a counting file system in between to
 * prove where the loading stops.
 */
#include "loader/load_pool.h"

#include <gtest/gtest.h>

#include "support/pool_builders.h"

namespace dribloto {
namespace {

using test_support::PicksFileName;
using test_support::SetUpPool;

TEST(LoadPool, ReadsEveryFileOfThePool) {
  TestRun run;
  SetUpPool(run.fs, 3);
  run.fs.Set(kResultsFile, test_support::ResultLines(test_support::Favourites(), 32));
  run.fs.Set(kWeightsFile, "1\r\n2\r\n4\r\n8\r\n16\r\n-3\r\n");
  const Pool pool = LoadPool(run.files);
  EXPECT_EQ(pool.teams[1], "Team 1");
  EXPECT_EQ(pool.teams[64], "Team 64");
  ASSERT_EQ(pool.members.size(), 3u);
  EXPECT_EQ(pool.members[2].name, "Member 3");
  EXPECT_EQ(pool.members[2].picks[63], "Team 1");
  EXPECT_EQ(pool.results.count(), 32);
  EXPECT_EQ(pool.results.Winner(32), "Team 63");
  // Rounds count from 1, so index 0 stays 0 and the six lines of the file fill 1 to 6; a negative
  // weight is kept as it is.
  EXPECT_EQ(pool.weights, (RoundWeights{0, 1, 2, 4, 8, 16, -3}));
}

// Each broken pool fails as the dialogue would, naming the file at fault.
TEST(LoadPool, FailuresNameTheFile) {
  struct Case {
    const char* what;
    // Runs on a pool that is otherwise complete, so the failure can only come from this damage.
    std::function<void(MemoryFileSystem&)> damage;
    const char* message;
    std::string detail;
  };
  const Case cases[] = {
      {"no master file", [](MemoryFileSystem& fs) { fs.files().erase(kMasterFile); },
       "File not found", kMasterFile},
      {"short master file", [](MemoryFileSystem& fs) { fs.Set(kMasterFile, "\"A\"\r\n"); },
       "Input past end of file", kMasterFile},
      {"a missing picks file", [](MemoryFileSystem& fs) { fs.files().erase(PicksFileName(2)); },
       "File not found", PicksFileName(2)},
      {"a short picks file", [](MemoryFileSystem& fs) { fs.Set(PicksFileName(3), "\"Ann\"\r\n"); },
       "Input past end of file", PicksFileName(3)},
      {"no results file", [](MemoryFileSystem& fs) { fs.files().erase(kResultsFile); },
       "File not found", kResultsFile},
      {"short weights", [](MemoryFileSystem& fs) { fs.Set(kWeightsFile, "1\r\n1\r\n"); },
       "Input past end of file", kWeightsFile},
  };
  for (const Case& c : cases) {
    // A new pool for each case, or the damage of one would still be there in the next.
    TestRun run;
    SetUpPool(run.fs, 3);
    c.damage(run.fs);
    try {
      LoadPool(run.files);
      ADD_FAILURE() << c.what << " loaded";
    } catch (const Failure& failure) {
      EXPECT_STREQ(failure.what(), c.message) << c.what;
      EXPECT_EQ(failure.detail(), c.detail) << c.what;
    }
  }
}

TEST(LoadPool, ACountAboveFifteenFailsBeforeAnyPicksFileIsRead) {
  TestRun run;
  SetUpPool(run.fs, 15);
  // 16 is the lowest count refused. The files of 15 members are there, so a loader that read them
  // first would show in the count of operations.
  run.fs.Set(kMasterFile, test_support::MasterBytes(16));
  FaultyFileSystem counting(run.fs);
  DataFiles files(counting);
  try {
    LoadPool(files);
    FAIL() << "16 members loaded";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.detail(), kMasterFile);
  }
  EXPECT_EQ(counting.operations(), 1);  // the master file alone
}

TEST(LoadPool, ANegativeCountIsNobodyAndResultsStopAtOneHundredLines) {
  TestRun run;
  SetUpPool(run.fs, 0);
  // A count of -2 is not above the capacity, and the loop from 1 up to it never runs: no members
  // and no failure.
  run.fs.Set(kMasterFile, test_support::MasterBytes(-2));
  run.fs.Set(kResultsFile, test_support::TextLines(std::vector<std::string>(120, "X")));
  const Pool pool = LoadPool(run.files);
  EXPECT_TRUE(pool.members.empty());
  EXPECT_EQ(pool.results.count(), 100);
  EXPECT_EQ(pool.results.played(), 63);
}

}  // namespace
}  // namespace dribloto
