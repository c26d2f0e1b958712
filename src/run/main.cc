#include <cstdio>
#include <cstring>

#include "run/program.h"

namespace {

constexpr const char* kUsage =
    "Usage: dribloto\n"
    "Runs the office pool kept in the current folder: one dialogue that takes the\n"
    "64 teams, the members and their picks, and the winners round by round, and\n"
    "reports how the pool stands on the screen and on the printer.\n"
    "It takes no options; see dribloto(1) for the printer and the data files, and\n"
    "dribloto-standings(1) for the standings as text, CSV, JSON or a page.\n"
    "\n"
    "  --help       show this help and stop\n"
    "  --version    show the version and stop\n";

int Print(const char* text) {
  // NOLINTNEXTLINE(cert-err33-c): a fault stays on the stream and is checked below
  std::fputs(text, stdout);
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  // The dialogue takes no options by design; these two answers alone end
  // before it starts, and any other argument is left unread.
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) return Print(kUsage);
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    return Print("dribloto " DRIBLOTO_VERSION "\n");
  }
  const bool utf8 = dribloto::StartProgram();
  return dribloto::RunProgram(dribloto::OpenConsoleTerminal(utf8), utf8);
}
