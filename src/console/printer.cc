#include "console/printer.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#include "console/failure.h"
#include "console/plain_terminal.h"

namespace dribloto {
namespace {

// Where a printer command's standard output and standard error go: a file of
// the program's own, unlinked at once. Nothing the command says (lp's request
// id, its complaint about a missing queue) lands on the dialogue's screen, and
// the first line of it can go into the fault report. /dev/null when no such
// file can be made: the screen stays clean all the same.
int CommandOutputFile() {
  const char* folder = std::getenv("TMPDIR");
  if (folder == nullptr || *folder == '\0') folder = "/tmp";
  int fd = ::open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  std::string path = std::string(folder) + "/dribloto-printer-XXXXXX";
  fd = mkostemp(path.data(), O_CLOEXEC);
  if (fd >= 0) {
    ::unlink(path.c_str());
    return fd;
  }
  return ::open("/dev/null", O_WRONLY | O_CLOEXEC);
}

// The first line a command wrote to `fd`, without its line end; "" if none.
std::string FirstLine(int fd) {
  char buffer[512];
  ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
  if (n <= 0) return "";
  std::string line(buffer, static_cast<size_t>(n));
  line.erase(std::min(line.find('\n'), line.size()));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

class FdPort : public PrinterPort {
 public:
  // `child` and `output` only for a command: its process and its output file.
  FdPort(int fd, pid_t child, int output) : fd_(fd), child_(child), output_(output) {}
  ~FdPort() override {
    try {
      Close();
    } catch (const Failure&) {
    }
    if (output_ >= 0) ::close(output_);
  }

  void Send(std::string_view line) override {
    if (int err = WriteAll(fd_, line)) {
      // The command stopped reading: it has ended, or will, and says why.
      if (child_ > 0 && err == EPIPE) {
        Reap();
        throw Failure("Device fault", CommandDetail());
      }
      throw Failure(PrinterErrorMessage(err), "printer");
    }
  }

  void Close() override {
    if (fd_ < 0) return;
    int err = ::close(fd_) == 0 ? 0 : errno;
    fd_ = -1;
    if (child_ > 0 && !Reap()) throw Failure("Device fault", CommandDetail());
    if (err != 0) throw Failure(PrinterErrorMessage(err), "printer");
  }

 private:
  // Waits for the command to end; true when it exited with status 0.
  bool Reap() {
    int status = 0;
    while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    child_ = 0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  std::string CommandDetail() const {
    std::string said = output_ >= 0 ? FirstLine(output_) : "";
    return said.empty() ? "printer" : "printer: " + said;
  }

  int fd_;
  pid_t child_;
  int output_;
};

std::unique_ptr<PrinterPort> OpenCommand(const std::string& command) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw Failure("Device fault", "printer");
  int output = CommandOutputFile();
  pid_t child = fork();
  if (child < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    if (output >= 0) ::close(output);
    throw Failure("Device fault", "printer");
  }
  if (child == 0) {
    // NOLINTNEXTLINE(cert-err33-c): cannot fail for a valid signal; the child is about to exec
    signal(SIGPIPE, SIG_DFL);
    dup2(fds[0], STDIN_FILENO);
    if (output >= 0) {
      dup2(output, STDOUT_FILENO);
      dup2(output, STDERR_FILENO);
    }
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ::close(fds[0]);
  return std::make_unique<FdPort>(fds[1], child, output);
}

}  // namespace

std::string PrinterErrorMessage(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return "Out of paper";
    case EAGAIN:
    case ETIMEDOUT:
    case EBUSY:
      return "Device timeout";
    default:
      return "Device I/O error";
  }
}

std::unique_ptr<PrinterPort> OpenPrinterPort(const std::string& target) {
  if (!target.empty() && target[0] == '|') return OpenCommand(target.substr(1));
  int fd = ::open(target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) throw Failure("Device fault", target);
  return std::make_unique<FdPort>(fd, 0, -1);
}

std::string PrinterTargetFromEnvironment() {
  const char* target = std::getenv("DRIBLOTO_PRINTER");
  return target != nullptr && *target != '\0' ? target : "dribloto.prn";
}

class Printer::Sink : public LineSink {
 public:
  explicit Sink(Printer& printer) : printer_(printer) {}
  void Put(std::string_view bytes) override { printer_.line_.append(bytes); }
  void Wrap() override { EndLine(); }
  void EndLine() override {
    printer_.line_ += "\r\n";
    std::string line;
    line.swap(printer_.line_);
    printer_.port_->Send(line);
  }

 private:
  Printer& printer_;
};

Printer::Printer(std::string target, bool utf8) : target_(std::move(target)), model_(utf8) {}

Printer::Printer(std::unique_ptr<PrinterPort> port, bool utf8)
    : port_(std::move(port)), model_(utf8) {}

Printer::~Printer() {
  try {
    Close();
  } catch (const Failure&) {
  }
}

void Printer::Write(std::string_view text, Sep sep) {
  if (!port_) port_ = OpenPrinterPort(target_);
  Sink sink(*this);
  // Names come from files anyone may have written: an ESC or a BEL would
  // drive the printer, so the page shows them as the screen does.
  model_.Item(sink, PrintText(text, model_.utf8()), sep);
}

void Printer::Write(int32_t value, Sep sep) {
  Write(NumberForm(value), sep);
}

void Printer::EmptyLine() {
  Write(std::string_view(), Sep::kLineEnd);
}

void Printer::Close() {
  if (closed_ || !port_) return;
  closed_ = true;
  if (!line_.empty()) port_->Send(line_);
  line_.clear();
  port_->Close();
}

}  // namespace dribloto
