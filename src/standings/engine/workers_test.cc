#include "standings/engine/workers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>

namespace dribloto::standings {
namespace {

// A starter that starts `starts` threads and then fails as the system does
// under a process limit.
ThreadStarter FailingAfter(int starts, int& started) {
  return [starts, &started](std::function<void()> run) {
    if (started == starts) {
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    }
    ++started;
    return std::thread(std::move(run));
  };
}

TEST(RunTasks, EveryTaskRunsOnceOnTheThreadsThatStarted) {
  struct Case {
    int threads;
    int starts;  // helpers started before the system refuses one
  };
  const Case cases[] = {{4, 0}, {4, 1}, {4, 3}, {8, 5}, {1, 0}};
  constexpr int kTasks = 2000;
  for (const Case& c : cases) {
    int started = 0;
    std::vector<std::atomic<int>> runs(kTasks);
    std::mutex mutex;
    std::set<int> workers;
    double last = 0;
    RunTasks(
        c.threads, kTasks,
        [&](int worker, int64_t task) {
          ++runs[task];
          const std::lock_guard<std::mutex> lock(mutex);
          workers.insert(worker);
        },
        [&](double share) { last = share; }, FailingAfter(c.starts, started));
    const std::string label = std::to_string(c.threads) + " threads, " + std::to_string(c.starts);
    EXPECT_EQ(started, std::min(c.starts, c.threads - 1)) << label;
    for (int task = 0; task < kTasks; ++task) ASSERT_EQ(runs[task], 1) << label << " task " << task;
    // Only workers that exist take tasks, so per-worker tallies stay in range.
    EXPECT_LE(*workers.rbegin(), started) << label;
    // Alone, the calling thread does it all and reports it.
    if (started == 0) {
      EXPECT_EQ(workers, std::set<int>{0}) << label;
      EXPECT_EQ(last, 1.0) << label;
    }
  }
}

// A helper that takes every task before the calling thread takes one (as on
// a slow or emulated machine) still leaves the whole reported.
TEST(RunTasks, TheWholeIsReportedWhenHelpersTookEveryTask) {
  const ThreadStarter runs_at_once = [](const std::function<void()>& run) {
    run();
    return std::thread([] {});
  };
  std::vector<double> seen;
  std::atomic<int> ran{0};
  RunTasks(
      3, 50, [&](int, int64_t) { ++ran; }, [&](double share) { seen.push_back(share); },
      runs_at_once);
  EXPECT_EQ(ran, 50);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 1.0);
}

// While the calling thread is held in one long task, the shares of the tasks
// that the helper finishes meanwhile are reported: a long search subtree on
// the calling thread must not leave the progress line frozen (or blank).
TEST(RunTasks, SharesAreReportedWhileTheCallingThreadIsInALongTask) {
  std::mutex mutex;
  std::condition_variable changed;
  bool held = false;      // the calling thread is in its task
  bool reported = false;  // a share below the whole was reported
  bool seen_while_held = false;
  constexpr auto kPatience = std::chrono::seconds(20);
  RunTasks(
      2, 8,
      [&](int worker, int64_t) {
        std::unique_lock<std::mutex> lock(mutex);
        if (worker == 0 && !held) {
          held = true;
          changed.notify_all();
          seen_while_held = changed.wait_for(lock, kPatience, [&] { return reported; });
        } else {
          changed.wait_for(lock, kPatience, [&] { return held; });
        }
      },
      [&](double share) {
        const std::lock_guard<std::mutex> lock(mutex);
        if (share < 1.0) reported = true;
        changed.notify_all();
      });
  EXPECT_TRUE(seen_while_held);
}

}  // namespace
}  // namespace dribloto::standings
