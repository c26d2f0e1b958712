// Every file operation of dribloto-pool's writing commands made to fail in
// turn, once or from then on. After each run the folder must hold the old
// state or the new one, a refusal must leave it byte for byte as it was,
// and a run without faults must then go through.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>

#include "pool_tool_steps.h"
#include "support/memory_file_system.h"

namespace dribloto::reliability {
namespace {

using test_support::SmallPool;
using test_support::ToolRun;

struct Tally {
  int faults = 0;
  int refused_unchanged = 0;
  int made_anyway = 0;  // the change was whole before the fault (the log line, say)
};

// Runs `step` on `files` with operation n failing, for n = 1, 2, ... until
// a run does not reach the n-th operation.
void FailEachOperation(const Files& files, const ToolStep& step, Tally& tally) {
  const Files after = AfterToolStep(files, step);
  for (const bool sticky : {false, true}) {
    for (int n = 1;; ++n) {
      SCOPED_TRACE(step.words[0] + ", operation " + std::to_string(n) +
                   (sticky ? " and every later one" : " once"));
      ToolRun run(files);
      run.documents["pool.json"] = step.document;
      FaultyFileSystem faulty(run.fs);
      faulty.FailAt(n, n % 2 ? ENOSPC : EIO, sticky);
      run.through = &faulty;
      const int status = run.Run(step.words);
      if (!faulty.failed()) {
        EXPECT_EQ(status, 0) << run.complaint();
        EXPECT_EQ(DataFilesOf(run.files()), after);
        break;
      }
      ++tally.faults;
      const Files data = DataFilesOf(run.files());
      if (status == 0 || data == after) {
        ++tally.made_anyway;
        EXPECT_EQ(data, after);
      } else {
        EXPECT_EQ(status, 1);
        EXPECT_EQ(run.complaint().find('\n'), std::string::npos);
        if (run.files() == files) ++tally.refused_unchanged;
        // A restore or a new pool cut short may leave files of its own, but
        // never a pool.
        if (step.words[0] == "restore" || step.words[0] == "new") {
          EXPECT_EQ(data.count("dribloto.mas"), 0u);
        } else {
          EXPECT_EQ(data, DataFilesOf(files));
        }
        // Without the fault the same command goes through.
        ToolRun again(run.files());
        again.documents["pool.json"] = step.document;
        EXPECT_EQ(again.Run(step.words), 0) << again.complaint();
        EXPECT_EQ(DataFilesOf(again.files()), after);
      }
      if (testing::Test::HasFailure()) return;
    }
  }
}

TEST(PoolToolFaults, EveryFileOperationFailingInTurnLeavesTheOldStateOrTheNew) {
  std::mt19937 rng(7);
  Tally tally;
  Files empty;
  FailEachOperation(empty, NextToolStep(empty, rng), tally);  // restore
  const Files pool = SmallPool(2);
  ToolStep enter = NextToolStep(pool, rng);
  while (enter.words[0] != "enter") enter = NextToolStep(pool, rng);
  FailEachOperation(pool, enter, tally);
  FailEachOperation(pool, {{"correct", "--yes", "1", "East Hawks"}, ""}, tally);  // cuts rounds
  FailEachOperation(SmallPool(6), {{"correct", "--yes", "63", "Midwest Bears"}, ""}, tally);
  std::string teams = "region,team\n";
  for (const std::string& team : test_support::TeamNames()) teams += "Region A," + team + "\n";
  for (size_t at = 0, row = 0; (at = teams.find("Region A", at)) != std::string::npos; ++row) {
    teams[at + 7] = static_cast<char>('A' + row / 16);  // four regions of sixteen
    at += 8;
  }
  FailEachOperation(empty, {{"new", "--yes", "pool.json"}, teams}, tally);
  FailEachOperation(pool, {{"weights", "1", "2", "4", "8", "16", "-32"}, ""}, tally);
  FailEachOperation(pool, {{"config", "regions", "E", "W", "S", "M"}, ""}, tally);
  std::printf(
      "faults injected: %d, refused with the folder unchanged: %d, change made anyway: %d\n",
      tally.faults, tally.refused_unchanged, tally.made_anyway);
}

}  // namespace
}  // namespace dribloto::reliability
