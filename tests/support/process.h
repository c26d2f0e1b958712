// Starting a program under test and waiting on it, for every suite that runs
// the real binaries: its argument list and environment built before fork,
// its input fed and its output collected, and every wait bounded, so that a
// hanging program fails its test instead of hanging CTest.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace dribloto::test_support {

using Clock = std::chrono::steady_clock;
using Millis = std::chrono::milliseconds;

// Changes to an environment: a value sets the variable, no value removes it.
using EnvMap = std::map<std::string, std::optional<std::string>>;

struct ExitStatus {
  bool finished = false;  // false: it was still running at the timeout and was killed
  int code = -1;          // the exit status, when it exited
  int signal = 0;         // the signal that ended it, when one did

  static ExitStatus FromWaitStatus(int status);
};
std::ostream& operator<<(std::ostream& out, const ExitStatus& status);

// What is left of the time until `deadline`, for poll; never negative.
int MillisLeft(Clock::time_point deadline);

void SetCloseOnExec(int fd);

// The whole file, or "" when it cannot be read.
std::string ReadFileOrEmpty(const std::string& path);

// Waits for `child` until `deadline`; kills it then. Never leaves a zombie.
ExitStatus Reap(pid_t child, Clock::time_point deadline);

// `settings` with this process's sanitizer settings (a sanitizer build's
// findings are reported as the test run asks), then `changes`.
std::map<std::string, std::string> Environment(std::map<std::string, std::string> settings,
                                               const EnvMap& changes = {});

// A program's arguments and environment, built before fork so that the
// child only calls exec.
class ExecArgs {
 public:
  // `argv` (argv[0] a path) with exactly the environment `env`.
  ExecArgs(std::vector<std::string> argv, const std::map<std::string, std::string>& env);
  ExecArgs(const ExecArgs&) = delete;
  ExecArgs& operator=(const ExecArgs&) = delete;

  // Every file the program writes stops at `bytes` (RLIMIT_FSIZE, with
  // SIGXFSZ ignored, so that a write fails as on a full disk).
  void LimitFileSize(long bytes) { file_size_limit_ = bytes; }
  // The program's address space stops at `bytes` (RLIMIT_AS), so that an
  // allocation fails.
  void LimitMemory(long bytes) { memory_limit_ = bytes; }

  // In the child: runs the program in `folder`; exits 126 or 127 if it cannot.
  [[noreturn]] void Exec(const std::filesystem::path& folder);

 private:
  std::vector<std::string> argv_strings_;
  std::vector<std::string> env_strings_;
  std::vector<char*> argv_;
  std::vector<char*> envp_;
  long file_size_limit_ = -1;
  long memory_limit_ = -1;
};

struct ProcessRequest {
  std::filesystem::path folder;
  std::string input;             // standard input, through a pipe closed after it...
  int input_fd = -1;             // ...or this descriptor (closed here) when it is not -1
  bool keep_input_open = false;  // the pipe stays open after the input
  bool merge_errors = false;     // standard error goes to `out` with standard output
  Millis timeout = std::chrono::seconds(60);            // then SIGKILL
  std::optional<std::chrono::microseconds> kill_after;  // SIGKILL this long after the start
  std::string signal_when;  // send `signal` once standard output shows this
  int signal = 0;
};

struct ProcessOutcome {
  std::string out;
  std::string err;
  ExitStatus exit;
  std::chrono::microseconds elapsed{};
};

// Runs `args` in request.folder in a session of its own (no controlling
// terminal: plain mode whatever CTest runs under) until it ends, feeding its
// input and collecting its output. Output still arriving after the program
// has ended (a command it started holding the pipe) is waited for briefly.
ProcessOutcome RunProcess(ExecArgs& args, const ProcessRequest& request);

}  // namespace dribloto::test_support
