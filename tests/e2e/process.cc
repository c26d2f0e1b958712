/*
 * Starts child programs and waits for them under a deadline. ExecArgs lays out argv and the
 * environment before fork, and the child then needs nothing but its Exec. RunCaptured connects a
 * child to two pipes and hands the read ends to CollectOutput, which gathers both streams and
 * passes the child on to Reap. One deadline covers the reading and the reaping, so a child that
 * closes its output and lingers is still stopped in time.
 */
#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace dribloto::e2e {
namespace {

// Debian's own inputrc binds these; Insert as quoted-insert in particular, so
// the program has to rebind it whatever the system file says.
constexpr const char* kInputrc =
    "set bell-style audible\n"
    "\"\\e[1~\": beginning-of-line\n"
    "\"\\e[4~\": end-of-line\n"
    "\"\\e[3~\": delete-char\n"
    "\"\\e[2~\": quoted-insert\n";

// A descriptor that polls readable once `child` has ended, or -1.
int ExitDescriptor(pid_t child) {
  return static_cast<int>(syscall(SYS_pidfd_open, child, 0));
}

}  // namespace

int MillisLeft(Clock::time_point deadline) {
  // The cast drops fractions: with 0.9 ms left this gives 0, and a poll with that limit returns at
  // once.
  auto left = std::chrono::duration_cast<Millis>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

void SetCloseOnExec(int fd) {
  fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
}

std::string ReadFileOrEmpty(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

ExitStatus Reap(pid_t child, Clock::time_point deadline) {
  int exit_fd = ExitDescriptor(child);
  int status = 0;
  pid_t done;
  for (;;) {
    // The child is looked at before the clock, so one that has already ended is collected with its
    // real status even when the deadline has passed.
    done = waitpid(child, &status, WNOHANG);
    if (done < 0 && errno == EINTR) continue;
    if (done != 0 || Clock::now() >= deadline) break;
    // Without a pidfd (an old kernel), look again every few milliseconds.
    struct pollfd pfd = {exit_fd, POLLIN, 0};
    // With exit_fd at -1, poll ignores the entry and serves as a sleep of at most 2 ms.
    poll(&pfd, 1, exit_fd >= 0 ? MillisLeft(deadline) : std::min(2, MillisLeft(deadline)));
  }
  if (exit_fd >= 0) close(exit_fd);
  if (done == child) return ExitStatus::FromWaitStatus(status);
  if (done == 0) {
    // SIGKILL can't be caught or ignored, so the blocking wait after it ends and removes the
    // zombie. The status it yields is dropped, and the caller gets a default ExitStatus.
    kill(child, SIGKILL);
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  return {};
}

ExecArgs::ExecArgs(std::vector<std::string> argv, const TempFolder& home,
                   const std::map<std::string, std::string>& extra, const EnvMap& changes)
    : argv_strings_(std::move(argv)) {
  std::map<std::string, std::string> env = {
      {"PATH", std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin"},
      {"HOME", home.path().string()},
      {"LC_ALL", "C.UTF-8"},
  };
  // A sanitizer build's settings still reach the program.
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name)) env[name] = value;
  }
  // Later entries overwrite earlier ones, so the caller's changes win over everything, and a
  // change without a value removes the variable altogether.
  for (const auto& [name, value] : extra) env[name] = value;
  for (const auto& [name, value] : changes) {
    if (value)
      env[name] = *value;
    else
      env.erase(name);
  }
  for (const auto& [name, value] : env) env_strings_.push_back(name + "=" + value);
  // Pointers are taken once all the strings are in place: a push_back that moves the vector would
  // leave them dangling. They point into this object's own strings, which is why it can't be
  // copied.
  for (std::string& entry : env_strings_) envp_.push_back(entry.data());
  envp_.push_back(nullptr);
  for (std::string& arg : argv_strings_) argv_.push_back(arg.data());
  argv_.push_back(nullptr);
}

void ExecArgs::Exec(const std::filesystem::path& folder) {
  // _exit leaves without running the parent's exit handlers or flushing its copied stdio buffers,
  // which would print their contents twice.
  if (chdir(folder.c_str()) != 0) _exit(126);
  execve(argv_[0], argv_.data(), envp_.data());
  _exit(127);
}

std::vector<std::string> DialogueArgv() {
  return {DRIBLOTO_BINARY};
}

std::map<std::string, std::string> DialogueEnvironment(const TempFolder& home,
                                                       std::string_view term) {
  home.Write("inputrc", kInputrc);
  return {{"TERM", std::string(term)},
          {"INPUTRC", home / "inputrc"},
          {"DRIBLOTO_PRINTER", home / kPrinterFile}};
}

ChildOutput CollectOutput(pid_t child, int out_fd, int err_fd, Millis timeout) {
  ChildOutput output;
  const auto deadline = Clock::now() + timeout;
  pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  std::string* sinks[2] = {&output.out, &output.err};
  int open_pipes = 2;
  while (open_pipes > 0 && Clock::now() < deadline) {
    // Covers both a timeout and an interrupted poll; the loop condition then decides whether time
    // is left. Polling both pipes together keeps a child from blocking on one while the other is
    // being read.
    if (poll(fds, 2, MillisLeft(deadline)) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[65536];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<size_t>(n));
      } else {
        close(fds[i].fd);
        // poll skips negative descriptors, so the finished pipe no longer wakes the loop, and the
        // close after the loop passes over it.
        fds[i].fd = -1;
        --open_pipes;
      }
    }
  }
  for (const pollfd& fd : fds) {
    if (fd.fd >= 0) close(fd.fd);
  }
  output.exit = Reap(child, deadline);
  return output;
}

ChildOutput RunCaptured(ExecArgs& args, const std::filesystem::path& folder, int input,
                        Millis timeout) {
  int out[2], err[2];
  // The originals close themselves at exec, while the copies made by dup2 do not inherit the flag
  // and stay open as the child's standard streams.
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    setsid();  // no controlling terminal: plain mode whatever CTest runs under
    dup2(input, STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    args.Exec(folder);
  }
  close(input);
  // While the parent held a write end, its reads would see no end of file, and the collection
  // would run to the timeout.
  close(out[1]);
  close(err[1]);
  return CollectOutput(child, out[0], err[0], timeout);
}

}  // namespace dribloto::e2e
