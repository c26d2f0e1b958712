/*
 * Runs a line-based console over two file descriptors. Output collects in out_ until Flush writes
 * it, and reading does not flush, so a prompt must be flushed before the wait for its answer.
 * Input arrives in blocks in in_, where in_pos_ marks how far ReadLine has handed it out.
 * Termination signals and interrupts leave the waits as exceptions.
 */
#include "console/plain_terminal.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "console/failure.h"
#include "console/signals.h"

namespace dribloto {

int WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      // An interrupted write is retried unless a termination signal has come; then EINTR goes back
      // to the caller, and Flush turns it into Terminated.
      if (errno == EINTR && TerminationSignal() == 0) continue;
      return errno;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

PlainTerminal::PlainTerminal(int in_fd, int out_fd, bool utf8)
    : in_fd_(in_fd), out_fd_(out_fd), utf8_(utf8), input_is_tty_(isatty(in_fd) == 1) {}

void PlainTerminal::Flush() {
  if (out_.empty()) return;
  // out_ is emptied before the write, so a failed flush is not sent again by the next one.
  std::string pending;
  pending.swap(out_);
  if (WriteAll(out_fd_, pending) != 0) {
    if (int sig = TerminationSignal()) throw Terminated(sig);
    throw Failure("Device I/O error", "console");
  }
}

bool PlainTerminal::Fill() {
  if (eof_) return false;
  char buffer[4096];
  for (;;) {
    // Waited for first, so that a signal that comes between the prompt and
    // the read still ends the wait; the read then finds input, or the end
    // of it, at once.
    if (WaitReadable(in_fd_, -1, true) == Wait::kSignal) {
      if (int sig = TerminationSignal()) throw Terminated(sig);
      if (TakeInterrupt()) throw Break();
      continue;
    }
    ssize_t n = ::read(in_fd_, buffer, sizeof buffer);
    if (n > 0) {
      in_.erase(0, in_pos_);
      in_pos_ = 0;
      in_.append(buffer, static_cast<size_t>(n));
      return true;
    }
    // A read error other than an interruption counts as the end of input, and eof_ keeps it that
    // way.
    if (n == 0 || errno != EINTR) {
      eof_ = true;
      return false;
    }
    if (int sig = TerminationSignal()) throw Terminated(sig);
    if (TakeInterrupt()) throw Break();
  }
}

std::optional<std::string> PlainTerminal::ReadLine(std::string_view) {
  if (TakeInterrupt()) throw Break();
  for (;;) {
    size_t end = in_.find('\n', in_pos_);
    // A last line without a line end still counts: "a\nb" gives "a", then "b", then nothing.
    if (end != std::string::npos || (!Fill() && in_pos_ < in_.size())) {
      if (end == std::string::npos) end = in_.size();
      std::string line = in_.substr(in_pos_, end - in_pos_);
      in_pos_ = end < in_.size() ? end + 1 : end;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.size() > kMaxLine) line.resize(kMaxLine);
      return line;
    }
    if (eof_) return std::nullopt;
  }
}

bool PlainTerminal::WaitKey() {
  return ReadLine("").has_value();
}

void PlainTerminal::DiscardTypeahead() {
  if (!input_is_tty_) return;  // a script's lines are not typed ahead
  tcflush(in_fd_, TCIFLUSH);
  in_.clear();
  in_pos_ = 0;
}

}  // namespace dribloto
