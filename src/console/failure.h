// The one failure type of the program. Every failing console, printer or file
// operation throws it; the run catches it once, at the top, for the fatal error
// report, so nothing below has to thread a status back up.
#pragma once

#include <stdexcept>
#include <string>

namespace dribloto {

class Failure : public std::runtime_error {
 public:
  // `message` is the text the operator sees first ("Disk full"); `detail` names
  // what was being worked on (a file name), if anything.
  explicit Failure(const std::string& message, std::string detail = "")
      : std::runtime_error(message), message_(message), detail_(std::move(detail)) {}

  // The whole message: what() ends at the first NUL, and a message that
  // quotes a name from a file may hold one.
  const std::string& message() const { return message_; }
  const std::string& detail() const { return detail_; }

 private:
  std::string message_;
  std::string detail_;
};

// Ctrl-C at a question. It ends the run like a failure, but its report reads
// "*Break*" rather than a failure message.
class Break : public Failure {
 public:
  Break() : Failure("*Break*") {}
};

// The operator's text for a failed file operation's errno; one place, so that
// every file error reads alike.
std::string FileErrorMessage(int err);

}  // namespace dribloto

namespace dribloto {

// SIGTERM or SIGHUP: the run ends at once, without the report's key wait.
class Terminated : public Failure {
 public:
  explicit Terminated(int signal) : Failure("Terminated"), signal_(signal) {}
  int signal() const { return signal_; }

 private:
  int signal_;
};

}  // namespace dribloto
