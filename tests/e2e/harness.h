// Runs the real dribloto binary the way an operator would: under a
// pseudo-terminal rendered by libvterm (PtySession), or in plain mode with its
// input from a list of lines (PlainSession). Each session works in a fresh
// temporary folder that it removes afterwards, and every wait has a timeout,
// so a program that hangs fails its test instead of hanging CTest.
//
// The program always gets the same small environment: PATH, HOME (a folder of
// the session's own), LC_ALL=C.UTF-8, TERM (xterm under the pty, dumb in plain
// mode), INPUTRC (a fixed file the harness writes, so /etc/inputrc does not
// matter) and DRIBLOTO_PRINTER (a file outside the working folder), plus the
// sanitizers' *_OPTIONS when they are set. A test can add, change or remove
// any variable through EnvMap.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/process.h"
#include "support/temp_folder.h"

struct VTerm;
struct VTermScreen;

namespace dribloto::e2e {

using namespace std::chrono_literals;
using test_support::Millis;

// Far beyond what any wait takes on an idle machine: a wait ends as soon as
// its condition holds, so only a failing test ever waits this long.
inline constexpr Millis kDefaultTimeout = 10000ms;

using test_support::FileMap;

// Environment changes on top of the harness's own: a value sets the variable,
// nullopt removes it.
using test_support::EnvMap;

using test_support::TempFolder;

// How the program ended.
using test_support::ExitStatus;

// Keys with codes of their own. What they send follows the terminal's modes,
// as a real xterm's keyboard does (libvterm encodes them).
enum class Key {
  kEnter,
  kUp,
  kDown,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kInsert,
  kDelete,
  kBackspace,
  kEscape,
  kF1,
  kF2,
  kF10,
  kCtrlC,
  kCtrlD,
};

struct CursorPosition {
  int row;     // 1-based
  int column;  // 1-based
};

struct PtyOptions {
  FileMap files;  // written into the working folder before the start
  EnvMap env;
  int rows = 25;
  int columns = 80;
};

// dribloto under a pseudo-terminal. Output is read only while the session
// waits (WaitFor..., WaitQuiet, WaitExit, Type), so the screen a test reads
// is the one of its last wait.
//
// Every wait is for a condition, never for a pause in the output: a loaded
// machine can hold the program back for any time. The strongest one is that
// the program has settled: it has read every byte typed, it sleeps in a wait
// for terminal input with no time limit (so only a key or a signal can wake
// it), and all it wrote has reached the screen. Each wait gives up after its
// timeout and then fails the test with the screen in the message.
class PtySession {
 public:
  explicit PtySession(PtyOptions options = {});
  // Kills the program if it still runs.
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // Typing. Each first waits (see WaitForInput) until the program has settled
  // reading keys itself: text typed while the terminal is still in canonical
  // mode would be echoed by the terminal driver and garble the screen, and a
  // Ctrl-C would make the driver drop output still on its way. It returns
  // once the program has settled again or ended, so the screen then shows
  // everything the keys caused. `Type` sends bytes as they are (UTF-8 for
  // non-ASCII characters).
  void Type(std::string_view text);
  void TypeLine(std::string_view text);  // the text, then Enter
  void Press(Key key, int times = 1);
  void Enter() { Press(Key::kEnter); }

  // Sends `signal` to the program.
  void Signal(int signal);

  // Waits until `condition` (looked at after each piece of output, and every
  // few milliseconds) holds. Gives up at once when the program has ended and
  // the condition does not hold on what it left. The failure message names
  // `what` and shows the screen.
  testing::AssertionResult WaitUntil(const std::function<bool()>& condition, std::string_view what,
                                     Millis timeout = kDefaultTimeout);
  // Waits until `text` shows on one row, trailing blanks included ("? " at the
  // end of a prompt). A text with "\n" in it is looked for in Screen().
  testing::AssertionResult WaitForText(std::string_view text, Millis timeout = kDefaultTimeout);
  // Waits until row `row` reads exactly `text` (trailing blanks trimmed).
  testing::AssertionResult WaitForRow(int row, std::string_view text,
                                      Millis timeout = kDefaultTimeout);
  // Waits until the cursor stands at `row`, `column`.
  testing::AssertionResult WaitForCursor(int row, int column, Millis timeout = kDefaultTimeout);
  // Waits until the program has rung the bell at least `count` times.
  testing::AssertionResult WaitForBells(int count, Millis timeout = kDefaultTimeout);
  // Waits until the program has settled reading keys (see Type).
  testing::AssertionResult WaitForInput(Millis timeout = kDefaultTimeout);
  // Waits until the program has settled or ended; fails the test at the
  // timeout.
  void WaitQuiet(Millis timeout = kDefaultTimeout);

  // The screen. Rows and columns count from 1.
  std::string Row(int row) const;               // UTF-8, trailing blanks trimmed
  std::string Cell(int row, int column) const;  // one character, " " when empty
  std::string Screen() const;                   // every row, each followed by "\n"
  CursorPosition Cursor() const;
  // Times the program rang the bell.
  int Bells() const { return bells_; }
  // Every byte the program wrote, escape sequences included.
  const std::string& Output() const { return output_; }

  // Waits for the program to end; kills it at the timeout.
  ExitStatus WaitExit(Millis timeout = kDefaultTimeout);

  // The terminal's modes before the start and now. The session holds the pty
  // open, so Mode() still reads the program's last setting after it exited.
  const termios& InitialMode() const { return initial_mode_; }
  termios Mode() const;
  // Succeeds when the line discipline's flags and control characters are
  // those of before the start; the message names what differs.
  testing::AssertionResult ModeRestored() const;

  const TempFolder& folder() const { return folder_; }
  // What the program printed so far (its DRIBLOTO_PRINTER file).
  std::string Printed() const;

 private:
  // Sends what is queued for the program, then waits up to `timeout` for
  // output and reads all there is; true when bytes came.
  bool Pump(Millis timeout);
  // Reads all the program's output that has reached the pty, down to the
  // last byte it wrote before this call.
  bool Drain();
  void SendToProgram(std::string_view bytes);
  bool ReadsKeys() const;
  int Unread() const;  // bytes typed that the program has not read yet
  bool SleepsForInput() const;
  bool Settled();
  bool Ended();
  bool Shows(std::string_view text) const;
  std::string FullRow(int row) const;
  static void FromTerminal(const char* bytes, size_t length, void* self);
  static int OnBell(void* self);

  TempFolder folder_;
  TempFolder home_;
  int master_ = -1;
  int slave_ = -1;
  pid_t child_ = -1;
  std::optional<ExitStatus> exit_;
  termios initial_mode_{};
  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int bells_ = 0;
  std::string output_;
  std::string unrendered_;  // the start of a character cut off by a read
  std::string to_program_;
};

// What a plain-mode run left behind.
struct PlainResult {
  std::string transcript;  // everything written to stdout
  std::string errors;      // everything written to stderr
  ExitStatus exit;
  FileMap files;        // every file in the working folder after the run
  std::string printed;  // what this run printed (DRIBLOTO_PRINTER as the harness sets it)
};

// A working folder for plain-mode runs. Several runs share it, so a season
// can span runs the way an organiser's does.
class PlainSession {
 public:
  explicit PlainSession(const FileMap& files = {}, EnvMap env = {});

  // Runs dribloto once with `lines` as its standard input, each line ended
  // by "\n". A run that outlives `timeout` is killed and fails the test.
  PlainResult Run(const std::vector<std::string>& lines, Millis timeout = 10s);
  // The same, with standard input exactly `input`.
  PlainResult RunRaw(std::string_view input, Millis timeout = 10s);

  const TempFolder& folder() const { return folder_; }
  EnvMap& env() { return env_; }

 private:
  TempFolder folder_;
  TempFolder home_;
  EnvMap env_;
};

// One plain-mode run in a fresh folder.
PlainResult PlainRun(const std::vector<std::string>& lines, const FileMap& files = {},
                     const EnvMap& env = {});

}  // namespace dribloto::e2e
