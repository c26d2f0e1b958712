/*
 * Runs a child program with its input and output redirected, collects what it writes, and kills it
 * when its time is up. RunProcess makes the pipes and forks; the child goes through ExecArgs::Exec
 * while the parent drives a Run. There Done reaps the child, Step polls the pipes and the exit
 * descriptor, and Feed and Collect move the bytes. ExecArgs is built before the fork, so the child
 * only uses pointers that are ready. Reap waits for a child without touching any pipes.
 */
#include "support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace dribloto::test_support {
namespace {

using std::chrono::microseconds;

// A descriptor that polls readable once `child` has ended, or -1.
int ExitDescriptor(pid_t child) {
  return static_cast<int>(syscall(SYS_pidfd_open, child, 0));
}

// How long the output may go on after the program has ended.
constexpr Millis kLinger{200};

// One started program, from the fork to the reaping.
class Run {
 public:
  Run(const ProcessRequest& request, pid_t child, int in, int out, int err)
      : request_(request), child_(child), exit_fd_(ExitDescriptor(child)), in_(in) {
    fds_[0] = {out, POLLIN, 0};
    fds_[1] = {err, POLLIN, 0};
    // Without this, a long input could block the runner in write while the program is itself
    // blocked on a full output pipe.
    if (in_ >= 0) fcntl(in_, F_SETFL, O_NONBLOCK);
    // An empty input is end of file at once, so a program that reads is not left waiting.
    if (in_ >= 0 && request_.input.empty() && !request_.keep_input_open) CloseInput();
  }
  ~Run() {
    CloseInput();
    for (pollfd& fd : fds_) {
      if (fd.fd >= 0) close(fd.fd);
    }
    if (exit_fd_ >= 0) close(exit_fd_);
  }

  // Good for one call, as it moves the outcome out. The elapsed time runs until Done holds, so it
  // includes any linger.
  ProcessOutcome Wait() {
    while (!Done()) Step();
    outcome_.exit = ExitStatus::FromWaitStatus(status_);
    outcome_.exit.finished = !timed_out_;
    outcome_.elapsed = std::chrono::duration_cast<microseconds>(Clock::now() - start_);
    return std::move(outcome_);
  }

 private:
  bool OutputOpen() const { return fds_[0].fd >= 0 || fds_[1].fd >= 0; }

  // The child's end is not enough, since its last output may still sit in the pipes. A descendant
  // holding them open could keep end of file away, so the wait for it is bounded by kLinger.
  bool Done() {
    if (!reaped_at_ && waitpid(child_, &status_, WNOHANG) == child_) reaped_at_ = Clock::now();
    return reaped_at_ && (!OutputOpen() || Clock::now() >= *reaped_at_ + kLinger);
  }

  // The next moment something is due: the kill, the timeout, the end of
  // the linger; a few milliseconds when the exit cannot be polled.
  Clock::time_point Due() const {
    if (reaped_at_) return *reaped_at_ + kLinger;
    Clock::time_point due = start_ + request_.timeout;
    if (request_.kill_after && !killed_) due = std::min(due, start_ + *request_.kill_after);
    if (exit_fd_ < 0) due = std::min(due, Clock::now() + Millis(5));
    // After a kill the due time has passed, and polling with it would spin until the child can be
    // reaped.
    return killed_ ? Clock::now() + Millis(5) : due;
  }

  void KillWhenDue() {
    if (reaped_at_ || killed_) return;
    const auto now = Clock::now();
    const bool kill_due = request_.kill_after && now >= start_ + *request_.kill_after;
    // Left alone once killed_ is set: a kill at 2 ms under a 60 s timeout stays a finished run
    // with signal 9.
    timed_out_ = now >= start_ + request_.timeout;
    if (kill_due || timed_out_) {
      kill(child_, SIGKILL);
      killed_ = true;
    }
  }

  void Step() {
    KillWhenDue();
    // poll skips negative descriptors, so closed pipes need no special case. The exit descriptor
    // stays readable after the end, so it is dropped once the child is reaped. It only wakes the
    // loop; Done does the reaping.
    pollfd fds[4] = {fds_[0], fds_[1], {in_, POLLOUT, 0}, {reaped_at_ ? -1 : exit_fd_, POLLIN, 0}};
    if (poll(fds, 4, MillisLeft(Due())) < 0 && errno != EINTR) {
      throw std::runtime_error("poll");
    }
    if (in_ >= 0 && fds[2].revents != 0) Feed();
    for (int i = 0; i < 2; ++i) {
      // Any event counts, not just POLLIN: a pipe whose writers are gone may report only POLLHUP,
      // and the read must then find the end of file.
      if (fds_[i].fd >= 0 && fds[i].revents != 0) Collect(i);
    }
  }

  void Feed() {
    const std::string& input = request_.input;
    // May take only part: if 65536 of 100000 bytes fit, the next call sends the other 34464.
    const ssize_t n = write(in_, input.data() + written_, input.size() - written_);
    if (n > 0) written_ += static_cast<size_t>(n);
    // Other errors, such as EPIPE when the program has closed its stdin, give up the rest by
    // counting it as written.
    if (n < 0 && errno != EAGAIN && errno != EINTR) written_ = input.size();
    if (written_ == input.size() && !request_.keep_input_open) CloseInput();
  }

  void Collect(int i) {
    char buffer[65536];
    const ssize_t n = read(fds_[i].fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) return;
    if (n <= 0) {
      close(fds_[i].fd);
      fds_[i].fd = -1;
      return;
    }
    std::string& sink = i == 0 ? outcome_.out : outcome_.err;
    sink.append(buffer, static_cast<size_t>(n));
    // Searches all the output so far, so a text split over two reads is still found. Only the
    // first stream is searched, which holds stderr too when errors are merged.
    if (i == 0 && !signalled_ && request_.signal != 0 && !request_.signal_when.empty() &&
        sink.find(request_.signal_when) != std::string::npos) {
      kill(child_, request_.signal);
      signalled_ = true;
    }
  }

  void CloseInput() {
    if (in_ >= 0) close(in_);
    // Makes a second call harmless; the old number may by then belong to another descriptor.
    in_ = -1;
  }

  // A reference, so the request must outlive the Run.
  const ProcessRequest& request_;
  const pid_t child_;
  const Clock::time_point start_ = Clock::now();
  const int exit_fd_;
  int in_;
  pollfd fds_[2];
  size_t written_ = 0;
  int status_ = 0;
  // Empty until the child is reaped; after that its pid must not be waited for again, and the
  // linger counts from here.
  std::optional<Clock::time_point> reaped_at_;
  bool killed_ = false;
  bool timed_out_ = false;
  bool signalled_ = false;
  ProcessOutcome outcome_;
};

}  // namespace

ExitStatus ExitStatus::FromWaitStatus(int status) {
  ExitStatus exit;
  exit.finished = true;
  if (WIFEXITED(status)) exit.code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) exit.signal = WTERMSIG(status);
  return exit;
}

std::ostream& operator<<(std::ostream& out, const ExitStatus& status) {
  // Tested first, because a run killed at its timeout also carries signal 9.
  if (!status.finished) return out << "still running at the timeout (killed)";
  if (status.signal != 0) return out << "killed by signal " << status.signal;
  return out << "exit status " << status.code;
}

// Never negative, which poll would take as waiting without end. Part of a millisecond rounds down
// to 0.
int MillisLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<Millis>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

void SetCloseOnExec(int fd) {
  fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
}

// Binary mode keeps CR LF as it is; a file that cannot be opened gives the same empty string as an
// empty one.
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
    done = waitpid(child, &status, WNOHANG);
    if (done < 0 && errno == EINTR) continue;
    if (done != 0 || Clock::now() >= deadline) break;
    // Without a pidfd (an old kernel), look again every few milliseconds.
    struct pollfd pfd = {exit_fd, POLLIN, 0};
    poll(&pfd, 1, exit_fd >= 0 ? MillisLeft(deadline) : std::min(2, MillisLeft(deadline)));
  }
  if (exit_fd >= 0) close(exit_fd);
  if (done == child) return ExitStatus::FromWaitStatus(status);
  // Still running at the deadline: kill it, then wait without a limit so that no zombie stays
  // behind. Its status is dropped.
  if (done == 0) {
    kill(child, SIGKILL);
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  return {};
}

// Later sources win: the caller's settings, then the variables passed through, then the changes,
// where one without a value removes the name.
std::map<std::string, std::string> Environment(std::map<std::string, std::string> settings,
                                               const EnvMap& changes) {
  // The sanitizers' settings, and the standings' kernel when a test run asks
  // for one (tests/CMakeLists.txt).
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "DRIBLOTO_KERNEL"}) {
    if (const char* value = std::getenv(name)) settings[name] = value;
  }
  for (const auto& [name, value] : changes) {
    if (value)
      settings[name] = *value;
    else
      settings.erase(name);
  }
  return settings;
}

ExecArgs::ExecArgs(std::vector<std::string> argv, const std::map<std::string, std::string>& env)
    : argv_strings_(std::move(argv)) {
  for (const auto& [name, value] : env) env_strings_.push_back(name + "=" + value);
  // Pointers are taken only once the list is complete, as growing it could move the strings they
  // point into.
  for (std::string& entry : env_strings_) envp_.push_back(entry.data());
  envp_.push_back(nullptr);
  for (std::string& arg : argv_strings_) argv_.push_back(arg.data());
  argv_.push_back(nullptr);
}

// Runs in the child and does not return. A folder that cannot be entered shows up as exit status
// 126, a program that cannot be started as 127.
void ExecArgs::Exec(const std::filesystem::path& folder) {
  if (chdir(folder.c_str()) != 0) _exit(126);
  if (file_size_limit_ >= 0) {
    // An ignored signal stays ignored across execve, so a write past the limit fails with an error
    // instead of ending the program.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{static_cast<rlim_t>(file_size_limit_),
                       static_cast<rlim_t>(file_size_limit_)};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  if (memory_limit_ >= 0) {
    const rlimit limit{static_cast<rlim_t>(memory_limit_), static_cast<rlim_t>(memory_limit_)};
    setrlimit(RLIMIT_AS, &limit);
  }
  // The runner ignores SIGPIPE for itself; the program starts as a shell
  // would start it.
  signal(SIGPIPE, SIG_DFL);
  // No PATH search is made, and a relative program path is taken from the new folder.
  execve(argv_[0], argv_.data(), envp_.data());
  _exit(127);
}

ProcessOutcome RunProcess(ExecArgs& args, const ProcessRequest& request) {
  signal(SIGPIPE, SIG_IGN);  // the program may stop reading its input
  int in[2] = {request.input_fd, -1}, out[2], err[2] = {-1, -1};
  // Close-on-exec keeps the runner's pipe ends out of the program, which would otherwise hold its
  // own stdin open and never see its end. The dup2 copies do not inherit the flag.
  if ((request.input_fd < 0 && pipe2(in, O_CLOEXEC) != 0) || pipe2(out, O_CLOEXEC) != 0 ||
      (!request.merge_errors && pipe2(err, O_CLOEXEC) != 0)) {
    throw std::runtime_error("pipe");
  }
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork");
  if (child == 0) {
    // A session of its own leaves the program without the runner's controlling terminal.
    setsid();
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(request.merge_errors ? out[1] : err[1], STDERR_FILENO);
    args.Exec(request.folder);
  }
  // This also closes a descriptor the caller passed as input_fd.
  close(in[0]);
  // While the runner held this write end, reading the output would never reach end of file.
  close(out[1]);
  if (err[1] >= 0) close(err[1]);
  Run run(request, child, in[1], out[0], err[0]);
  return run.Wait();
}

}  // namespace dribloto::test_support
