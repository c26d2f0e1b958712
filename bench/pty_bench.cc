// Terminal mode under a pseudo-terminal: drives dribloto to the first game of
// Round 1's actual outcomes, answers the games of the first entry part, and
// for each game screen reports the bytes the program sent against the bytes of
// the screen's text, and the time from Enter to the next screen being whole.
// A screen counts as drawn when a terminal emulator (libvterm) fed with the
// bytes shows all of its rows.
//
//   pty_bench BINARY FOLDER [REPEAT] [-- WRAPPER ARGS...]
//
// FOLDER must hold a pool with team names and no results (the season's first
// run leaves one); nothing in it is changed. A WRAPPER (for example strace)
// is run with BINARY as its last argument.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

#include "bracket/bracket.h"
#include "season.h"

namespace {

constexpr int kRows = 25;
constexpr int kColumns = 80;
constexpr int kGames = 16;  // the first entry part: slots 1 to 16

double Now() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The program on the slave side of a pseudo-terminal, seen through a terminal
// emulator.
class Session {
 public:
  // `dribloto`: the program is ended by its own break report, else by SIGTERM.
  Session(const std::vector<std::string>& argv, const std::string& folder, bool dribloto = true)
      : dribloto_(dribloto) {
    winsize size{};
    size.ws_row = kRows;
    size.ws_col = kColumns;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error("forkpty");
    if (pid_ == 0) Exec(argv, folder);
    vt_ = vterm_new(kRows, kColumns);
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(vt_, &Session::Reply, this);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_reset(screen_, 1);
  }
  // Ends the program by Ctrl-C and a key, so that a wrapper such as strace
  // sees it end on its own; a program that does not end is killed.
  ~Session() {
    try {
      if (!dribloto_) throw std::runtime_error("not dribloto");
      Type("\x03");
      WaitFor([](const Session& x) { return x.Shows("Hit any key to return to system"); },
              "break report");
      Type(" ");
    } catch (const std::exception&) {
      kill(pid_, SIGTERM);
    }
    double deadline = Now() + 5000;
    int status;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (Now() > deadline) kill(pid_, SIGKILL);
      Pump(10);
    }
    close(master_);
    vterm_free(vt_);
  }

  void Type(const std::string& keys) {
    if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
      throw std::runtime_error("write to the terminal");
    }
  }

  // Reads until `drawn` holds; throws after five seconds without it.
  template <typename Predicate>
  void WaitFor(Predicate drawn, const char* what) {
    double deadline = Now() + 5000;
    while (!drawn(*this)) {
      if (Now() > deadline || !Pump(static_cast<int>(deadline - Now()))) {
        throw std::runtime_error(std::string("no ") + what + " on the screen after " +
                                 std::to_string(received_) + " bytes:\n" + Dump());
      }
    }
  }

  // Row 1..25 as shown, without trailing blanks.
  std::string Row(int row) const {
    char buffer[kColumns * 4 + 1];
    VTermRect rect{row - 1, row, 0, kColumns};
    size_t n = vterm_screen_get_text(screen_, buffer, sizeof buffer - 1, rect);
    std::string text(buffer, n);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  bool Shows(const std::string& text) const {
    for (int row = 1; row <= kRows; ++row) {
      if (Row(row).find(text) != std::string::npos) return true;
    }
    return false;
  }
  long received() const { return received_; }

 private:
  [[noreturn]] static void Exec(const std::vector<std::string>& argv, const std::string& folder) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    setenv("TERM", "xterm", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("DRIBLOTO_PRINTER", "printer.txt", 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }

  static void Reply(const char* bytes, size_t length, void* self) {
    static_cast<Session*>(self)->Type(std::string(bytes, length));
  }

  // Feeds what the program has written to the emulator; false on timeout or end.
  bool Pump(int timeout_ms) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, std::max(timeout_ms, 0)) <= 0) return false;
    char buffer[65536];
    ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    received_ += n;
    vterm_input_write(vt_, buffer, static_cast<size_t>(n));
    return true;
  }

  std::string Dump() const {
    std::string all;
    for (int row = 1; row <= kRows; ++row) all += Row(row) + "\n";
    return all;
  }

  bool dribloto_;
  pid_t pid_ = -1;
  int master_ = -1;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  long received_ = 0;
};

using dribloto::bench::TeamName;

// The outcome game screen of round 1 slot `slot`, whole down to its prompt.
bool GameDrawn(const Session& s, int slot) {
  return s.Row(1) == dribloto::bracket::GameHeading(slot) && s.Row(2) == "ACTUAL OUTCOME" &&
         s.Row(5).find(TeamName(2 * slot - 1)) == 14 && s.Row(7).find(TeamName(2 * slot)) == 14 &&
         s.Row(9) == "1 or 2?";
}

// The bytes of the screen's text: its nine rows and the prompt's blank.
long TextBytes(const Session& s) {
  long bytes = 1;
  for (int row = 1; row <= 9; ++row) bytes += static_cast<long>(s.Row(row).size()) + 1;
  return bytes;
}

struct Sample {
  double ms;
  long bytes;
  long text_bytes;
};

std::vector<Sample> OneSession(const std::vector<std::string>& argv, const std::string& folder) {
  Session s(argv, folder);
  s.WaitFor([](const Session& x) { return x.Shows("Press any key to continue"); }, "opening");
  s.Type(" ");
  s.WaitFor([](const Session& x) { return x.Shows("add members to the pool (y or n)?"); },
            "pool question");
  s.Type("n\r");
  s.WaitFor([](const Session& x) { return x.Shows("done.)(y or n)?"); }, "consensus question");
  s.Type("n\r");
  s.WaitFor([](const Session& x) { return x.Shows("Do you have Round 1 results (y or n)?"); },
            "Round 1 question");
  std::vector<Sample> samples;
  double start = Now();
  long before = s.received();
  s.Type("y\r");
  for (int slot = 1; slot <= kGames; ++slot) {
    s.WaitFor([slot](const Session& x) { return GameDrawn(x, slot); }, "game screen");
    samples.push_back({Now() - start, s.received() - before, TextBytes(s)});
    start = Now();
    before = s.received();
    s.Type(std::to_string(dribloto::bench::Choice(0, slot)) + "\r");
  }
  s.WaitFor([](const Session& x) { return x.Shows("part 1 of Round 1:"); }, "confirmation list");
  return samples;
}

// The floor: a line typed into cat on the same kind of pseudo-terminal, from
// Enter until cat has written it back.
std::vector<double> EchoRoundTrips(int count) {
  Session s({"cat"}, ".", false);
  std::vector<double> ms;
  for (int i = 0; i < count; ++i) {
    long expected = s.received() + 6;  // the terminal's echo "x\r\n", then cat's
    double start = Now();
    s.Type("x\r");
    s.WaitFor([expected](const Session& x) { return x.received() >= expected; }, "echo");
    ms.push_back(Now() - start);
  }
  return ms;
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * (v.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: pty_bench BINARY FOLDER [REPEAT] [-- WRAPPER ARGS...]\n");
    return 2;
  }
  int repeat = 5;
  int next = 3;
  if (argc > 3 && std::string(argv[3]) != "--") repeat = std::atoi(argv[next++]);
  std::vector<std::string> command;
  if (next < argc && std::string(argv[next]) == "--") {
    for (int i = next + 1; i < argc; ++i) command.push_back(argv[i]);
  }
  char* binary = realpath(argv[1], nullptr);
  if (binary == nullptr) {
    std::perror(argv[1]);
    return 2;
  }
  command.push_back(binary);
  free(binary);
  try {
    std::vector<Sample> first, later;
    for (int r = 0; r < repeat; ++r) {
      std::vector<Sample> samples = OneSession(command, argv[2]);
      first.push_back(samples[0]);
      later.insert(later.end(), samples.begin() + 1, samples.end());
    }
    std::vector<double> ms, ratio;
    long bytes = 0, text = 0;
    for (const Sample& s : later) {
      ms.push_back(s.ms);
      ratio.push_back(static_cast<double>(s.bytes) / s.text_bytes);
      bytes += s.bytes;
      text += s.text_bytes;
    }
    std::printf(
        "Terminal mode (TERM=xterm, 80x25 pseudo-terminal): %zu game-to-game screens "
        "in %d sessions\n\n",
        later.size(), repeat);
    std::printf("| %-44s | %10s |\n|%s|%s|\n", "", "", std::string(46, '-').c_str(),
                std::string(12, '-').c_str());
    std::printf("| %-44s | %10.1f |\n", "bytes sent per game screen (mean)",
                static_cast<double>(bytes) / later.size());
    std::printf("| %-44s | %10.1f |\n", "bytes of the screen's text (mean)",
                static_cast<double>(text) / later.size());
    std::printf("| %-44s | %9.2fx |\n", "sent / text (median)", Percentile(ratio, 0.5));
    std::printf("| %-44s | %7.3f ms |\n", "Enter to next game screen, median", Percentile(ms, 0.5));
    std::printf("| %-44s | %7.3f ms |\n", "Enter to next game screen, 90th percentile",
                Percentile(ms, 0.9));
    std::printf("| %-44s | %7.3f ms |\n", "Enter to next game screen, worst", Percentile(ms, 1.0));
    std::vector<double> first_ms;
    for (const Sample& s : first) first_ms.push_back(s.ms);
    std::printf("| %-44s | %7.3f ms |\n", "round question to first game, median",
                Percentile(first_ms, 0.5));
    std::printf("| %-44s | %7.3f ms |\n", "floor: a line through cat and back, median",
                Percentile(EchoRoundTrips(200), 0.5));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pty_bench: %s\n", e.what());
    return 1;
  }
  return 0;
}
