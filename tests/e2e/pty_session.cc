/*
 * Runs the dialogue on a pseudo-terminal with libvterm as the emulator at the other end, so that
 * tests can type keys and look at the screen. What the program writes passes through Drain into
 * output_ and, in whole characters, into libvterm. Keys and the emulator's own replies gather in
 * to_program_, which Pump writes to the master. No thread does this in the background: bytes move
 * only while a call pumps or drains. Waits for text, rows, the cursor, bells and input share the
 * loop in WaitUntil, and exit_ is set once the child has been reaped.
 */
#include "harness.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <utmp.h>
#include <vterm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "process.h"

namespace dribloto::e2e {
namespace {

// The first byte's high bits give the length, and each further byte carries six bits. U+00FC, for
// example, becomes C3 BC: 0xFC >> 6 is 3, and the low six bits are 0x3C.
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
  // Three bytes back is far enough, since the longest sequence has four bytes and a partial one
  // lacks at least one. For E2 94 the loop skips 94, finds E2 with length 3 at back = 2, and
  // returns 2.
  for (size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
    auto c = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return length > back ? back : 0;
  }
  return 0;
}

}  // namespace

// ---------------------------------------------------------------- PtySession

PtySession::PtySession(PtyOptions options) : folder_(options.files) {
  // Prepared before the fork, so that the child has only to take the terminal and exec.
  ExecArgs args(DialogueArgv(),
                ProgramEnvironment(home_, DialogueEnvironment(home_, "xterm"), options.env));
  struct winsize size = {};
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_col = static_cast<unsigned short>(options.columns);
  // openpty and fork rather than forkpty: the session keeps its own end of the
  // slave open, so the terminal's modes can still be read after the exit.
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("openpty failed");
  }
  // The program must not inherit the master: with a copy of it open, closing ours would not hang
  // up the terminal.
  SetCloseOnExec(master_);
  // Taken before the child exists, as the state that ModeRestored compares with.
  tcgetattr(slave_, &initial_mode_);
  // Drain reads until nothing is left, and on a blocking master its last read would hang.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);

  vterm_ = vterm_new(options.rows, options.columns);
  vterm_set_utf8(vterm_, 1);
  // libvterm hands over encoded keys and replies to queries through this callback, so both end up
  // in to_program_.
  vterm_output_set_callback(vterm_, FromTerminal, this);
  screen_ = vterm_obtain_screen(vterm_);
  // libvterm keeps the pointer rather than a copy, so the table has to outlive the session; hence
  // the static.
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
    // login_tty starts a new session with the slave as its controlling terminal and standard
    // streams, which Ctrl-C needs to become a signal.
    if (login_tty(slave_) != 0) _exit(125);
    args.Exec(folder_.path());
  }
}

PtySession::~PtySession() {
  // Once exit_ is set the child has been reaped and its number may belong to another process, so
  // it must not be waited for again.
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
    // The master does not block, so a write may take only part of the bytes; the rest stays queued
    // for the next call.
    ssize_t n = write(master_, to_program_.data(), to_program_.size());
    if (n > 0) to_program_.erase(0, static_cast<size_t>(n));
  }
  struct pollfd pfd = {master_, POLLIN, 0};
  // Returns false when the time is up or poll fails, and otherwise whether Drain read anything.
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
    // Ends on EAGAIN, and also on the error that Linux gives on the master once no slave is open.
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
  // Keys sent before the program has set up its terminal could be echoed or edited by the terminal
  // itself, so this waits for it to read keys first.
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
  // In canonical mode the terminal collects whole lines; a program that handles single keys turns
  // ICANON off.
  return (Mode().c_lflag & ICANON) == 0;
}

bool PtySession::SleepsForInput() const {
  // The system call the program sleeps in and its arguments; "running" while
  // it runs. Standard input is the only thing it waits on.
  std::ifstream in("/proc/" + std::to_string(child_) + "/syscall");
  long number = -1;
  // The word "running" does not parse as a number, so a program at work counts as not sleeping.
  if (!(in >> number)) return false;
  unsigned long long args[6] = {};
  for (unsigned long long& arg : args) {
    std::string word;
    if (!(in >> word)) return false;
    arg = std::stoull(word, nullptr, 16);
  }
  // Each call keeps its time limit in a different argument. A null pointer means no limit for
  // ppoll, pselect6 and select; poll takes a negative int, so its value is cut to int before the
  // sign is tested. A wait with a limit may end without a key and so does not count.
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
  // WNOWAIT leaves the exit status for WaitExit to collect. When the child is still running,
  // WNOHANG returns 0 and si_pid stays 0, which is why it is checked too.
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
  // The text is read in full before Enter is sent, so the two never reach the program in one read.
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
  // vterm_keyboard_key appends to to_program_ through the callback. Setting the pending bytes
  // aside first leaves only the new keys there, which then go out as one batch through
  // SendToProgram.
  std::string before;
  before.swap(to_program_);
  for (int i = 0; i < times; ++i) {
    // Ctrl-C and Ctrl-D have no entry in kKeys and are sent as the plain bytes 3 and 4.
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
    // Tested before the clock, so a condition that already holds succeeds even with a timeout of
    // zero.
    if (condition()) return testing::AssertionSuccess();
    // An end is final: the condition now holds on what is already here or never.
    if (Ended()) {
      // Ended has just drained the last output, which may have made the condition true.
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
  // Screen trims the blanks at the end of each row, so text over several lines must be given
  // without them. Text on one line is sought in full rows, where the space after "(y or n)? "
  // still counts.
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
  // Settled alone would also accept a program asleep in a line-mode read, so ReadsKeys is required
  // as well.
  return WaitUntil([&] { return ReadsKeys() && Settled(); }, "the program to read keys", timeout);
}

void PtySession::WaitQuiet(Millis timeout) {
  EXPECT_TRUE(WaitUntil([&] { return Ended() || Settled(); },
                        "the program to read every key and wait for more", timeout));
}

std::string PtySession::Cell(int row, int column) const {
  VTermScreenCell cell;
  // Rows and columns count from 1 here and from 0 in libvterm.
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
  // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
  // erased.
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
  // Pumping between the checks keeps the pty from filling up; a program blocked on its output
  // would never exit.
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
  // Read through the session's own end of the slave, so it works after the program has ended too.
  tcgetattr(slave_, &mode);
  return mode;
}

testing::AssertionResult PtySession::ModeRestored() const {
  termios now = Mode();
  const termios& before = initial_mode_;
  // Collects every difference before failing, so that one message names all the changed flags with
  // their old and new values.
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

}  // namespace dribloto::e2e
