#include "console/tty_terminal.h"

// readline's headers need stdio first.
#include <cstdio>

#include <poll.h>
#include <readline/readline.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#include "console/failure.h"
#include "console/plain_terminal.h"
#include "console/signals.h"

namespace dribloto {
namespace {

// How long the rest of an escape sequence may take to arrive after its ESC.
constexpr int kSequenceGapMs = 50;

// One byte, or -1 at end of input or on an error.
int ReadByte(int fd) {
  unsigned char c;
  for (;;) {
    ssize_t n = ::read(fd, &c, 1);
    if (n == 1) return c;
    if (n < 0 && errno == EINTR) continue;
    return -1;
  }
}

bool IsUtf8Continuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// Characters in `line`: UTF-8 sequences count once under UTF-8, bytes otherwise.
size_t CharacterCount(std::string_view line, bool utf8) {
  if (!utf8) return line.size();
  size_t count = 0;
  for (unsigned char c : line) count += IsUtf8Continuation(c) ? 0 : 1;
  return count;
}

// The byte length of the first `limit` characters of `line`.
size_t PrefixLength(std::string_view line, size_t limit, bool utf8) {
  size_t characters = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if (utf8 && IsUtf8Continuation(static_cast<unsigned char>(line[i]))) continue;
    if (characters++ == limit) return i;
  }
  return line.size();
}

// The command of a key that is to have no effect at all.
int DoNothing(int, int) {
  return 0;
}

class TtyTerminal;
TtyTerminal* active = nullptr;  // readline's callbacks are plain functions

// readline is one per process, and so is this terminal. The modes found at
// open are put back on destruction; readline and the raw key wait each put
// back what they change on their own way out, exceptions included.
class TtyTerminal : public Terminal {
 public:
  TtyTerminal(int in_fd, int out_fd, bool utf8, const termios& saved)
      : in_fd_(in_fd), out_fd_(out_fd), utf8_(utf8), saved_(saved) {
    active = this;
    SetUpReadline();
  }

  ~TtyTerminal() override {
    try {
      Flush();
    } catch (const Failure&) {
      // The terminal is going away; what it could not take is lost.
    }
    tcsetattr(in_fd_, TCSANOW, &saved_);
    // NOLINTNEXTLINE(cert-err33-c): the terminal is going away
    if (rl_instream != nullptr) std::fclose(rl_instream);
    // NOLINTNEXTLINE(cert-err33-c): the terminal is going away
    if (rl_outstream != nullptr) std::fclose(rl_outstream);
    rl_instream = rl_outstream = nullptr;
    active = nullptr;
  }

  void Put(std::string_view bytes) override { out_.append(bytes); }
  // The terminal wraps by itself; an explicit line end would leave an empty row.
  void Wrap() override {}
  void EndLine() override { out_ += "\r\n"; }
  void Flush() override;
  bool utf8() const override { return utf8_; }
  void Clear() override { out_ += "\x1b[H\x1b[2J"; }
  bool GotoRow(int row) override {
    out_ += "\x1b[" + std::to_string(row) + ";1H";
    return true;
  }
  std::optional<std::string> ReadLine(std::string_view current_line) override;
  bool EchoesInput() const override { return true; }
  bool WaitKey() override;
  void DiscardTypeahead() override { tcflush(in_fd_, TCIFLUSH); }

 private:
  enum class Stop { kNone, kInterrupt, kEnd };

  void SetUpReadline();
  static int GetKey(FILE*);
  static int InsertKey(int count, int key);
  static void Redisplay();
  // Leaves readline's cursor after the whole line, so what follows starts
  // below everything typed.
  static void ShowWholeLine();
  bool RoomForOneMore() const;
  void ThrowIfTerminated();
  // The rest of a key that starts with `first`: an escape sequence or the
  // remaining bytes of a UTF-8 character.
  void ConsumeRestOfKey(int first);
  int NextByteSoon();

  int in_fd_;
  int out_fd_;
  bool utf8_;
  termios saved_;
  std::string out_;
  Stop stop_ = Stop::kNone;
  bool dropping_ = false;  // continuation bytes of a character refused for length
};

void TtyTerminal::Flush() {
  if (out_.empty()) return;
  std::string pending;
  pending.swap(out_);
  if (WriteAll(out_fd_, pending) != 0) {
    ThrowIfTerminated();
    throw Failure("Device I/O error", "console");
  }
}

void TtyTerminal::ThrowIfTerminated() {
  if (int sig = TerminationSignal()) throw Terminated(sig);
}

void TtyTerminal::SetUpReadline() {
  rl_readline_name = "dribloto";
  rl_catch_signals = 0;
  rl_catch_sigwinch = 0;
  rl_change_environment = 0;
  rl_inhibit_completion = 1;  // Tab is an ordinary character in an answer
  rl_instream = fdopen(dup(in_fd_), "r");
  rl_outstream = fdopen(dup(out_fd_), "w");
  rl_getc_function = GetKey;
  rl_initialize();
  // Only after rl_initialize: with a redisplay function of its own in place,
  // readline skips the terminal's description and falls back to scrolling
  // the line sideways.
  rl_redisplay_function = Redisplay;
  // On by default since readline 8.1: a paste would come in as one piece past
  // the length check, and the mode's closing code ends in a bare CR.
  rl_variable_bind("enable-bracketed-paste", "off");
  if (!utf8_) {
    // Outside an 8-bit locale readline takes a byte with its high bit set for
    // Meta and another key, so "\u0141\u00F3d\u017A" would arrive as commands
    // ("ddd"). Here every byte is text: a UTF-8 name goes in as typed.
    rl_variable_bind("input-meta", "on");
    rl_variable_bind("convert-meta", "off");
    rl_variable_bind("output-meta", "on");
  }
  // Debian's inputrc makes Insert a quoted-insert; here it toggles overwrite.
  rl_bind_keyseq_in_map("\\e[2~", rl_overwrite_mode, emacs_standard_keymap);
  // A key whose CSI or SS3 sequence is bound to nothing (F5, Page Up,
  // Shift+Right, F1, ...) is read to its end and dropped, instead of leaving
  // its tail ("~", "C") in the line; bound sequences keep their commands.
  // Page Up and Page Down search a history that this program never keeps, so
  // they would only ring the bell: they do nothing instead. (Unbinding them
  // would leak the keymaps readline then drops.)
  for (Keymap map : {emacs_standard_keymap, vi_insertion_keymap}) {
    rl_bind_keyseq_in_map("\\e[", rl_skip_csi_sequence, map);
    rl_bind_keyseq_in_map("\\eO", rl_skip_csi_sequence, map);
    rl_bind_keyseq_in_map("\\e[5~", DoNothing, map);
    rl_bind_keyseq_in_map("\\e[6~", DoNothing, map);
  }
  // Only the keys that insert themselves: whatever else an inputrc binds
  // stays as it is.
  for (Keymap map : {emacs_standard_keymap, vi_insertion_keymap}) {
    for (int key = 0; key < KEYMAP_SIZE; ++key) {
      if (map[key].type == ISFUNC && map[key].function == rl_insert) map[key].function = InsertKey;
    }
  }
}

// Called by readline for every byte it wants. It waits itself, so Ctrl-C (a
// SIGINT that only sets a flag) or SIGTERM/SIGHUP end readline at once.
int TtyTerminal::GetKey(FILE*) {
  TtyTerminal& self = *active;
  for (;;) {
    if (self.stop_ == Stop::kNone) {
      if (TerminationSignal() != 0) {
        self.stop_ = Stop::kEnd;
      } else if (TakeInterrupt()) {
        self.stop_ = Stop::kInterrupt;
      }
    }
    if (self.stop_ != Stop::kNone) {
      // READERR ends readline only at the top of a key; inside a key
      // sequence EOF aborts the sequence and the next call lands there.
      ShowWholeLine();
      return (rl_readline_state & RL_STATE_READCMD) ? READERR : EOF;
    }
    Wait wait = WaitReadable(self.in_fd_, -1);
    if (wait == Wait::kSignal) continue;
    int c = wait == Wait::kReady ? ReadByte(self.in_fd_) : -1;
    if (c >= 0) return c;
    return (rl_readline_state & RL_STATE_READCMD) ? READERR : EOF;
  }
}

void TtyTerminal::ShowWholeLine() {
  if (rl_point == rl_end) return;
  rl_point = rl_end;
  rl_redisplay();
}

bool TtyTerminal::RoomForOneMore() const {
  // Overwriting inside the line does not make it longer.
  if (rl_insert_mode == 0 && rl_point < rl_end) return true;
  return CharacterCount(std::string_view(rl_line_buffer, rl_end), utf8_) < kMaxLine;
}

// Every printable key goes through here, so a key that would make the line
// longer than kMaxLine characters rings the bell and is dropped.
int TtyTerminal::InsertKey(int count, int key) {
  TtyTerminal& self = *active;
  if (self.utf8_ && IsUtf8Continuation(static_cast<unsigned char>(key))) {
    return self.dropping_ ? 0 : rl_insert(count, key);
  }
  self.dropping_ = false;
  for (int i = 0; i < count; ++i) {
    if (!self.RoomForOneMore()) {
      self.dropping_ = true;
      rl_ding();
      return 0;
    }
    rl_insert(1, key);
  }
  return 0;
}

// A backstop for text that arrives other than key by key (a yank).
void TtyTerminal::Redisplay() {
  TtyTerminal& self = *active;
  std::string_view line(rl_line_buffer, rl_end);
  if (CharacterCount(line, self.utf8_) > kMaxLine) {
    rl_end = static_cast<int>(PrefixLength(line, kMaxLine, self.utf8_));
    rl_line_buffer[rl_end] = '\0';
    if (rl_point > rl_end) rl_point = rl_end;
    rl_ding();
  }
  rl_redisplay();
}

std::optional<std::string> TtyTerminal::ReadLine(std::string_view current_line) {
  ThrowIfTerminated();
  if (TakeInterrupt()) throw Break();
  Flush();
  stop_ = Stop::kNone;
  dropping_ = false;
  std::string prompt(current_line);
  rl_already_prompted = 1;
  char* line = readline(prompt.c_str());
  // NOLINTNEXTLINE(cert-err33-c): the echo only; the terminal's own writes report their faults
  std::fflush(rl_outstream);
  Stop stop = stop_;
  stop_ = Stop::kNone;
  std::optional<std::string> result;
  if (line != nullptr) {
    result = line;
    std::free(line);
  }
  if (stop == Stop::kEnd) {
    WriteAll(out_fd_, "\r\n");  // the shell's prompt starts on a line of its own
    ThrowIfTerminated();
  }
  if (stop == Stop::kInterrupt) throw Break();
  return result;
}

// Raw mode for one key: no echo, no line editing, and Ctrl-C is a key like
// any other. TCSADRAIN, not TCSAFLUSH, so keys typed ahead are kept.
class RawMode {
 public:
  explicit RawMode(int fd) : fd_(fd) {
    ok_ = tcgetattr(fd, &before_) == 0;
    if (!ok_) return;
    termios raw = before_;
    raw.c_lflag &= ~(ICANON | ECHO | ISIG | IEXTEN);
    raw.c_iflag &= ~(IXON | ICRNL);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(fd, TCSADRAIN, &raw);
  }
  ~RawMode() {
    if (ok_) tcsetattr(fd_, TCSADRAIN, &before_);
  }

 private:
  int fd_;
  bool ok_;
  termios before_;
};

bool TtyTerminal::WaitKey() {
  Flush();
  RawMode raw(in_fd_);
  for (;;) {
    Wait wait = WaitReadable(in_fd_, -1);
    if (wait == Wait::kSignal) {
      ThrowIfTerminated();  // RawMode puts the mode back on the way out
      continue;
    }
    int c = wait == Wait::kReady ? ReadByte(in_fd_) : -1;
    if (c < 0) return false;
    ConsumeRestOfKey(c);
    return true;
  }
}

int TtyTerminal::NextByteSoon() {
  return WaitReadable(in_fd_, kSequenceGapMs) == Wait::kReady ? ReadByte(in_fd_) : -1;
}

void TtyTerminal::ConsumeRestOfKey(int first) {
  if (first == 0x1b) {
    int c = NextByteSoon();
    if (c == '[') {
      c = NextByteSoon();
      if (c == '[') c = NextByteSoon();  // the Linux console's F1 to F5: ESC [ [ A
      // Parameters and intermediates run until the final byte.
      while (c >= 0x20 && c < 0x40) c = NextByteSoon();
    } else if (c == 'O') {
      NextByteSoon();
    }
    return;
  }
  if (utf8_ && first >= 0xC0) {
    int more = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : 1;
    while (more-- > 0 && NextByteSoon() >= 0) {
    }
  }
}

}  // namespace

std::unique_ptr<Terminal> OpenTtyTerminal(int in_fd, int out_fd, bool utf8) {
  termios saved;
  if (tcgetattr(in_fd, &saved) != 0) return nullptr;
  return std::make_unique<TtyTerminal>(in_fd, out_fd, utf8, saved);
}

}  // namespace dribloto
