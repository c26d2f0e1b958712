// The one failure type of the program. Every failing console, printer or file
// operation throws it; the run catches it once, at the top, for the fatal error
// report, so nothing below has to thread a status back up.
#pragma once

#include <new>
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

// Runs `read`, which reads what `source` names (a file, standard input), with
// an allocation failure made a Failure that names it. The callers read all
// they take before they write anything, so nothing has changed then.
template <class Read>
auto ReadInMemory(const std::string& source, Read&& read) -> decltype(read()) {
  try {
    return read();
  } catch (const std::bad_alloc&) {
    throw Failure(source + ": too large to read in the memory there is; nothing changed");
  }
}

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
