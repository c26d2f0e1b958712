#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#ifndef DRIBLOTO_BINARY
#error "DRIBLOTO_BINARY must name the program under test"
#endif

namespace dribloto::reliability {
namespace {

long MicrosSince(std::chrono::steady_clock::time_point start) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(
                               std::chrono::steady_clock::now() - start)
                               .count());
}

[[noreturn]] void StartChild(const ProcessOptions& options, int in_fd, int out_fd) {
  dup2(in_fd, STDIN_FILENO);
  dup2(out_fd, STDOUT_FILENO);
  dup2(out_fd, STDERR_FILENO);
  if (chdir(options.folder.c_str()) != 0) _exit(126);
  if (options.file_size_limit >= 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{static_cast<rlim_t>(options.file_size_limit),
                 static_cast<rlim_t>(options.file_size_limit)};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  if (options.memory_limit >= 0) {
    rlimit limit{static_cast<rlim_t>(options.memory_limit),
                 static_cast<rlim_t>(options.memory_limit)};
    setrlimit(RLIMIT_AS, &limit);
  }
  signal(SIGPIPE, SIG_DFL);
  std::map<std::string, std::string> settings = {{"PATH", "/usr/bin:/bin"},
                                                 {"TERM", "dumb"},
                                                 {"LANG", "C"},
                                                 {"LC_ALL", "C"},
                                                 {"DRIBLOTO_PRINTER", "dribloto.prn"}};
  // A sanitizer build's findings are to be reported as the test run asks.
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name)) settings[name] = value;
  }
  for (const auto& [name, value] : options.env) settings[name] = value;
  std::vector<std::string> env;
  for (const auto& [name, value] : settings) env.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<std::string> words = {options.program.empty() ? DRIBLOTO_BINARY : options.program};
  words.insert(words.end(), options.args.begin(), options.args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  execve(argv[0], argv.data(), envp.data());
  _exit(127);
}

}  // namespace

ProcessResult RunDribloto(const ProcessOptions& options) {
  signal(SIGPIPE, SIG_IGN);  // the child may stop reading its input
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  auto start = std::chrono::steady_clock::now();
  pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork");
  if (child == 0) StartChild(options, in[0], out[1]);
  close(in[0]);
  close(out[1]);
  fcntl(in[1], F_SETFL, O_NONBLOCK);

  ProcessResult result;
  size_t written = 0;
  int in_fd = in[1];
  bool signalled = false;
  bool killed = false;
  bool output_ended = false;
  int status = 0;
  long reaped_at = -1;
  if (options.input.empty() && !options.keep_input_open) {
    close(in_fd);
    in_fd = -1;
  }
  for (;;) {
    long now = MicrosSince(start);
    // Our program closes its output only when it ends, so then it may be waited for.
    if (reaped_at < 0 && waitpid(child, &status, output_ended ? 0 : WNOHANG) == child) {
      reaped_at = now;
    }
    // A printer command may still hold the output open: do not wait for it long.
    if (reaped_at >= 0 && (output_ended || now - reaped_at > 200000)) break;
    if (reaped_at < 0 && !killed && options.kill_after_us >= 0 && now >= options.kill_after_us) {
      kill(child, SIGKILL);
      killed = true;
    }
    if (reaped_at < 0 && !killed && now >= static_cast<long>(options.timeout_s * 1e6)) {
      kill(child, SIGKILL);
      killed = true;
      result.timed_out = true;
    }
    int wait_ms = 5;
    if (options.kill_after_us >= 0 && !killed) {
      wait_ms = static_cast<int>(std::clamp((options.kill_after_us - now) / 1000, 0L, 5L));
    }
    pollfd fds[2] = {{output_ended ? -1 : out[0], POLLIN, 0}, {in_fd, POLLOUT, 0}};
    if (poll(fds, 2, wait_ms) < 0 && errno != EINTR) break;
    if (in_fd >= 0 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
      ssize_t n = write(in_fd, options.input.data() + written, options.input.size() - written);
      if (n > 0) written += static_cast<size_t>(n);
      if (n < 0 && errno != EAGAIN) written = options.input.size();
      if (written == options.input.size() && !options.keep_input_open) {
        close(in_fd);
        in_fd = -1;
      }
    }
    if (!output_ended && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
      char buffer[65536];
      ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n <= 0) {
        output_ended = true;
        continue;
      }
      result.output.append(buffer, static_cast<size_t>(n));
      if (!signalled && options.signal != 0 && !options.signal_when.empty() &&
          result.output.find(options.signal_when) != std::string::npos) {
        kill(child, options.signal);
        signalled = true;
      }
    }
  }
  if (in_fd >= 0) close(in_fd);
  close(out[0]);
  result.elapsed_us = MicrosSince(start);
  result.exited = WIFEXITED(status);
  if (result.exited) result.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

std::string InputOf(const std::vector<std::string>& lines) {
  std::string input;
  for (const std::string& line : lines) input += line + "\n";
  return input;
}

int PromptsShown(const std::string& transcript) {
  auto count = [&transcript](const std::string& text) {
    int n = 0;
    for (size_t at = transcript.find(text); at != std::string::npos;
         at = transcript.find(text, at + 1)) {
      ++n;
    }
    return n;
  };
  // Two texts hold a question mark and a blank before their own prompt does.
  return count("? ") - count("correct? (y or n)") - count("printed?  (You probably");
}

TempFolder::TempFolder() {
  char name[] = "/tmp/dribloto-rel-XXXXXX";
  if (mkdtemp(name) == nullptr) throw std::runtime_error("mkdtemp");
  path_ = name;
}

TempFolder::~TempFolder() {
  std::filesystem::remove_all(path_);
}

std::optional<std::string> TempFolder::Read(const std::string& name) const {
  std::ifstream in(File(name), std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

void TempFolder::Write(const std::string& name, const std::string& contents) const {
  std::ofstream(File(name), std::ios::binary) << contents;
}

void TempFolder::Remove(const std::string& name) const {
  std::filesystem::remove(File(name));
}

std::vector<std::string> TempFolder::List() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

void TempFolder::Clear() const {
  for (const std::string& name : List()) std::filesystem::remove_all(File(name));
}

}  // namespace dribloto::reliability
