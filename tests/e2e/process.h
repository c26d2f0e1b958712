// The harness's own plumbing for starting a program and waiting on it:
// environments and argument lists built before fork, bounded waits, and
// the capture of a child's output. Shared by the pty and plain sessions and
// by runs of other programs.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "harness.h"

namespace dribloto::e2e {

using Clock = std::chrono::steady_clock;

// Where the dialogue prints, inside a session's home folder.
inline constexpr const char* kPrinterFile = "printer.out";

// What is left of the time until `deadline`, for poll; never negative.
int MillisLeft(Clock::time_point deadline);

void SetCloseOnExec(int fd);

// The whole file, or "" when it cannot be read.
std::string ReadFileOrEmpty(const std::string& path);

// Waits for `child` until `deadline`; kills it then. Never leaves a zombie.
ExitStatus Reap(pid_t child, Clock::time_point deadline);

// What a child wrote to its stdout and stderr pipes, and how it ended.
struct ChildOutput {
  std::string out;
  std::string err;
  ExitStatus exit;  // not finished when it outlived `timeout` and was killed
};

// Reads `out_fd` and `err_fd` (the read ends of the child's pipes, closed
// here) until both end, then reaps `child`; kills it once `timeout` is up.
ChildOutput CollectOutput(pid_t child, int out_fd, int err_fd, Millis timeout);

// A program's arguments and environment, built before fork so that the
// child only calls exec.
class ExecArgs {
 public:
  // `argv` (argv[0] a path) with PATH, HOME (`home`), LC_ALL=C.UTF-8 and the
  // sanitizers' settings, then `extra`, then `changes`.
  ExecArgs(std::vector<std::string> argv, const TempFolder& home,
           const std::map<std::string, std::string>& extra, const EnvMap& changes);
  ExecArgs(const ExecArgs&) = delete;
  ExecArgs& operator=(const ExecArgs&) = delete;

  // In the child: runs the program in `folder`; exits 126 or 127 if it cannot.
  [[noreturn]] void Exec(const std::filesystem::path& folder);

 private:
  std::vector<std::string> argv_strings_;
  std::vector<std::string> env_strings_;
  std::vector<char*> argv_;
  std::vector<char*> envp_;
};

// The dialogue's arguments: TERM as given, INPUTRC a fixed file written into
// `home`, and DRIBLOTO_PRINTER the session's printer file.
std::vector<std::string> DialogueArgv();
std::map<std::string, std::string> DialogueEnvironment(const TempFolder& home,
                                                       std::string_view term);

// Runs `args` in `folder` with no controlling terminal, `input` (closed
// here) as its standard input, and collects its output until it ends or
// `timeout` is up.
ChildOutput RunCaptured(ExecArgs& args, const std::filesystem::path& folder, int input,
                        Millis timeout);

}  // namespace dribloto::e2e
