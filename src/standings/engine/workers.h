// Sharing independent tasks out among threads.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace dribloto::standings {

// `threads`, or every core for 0.
inline int ThreadCount(int threads) {
  if (threads > 0) return threads;
  const unsigned cores = std::thread::hardware_concurrency();
  return cores ? static_cast<int>(cores) : 1;
}

// Starts a thread that runs `run`, or throws std::system_error as
// std::thread does when the system cannot start one (a process limit).
using ThreadStarter = std::function<std::thread(std::function<void()> run)>;

// Runs job(worker, task) for tasks 0..count-1 on `threads` threads, the
// calling thread (worker 0) among them; tasks are taken in order as threads
// come free. When a thread cannot be started, the tasks go to the threads
// that did start, so that the calling thread alone may run them all.
// `start` (by default std::thread) starts the helpers. The share of tasks
// done is reported as they finish, by whichever thread finished one, one
// call at a time and never less than before; the calling thread reports the
// whole at the end.
template <typename Job>
void RunTasks(int threads, int64_t count, Job job, const std::function<void(double)>& progress,
              const ThreadStarter& start = {}) {
  std::atomic<int64_t> next{0};
  std::atomic<int64_t> done{0};
  // Any thread reports, not the calling thread alone: a long task of its own
  // (a search subtree that holds most of the completions) would otherwise
  // leave the share where it was while the others finish the rest. A thread
  // that finds another reporting goes on; the next report tells more.
  std::mutex reporting;
  int64_t reported = 0;
  auto work = [&](int worker) {
    for (int64_t task; (task = next.fetch_add(1)) < count;) {
      job(worker, task);
      const int64_t finished = done.fetch_add(1) + 1;
      if (!progress || !reporting.try_lock()) continue;
      const std::lock_guard<std::mutex> held(reporting, std::adopt_lock);
      if (finished > reported) {
        reported = finished;
        progress(static_cast<double>(finished) / static_cast<double>(count));
      }
    }
  };
  // Joined however this function is left, so that no thread outlives it.
  struct Helpers {
    std::vector<std::thread> threads;
    void Join() {
      for (std::thread& helper : threads) {
        if (helper.joinable()) helper.join();
      }
    }
    ~Helpers() { Join(); }
  } helpers;
  helpers.threads.reserve(threads > 1 ? static_cast<size_t>(threads - 1) : 0);
  try {
    for (int worker = 1; worker < threads; ++worker) {
      auto run = [&work, worker] { work(worker); };
      helpers.threads.push_back(start ? start(run) : std::thread(run));
    }
  } catch (const std::system_error&) {
    // Go on with the threads started.
  }
  work(0);
  // The helpers may have taken every task before the calling thread took
  // one (a slow start): the whole is reported once they are all done.
  helpers.Join();
  if (progress && count > 0) progress(1.0);
}

// Every completion of both halves of the bracket: each walk (with size(),
// pieces() and Run(piece, parts)) cut in its pieces, shared out among the
// threads.
template <typename Part, typename Walk>
std::array<std::vector<Part>, 2> WalkPieces(const Walk (&walks)[2], int threads) {
  std::array<std::vector<Part>, 2> parts{std::vector<Part>(walks[0].size()),
                                         std::vector<Part>(walks[1].size())};
  RunTasks(threads, walks[0].pieces() + walks[1].pieces(),
           [&](int, int64_t task) {
             const int piece = static_cast<int>(task);
             const int half = piece < walks[0].pieces() ? 0 : 1;
             walks[half].Run(half ? piece - walks[0].pieces() : piece, parts[half]);
           },
           {});
  return parts;
}

}  // namespace dribloto::standings
