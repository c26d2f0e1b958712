// Sharing independent tasks out among threads.
#pragma once

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace dribloto::standings {

// `threads`, or every core for 0.
inline int ThreadCount(int threads) {
  if (threads > 0) return threads;
  const unsigned cores = std::thread::hardware_concurrency();
  return cores ? static_cast<int>(cores) : 1;
}

// Runs job(worker, task) for tasks 0..count-1 on `threads` threads, the
// calling thread (worker 0) among them; tasks are taken in order as threads
// come free. The calling thread reports the share of tasks done.
template <typename Job>
void RunTasks(int threads, int64_t count, Job job, const std::function<void(double)>& progress) {
  std::atomic<int64_t> next{0};
  std::atomic<int64_t> done{0};
  auto work = [&](int worker) {
    for (int64_t task; (task = next.fetch_add(1)) < count;) {
      job(worker, task);
      const int64_t finished = done.fetch_add(1) + 1;
      if (worker == 0 && progress) progress(static_cast<double>(finished) / count);
    }
  };
  std::vector<std::thread> helpers;
  for (int worker = 1; worker < threads; ++worker) helpers.emplace_back(work, worker);
  work(0);
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace dribloto::standings
