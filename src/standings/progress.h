// Progress of a long analysis, on a terminal only: after the first half
// second a line on stderr tells how far the work is, and it is wiped when the
// work ends, so short reports and redirected output never show it.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace dribloto::standings {

using ProgressClock = std::chrono::steady_clock;
using std::chrono::milliseconds;

inline constexpr milliseconds kProgressDelay{500};
inline constexpr milliseconds kProgressInterval{100};

// What the line shows when; pure, so it is tested without a clock or a
// terminal.
class ProgressLine {
 public:
  explicit ProgressLine(ProgressClock::time_point start, milliseconds delay = kProgressDelay,
                        milliseconds interval = kProgressInterval)
      : start_(start), delay_(delay), interval_(interval) {}

  // The bytes to write at `now` with `fraction` (0..1) of the work done, or
  // below 0 when not known: "" before the delay is up, between redraws and
  // while the line would read the same.
  std::string Update(ProgressClock::time_point now, double fraction);
  // The bytes that wipe the line; "" when nothing was shown.
  std::string Finish();

 private:
  ProgressClock::time_point start_;
  milliseconds delay_;
  milliseconds interval_;
  bool shown_ = false;
  ProgressClock::time_point drawn_{};
  size_t width_ = 0;
  std::string drawn_text_;
};

// Draws a ProgressLine on `fd` from a thread of its own while the work goes
// on, when `fd` is a terminal; otherwise does nothing at all.
class ProgressReporter {
 public:
  explicit ProgressReporter(int fd);
  ~ProgressReporter();  // as Stop()
  ProgressReporter(const ProgressReporter&) = delete;
  ProgressReporter& operator=(const ProgressReporter&) = delete;

  // For AnalysisOptions::progress; empty when nothing is shown.
  std::function<void(double)> Callback();
  // Ends the line; the work is over.
  void Stop();

 private:
  void Run();

  int fd_;
  std::atomic<double> fraction_{-1};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace dribloto::standings
