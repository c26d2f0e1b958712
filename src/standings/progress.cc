/*
 * A reporter thread wakes every kProgressInterval, asks a ProgressLine for bytes and writes them
 * out, while the working thread only stores a fraction in an atomic. Stop sets the flag, wakes the
 * thread and joins it; the thread wipes the line as its last act.
 */
#include "standings/progress.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <system_error>

namespace dribloto::standings {
namespace {

void WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return;  // progress is a courtesy: a failing terminal is left alone
    done += static_cast<size_t>(n);
  }
}

}  // namespace

std::string ProgressLine::Update(ProgressClock::time_point now, double fraction) {
  if (now - start_ < delay_) return "";
  if (shown_ && now - drawn_ < interval_) return "";
  std::string text = "Working out the standings...";
  if (fraction >= 0) {
    const int percent = static_cast<int>(std::floor(std::min(fraction, 1.0) * 100));
    text += " " + std::to_string(percent) + "%";
  }
  if (shown_ && text == drawn_text_) return "";
  drawn_text_ = text;
  const size_t width = text.size();
  // Blanks up to the widest text drawn so far, since \r moves the cursor but erases nothing: after
  // 33 characters ending in 100%, the bare 28 get 5 blanks.
  if (width < width_) text += std::string(width_ - width, ' ');
  width_ = std::max(width_, width);
  shown_ = true;
  drawn_ = now;
  return "\r" + text;
}

std::string ProgressLine::Finish() {
  if (!shown_) return "";
  shown_ = false;
  return "\r" + std::string(width_, ' ') + "\r";
}

ProgressReporter::ProgressReporter(int fd) : fd_(fd) {
  if (isatty(fd) != 1) return;
  try {
    thread_ = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    // No thread to draw with: the work goes on without a progress line.
  }
}

ProgressReporter::~ProgressReporter() {
  Stop();
}

std::function<void(double)> ProgressReporter::Callback() {
  if (!thread_.joinable()) return {};
  // The function captures this, so it must not be called once the reporter is gone.
  return [this](double fraction) { fraction_.store(fraction, std::memory_order_relaxed); };
}

void ProgressReporter::Stop() {
  // A joined thread is no longer joinable, so the destructor may follow an explicit Stop.
  if (!thread_.joinable()) return;
  {
    // Taking the mutex keeps the change from falling between the thread's test of stop_ and its
    // wait, where the wake-up would be missed.
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void ProgressReporter::Run() {
  ProgressLine line(ProgressClock::now());
  std::unique_lock<std::mutex> lock(mutex_);
  while (!wake_.wait_for(lock, kProgressInterval, [this] { return stop_; })) {
    WriteAll(fd_, line.Update(ProgressClock::now(), fraction_.load(std::memory_order_relaxed)));
  }
  WriteAll(fd_, line.Finish());
}

}  // namespace dribloto::standings
