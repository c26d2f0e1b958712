#include "harness.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>
#include <vterm.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace dribloto::e2e {
namespace {

using Clock = std::chrono::steady_clock;

// Debian's own inputrc binds these; Insert as quoted-insert in particular, so
// the program has to rebind it whatever the system file says.
constexpr const char* kInputrc =
    "set bell-style audible\n"
    "\"\\e[1~\": beginning-of-line\n"
    "\"\\e[4~\": end-of-line\n"
    "\"\\e[3~\": delete-char\n"
    "\"\\e[2~\": quoted-insert\n";

constexpr const char* kPrinterFile = "printer.out";

int MillisLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<Millis>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

void SetCloseOnExec(int fd) {
  fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
}

// argv and envp built before fork, so the child only calls exec.
class ExecArgs {
 public:
  ExecArgs(const TempFolder& home, std::string_view term, const EnvMap& changes) {
    std::map<std::string, std::string> env = {
        {"PATH", std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin"},
        {"HOME", home.path().string()},
        {"LC_ALL", "C.UTF-8"},
        {"TERM", std::string(term)},
        {"INPUTRC", home / "inputrc"},
        {"DRIBLOTO_PRINTER", home / kPrinterFile},
    };
    // A sanitizer build's settings still reach the program.
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
      if (const char* value = std::getenv(name)) env[name] = value;
    }
    for (const auto& [name, value] : changes) {
      if (value)
        env[name] = *value;
      else
        env.erase(name);
    }
    for (const auto& [name, value] : env) strings_.push_back(name + "=" + value);
    for (std::string& entry : strings_) envp_.push_back(entry.data());
    envp_.push_back(nullptr);
    home.Write("inputrc", kInputrc);
  }

  [[noreturn]] void Exec(const std::filesystem::path& folder) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    char* argv[] = {const_cast<char*>(DRIBLOTO_BINARY), nullptr};
    execve(DRIBLOTO_BINARY, argv, envp_.data());
    _exit(127);
  }

 private:
  std::vector<std::string> strings_;
  std::vector<char*> envp_;
};

std::string ReadFileOrEmpty(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A descriptor that polls readable once `child` has ended, or -1.
int ExitDescriptor(pid_t child) {
  return static_cast<int>(syscall(SYS_pidfd_open, child, 0));
}

// Waits for `child` until `deadline`; kills it then. Never leaves a zombie.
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
  if (done == 0) {
    kill(child, SIGKILL);
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  return {};
}

void AppendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The bytes at the end of `bytes` that begin a UTF-8 sequence without ending it.
size_t PartialCharacterAtEnd(std::string_view bytes) {
  for (size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
    auto c = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return length > back ? back : 0;
  }
  return 0;
}

}  // namespace

// ---------------------------------------------------------------- TempFolder

TempFolder::TempFolder(const FileMap& files) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern =
      std::string(base != nullptr && *base ? base : "/tmp") + "/dribloto-e2e-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp: " + pattern);
  path_ = pattern;
  for (const auto& [name, bytes] : files) Write(name, bytes);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TempFolder::Write(const std::string& name, std::string_view bytes) const {
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::optional<std::string> TempFolder::Read(const std::string& name) const {
  if (!std::filesystem::is_regular_file(path_ / name)) return std::nullopt;
  return ReadFileOrEmpty(path_ / name);
}

FileMap TempFolder::Files() const {
  FileMap files;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    if (entry.is_regular_file()) {
      files[entry.path().filename().string()] = ReadFileOrEmpty(entry.path());
    }
  }
  return files;
}

// ---------------------------------------------------------------- ExitStatus

ExitStatus ExitStatus::FromWaitStatus(int status) {
  ExitStatus result;
  result.finished = true;
  if (WIFEXITED(status)) result.code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

std::ostream& operator<<(std::ostream& out, const ExitStatus& status) {
  if (!status.finished) return out << "still running at the timeout (killed)";
  if (status.signal != 0) return out << "killed by signal " << status.signal;
  return out << "exit status " << status.code;
}

// ---------------------------------------------------------------- PtySession

PtySession::PtySession(PtyOptions options) : folder_(options.files) {
  ExecArgs args(home_, "xterm", options.env);
  struct winsize size = {};
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_col = static_cast<unsigned short>(options.columns);
  // openpty and fork rather than forkpty: the session keeps its own end of the
  // slave open, so the terminal's modes can still be read after the exit.
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("openpty failed");
  }
  SetCloseOnExec(master_);
  tcgetattr(slave_, &initial_mode_);
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);

  vterm_ = vterm_new(options.rows, options.columns);
  vterm_set_utf8(vterm_, 1);
  vterm_output_set_callback(vterm_, FromTerminal, this);
  screen_ = vterm_obtain_screen(vterm_);
  static const VTermScreenCallbacks kCallbacks = [] {
    VTermScreenCallbacks callbacks{};
    callbacks.bell = OnBell;
    return callbacks;
  }();
  vterm_screen_set_callbacks(screen_, &kCallbacks, this);
  vterm_screen_reset(screen_, 1);

  child_ = fork();
  if (child_ < 0) throw std::runtime_error("fork failed");
  if (child_ == 0) {
    if (login_tty(slave_) != 0) _exit(125);
    args.Exec(folder_.path());
  }
}

PtySession::~PtySession() {
  if (!exit_) Reap(child_, Clock::now());
  vterm_free(vterm_);
  close(master_);
  close(slave_);
}

void PtySession::FromTerminal(const char* bytes, size_t length, void* self) {
  static_cast<PtySession*>(self)->to_program_.append(bytes, length);
}

int PtySession::OnBell(void* self) {
  ++static_cast<PtySession*>(self)->bells_;
  return 1;
}

bool PtySession::Pump(Millis timeout) {
  if (!to_program_.empty()) {
    ssize_t n = write(master_, to_program_.data(), to_program_.size());
    if (n > 0) to_program_.erase(0, static_cast<size_t>(n));
  }
  struct pollfd pfd = {master_, POLLIN, 0};
  if (poll(&pfd, 1, static_cast<int>(timeout.count())) <= 0) return false;
  return Drain();
}

bool PtySession::Drain() {
  // A read that finds nothing first waits for the pty to move everything
  // already written over to this side, so stopping at EAGAIN misses nothing.
  char buffer[4096];
  bool got = false;
  for (;;) {
    ssize_t n = read(master_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got = true;
    output_.append(buffer, static_cast<size_t>(n));
    // The pty may cut a character in two, and libvterm shows each half as
    // U+FFFD: hold a partial character back until the rest arrives.
    unrendered_.append(buffer, static_cast<size_t>(n));
    size_t whole = unrendered_.size() - PartialCharacterAtEnd(unrendered_);
    vterm_input_write(vterm_, unrendered_.data(), whole);
    unrendered_.erase(0, whole);
  }
  return got;
}

void PtySession::SendToProgram(std::string_view bytes) {
  EXPECT_TRUE(WaitForInput()) << "typing " << testing::PrintToString(std::string(bytes));
  to_program_.append(bytes);
  EXPECT_TRUE(WaitUntil(
      [&] { return Ended() || Settled(); },
      "the program to read " + testing::PrintToString(std::string(bytes)) + " and wait for more"));
}

int PtySession::Unread() const {
  // Polling our own end of the slave pushes keys the pty still holds on to
  // its input queue, so FIONREAD counts them too.
  struct pollfd pfd = {slave_, POLLIN, 0};
  poll(&pfd, 1, 0);
  int queued = 0;
  return ioctl(slave_, FIONREAD, &queued) == 0 ? queued : 0;
}

bool PtySession::ReadsKeys() const {
  return (Mode().c_lflag & ICANON) == 0;
}

bool PtySession::SleepsForInput() const {
  // The system call the program sleeps in and its arguments; "running" while
  // it runs. Standard input is the only thing it waits on.
  std::ifstream in("/proc/" + std::to_string(child_) + "/syscall");
  long number = -1;
  if (!(in >> number)) return false;
  unsigned long long args[6] = {};
  for (unsigned long long& arg : args) {
    std::string word;
    if (!(in >> word)) return false;
    arg = std::stoull(word, nullptr, 16);
  }
  switch (number) {
    case SYS_read:
      return args[0] == STDIN_FILENO;
    case SYS_ppoll:
      return args[2] == 0;  // no time limit
    case SYS_pselect6:
      return args[4] == 0;
#ifdef SYS_poll
    case SYS_poll:
      return static_cast<int>(args[2]) < 0;
#endif
#ifdef SYS_select
    case SYS_select:
      return args[4] == 0;
#endif
    default:
      return false;
  }
}

bool PtySession::Settled() {
  // The order matters: once every key is read and the program sleeps for
  // more, nothing but new keys can wake it, so its output is complete.
  if (!to_program_.empty() || Unread() > 0 || !SleepsForInput()) return false;
  Drain();
  // The emulator may have answered a query in that output.
  return to_program_.empty();
}

bool PtySession::Ended() {
  if (exit_) return true;
  siginfo_t info{};
  if (waitid(P_PID, static_cast<id_t>(child_), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
      info.si_pid != child_) {
    return false;
  }
  Drain();
  return true;
}

void PtySession::Type(std::string_view text) {
  SendToProgram(text);
}

void PtySession::TypeLine(std::string_view text) {
  Type(text);
  Enter();
}

void PtySession::Press(Key key, int times) {
  static const std::map<Key, int> kKeys = {
      {Key::kEnter, VTERM_KEY_ENTER},    {Key::kUp, VTERM_KEY_UP},
      {Key::kDown, VTERM_KEY_DOWN},      {Key::kLeft, VTERM_KEY_LEFT},
      {Key::kRight, VTERM_KEY_RIGHT},    {Key::kHome, VTERM_KEY_HOME},
      {Key::kEnd, VTERM_KEY_END},        {Key::kInsert, VTERM_KEY_INS},
      {Key::kDelete, VTERM_KEY_DEL},     {Key::kBackspace, VTERM_KEY_BACKSPACE},
      {Key::kEscape, VTERM_KEY_ESCAPE},  {Key::kF1, VTERM_KEY_FUNCTION(1)},
      {Key::kF2, VTERM_KEY_FUNCTION(2)}, {Key::kF10, VTERM_KEY_FUNCTION(10)},
  };
  std::string before;
  before.swap(to_program_);
  for (int i = 0; i < times; ++i) {
    if (key == Key::kCtrlC)
      to_program_ += '\x03';
    else if (key == Key::kCtrlD)
      to_program_ += '\x04';
    else
      vterm_keyboard_key(vterm_, static_cast<VTermKey>(kKeys.at(key)), VTERM_MOD_NONE);
  }
  std::string keys;
  keys.swap(to_program_);
  to_program_ = before;
  SendToProgram(keys);
}

void PtySession::Signal(int signal) {
  kill(child_, signal);
}

testing::AssertionResult PtySession::WaitUntil(const std::function<bool()>& condition,
                                               std::string_view what, Millis timeout) {
  auto deadline = Clock::now() + timeout;
  std::string why = "waited " + std::to_string(timeout.count()) + " ms";
  for (;;) {
    if (condition()) return testing::AssertionSuccess();
    // An end is final: the condition now holds on what is already here or never.
    if (Ended()) {
      if (condition()) return testing::AssertionSuccess();
      std::ostringstream status;
      status << WaitExit(0ms);
      why = "the program ended (" + status.str() + ") while waiting";
      break;
    }
    if (Clock::now() >= deadline) break;
    // Output wakes the poll at once; the short limit is for conditions that
    // no output announces (the program going to sleep for input).
    Pump(Millis(std::min(2, MillisLeft(deadline))));
  }
  return testing::AssertionFailure()
         << why << " for " << what << "; the cursor at row " << Cursor().row << ", column "
         << Cursor().column << ", " << bells_ << " bells; the screen:\n"
         << Screen();
}

bool PtySession::Shows(std::string_view text) const {
  if (text.find('\n') != std::string_view::npos) return Screen().find(text) != std::string::npos;
  int rows, columns;
  vterm_get_size(vterm_, &rows, &columns);
  for (int row = 1; row <= rows; ++row) {
    if (FullRow(row).find(text) != std::string::npos) return true;
  }
  return false;
}

testing::AssertionResult PtySession::WaitForText(std::string_view text, Millis timeout) {
  return WaitUntil([&] { return Shows(text); }, "\"" + std::string(text) + "\" on the screen",
                   timeout);
}

testing::AssertionResult PtySession::WaitForRow(int row, std::string_view text, Millis timeout) {
  return WaitUntil([&] { return Row(row) == text; },
                   "row " + std::to_string(row) + " to read \"" + std::string(text) + "\"",
                   timeout);
}

testing::AssertionResult PtySession::WaitForCursor(int row, int column, Millis timeout) {
  return WaitUntil(
      [&] { return Cursor().row == row && Cursor().column == column; },
      "the cursor at row " + std::to_string(row) + ", column " + std::to_string(column), timeout);
}

testing::AssertionResult PtySession::WaitForBells(int count, Millis timeout) {
  return WaitUntil([&] { return bells_ >= count; }, std::to_string(count) + " bells", timeout);
}

testing::AssertionResult PtySession::WaitForInput(Millis timeout) {
  return WaitUntil([&] { return ReadsKeys() && Settled(); }, "the program to read keys", timeout);
}

void PtySession::WaitQuiet(Millis timeout) {
  EXPECT_TRUE(WaitUntil([&] { return Ended() || Settled(); },
                        "the program to read every key and wait for more", timeout));
}

std::string PtySession::Cell(int row, int column) const {
  VTermScreenCell cell;
  VTermPos pos = {row - 1, column - 1};
  if (!vterm_screen_get_cell(screen_, pos, &cell) || cell.chars[0] == 0) return " ";
  std::string text;
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
    AppendUtf8(text, cell.chars[i]);
  }
  return text;
}

std::string PtySession::FullRow(int row) const {
  int rows, columns;
  vterm_get_size(vterm_, &rows, &columns);
  std::string text;
  for (int column = 1; column <= columns; ++column) text += Cell(row, column);
  return text;
}

std::string PtySession::Row(int row) const {
  std::string text = FullRow(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string PtySession::Screen() const {
  int rows, columns;
  vterm_get_size(vterm_, &rows, &columns);
  std::string screen;
  for (int row = 1; row <= rows; ++row) screen += Row(row) + "\n";
  return screen;
}

CursorPosition PtySession::Cursor() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &pos);
  return {pos.row + 1, pos.col + 1};
}

ExitStatus PtySession::WaitExit(Millis timeout) {
  if (exit_) return *exit_;
  auto deadline = Clock::now() + timeout;
  int status = 0;
  while (waitpid(child_, &status, WNOHANG) != child_) {
    if (Clock::now() >= deadline) {
      exit_ = Reap(child_, Clock::now());
      return *exit_;
    }
    Pump(2ms);
  }
  Drain();
  exit_ = ExitStatus::FromWaitStatus(status);
  return *exit_;
}

termios PtySession::Mode() const {
  termios mode{};
  tcgetattr(slave_, &mode);
  return mode;
}

testing::AssertionResult PtySession::ModeRestored() const {
  termios now = Mode();
  const termios& before = initial_mode_;
  std::ostringstream diff;
  if (now.c_lflag != before.c_lflag) diff << " c_lflag " << before.c_lflag << " -> " << now.c_lflag;
  if (now.c_iflag != before.c_iflag) diff << " c_iflag " << before.c_iflag << " -> " << now.c_iflag;
  if (now.c_oflag != before.c_oflag) diff << " c_oflag " << before.c_oflag << " -> " << now.c_oflag;
  if (now.c_cflag != before.c_cflag) diff << " c_cflag " << before.c_cflag << " -> " << now.c_cflag;
  if (std::memcmp(now.c_cc, before.c_cc, sizeof now.c_cc) != 0) diff << " c_cc differs";
  if (diff.str().empty()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "terminal modes not restored:" << diff.str();
}

std::string PtySession::Printed() const {
  return ReadFileOrEmpty(home_ / kPrinterFile);
}

// ---------------------------------------------------------------- plain mode

ChildOutput CollectOutput(pid_t child, int out_fd, int err_fd, Millis timeout) {
  ChildOutput output;
  const auto deadline = Clock::now() + timeout;
  pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  std::string* sinks[2] = {&output.out, &output.err};
  int open_pipes = 2;
  while (open_pipes > 0 && Clock::now() < deadline) {
    if (poll(fds, 2, MillisLeft(deadline)) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[65536];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<size_t>(n));
      } else {
        close(fds[i].fd);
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

PlainSession::PlainSession(const FileMap& files, EnvMap env)
    : folder_(files), env_(std::move(env)) {}

PlainResult PlainSession::Run(const std::vector<std::string>& lines, Millis timeout) {
  std::string input;
  for (const std::string& line : lines) input += line + "\n";
  return RunRaw(input, timeout);
}

PlainResult PlainSession::RunRaw(std::string_view input, Millis timeout) {
  home_.Write("input", input);
  const std::string printer = home_ / kPrinterFile;
  const size_t printed_before = ReadFileOrEmpty(printer).size();
  ExecArgs args(home_, "dumb", env_);

  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  int in = open((home_ / "input").c_str(), O_RDONLY | O_CLOEXEC);
  pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    setsid();  // no controlling terminal: plain mode whatever CTest runs under
    dup2(in, STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    args.Exec(folder_.path());
  }
  close(in);
  close(out[1]);
  close(err[1]);

  PlainResult result;
  ChildOutput output = CollectOutput(child, out[0], err[0], timeout);
  result.transcript = std::move(output.out);
  result.errors = std::move(output.err);
  result.exit = output.exit;
  EXPECT_TRUE(result.exit.finished)
      << "dribloto still ran after " << timeout.count() << " ms; its output:\n"
      << result.transcript;
  result.files = folder_.Files();
  std::string printed = ReadFileOrEmpty(printer);
  result.printed = printed.size() > printed_before ? printed.substr(printed_before) : "";
  return result;
}

PlainResult PlainRun(const std::vector<std::string>& lines, const FileMap& files,
                     const EnvMap& env) {
  PlainSession session(files, env);
  return session.Run(lines);
}

}  // namespace dribloto::e2e
