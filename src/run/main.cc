#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "console/plain_terminal.h"
#include "console/signals.h"
#include "console/tty_terminal.h"
#include "run/run.h"

namespace {

// Smart or plain is decided once, here.
bool WantsTerminalMode() {
  const char* term = std::getenv("TERM");
  return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1 && term != nullptr &&
         *term != '\0' && std::strcmp(term, "dumb") != 0;
}

}  // namespace

int main() {
  using namespace dribloto;
  std::setlocale(LC_CTYPE, "");
  const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  InstallSignalHandlers();

  std::unique_ptr<Terminal> terminal;
  if (WantsTerminalMode()) terminal = OpenTtyTerminal(STDIN_FILENO, STDOUT_FILENO, utf8);
  if (!terminal) terminal = std::make_unique<PlainTerminal>(STDIN_FILENO, STDOUT_FILENO, utf8);

  RealFileSystem disk;
  DataFiles files(disk);
  Printer printer(PrinterTargetFromEnvironment(), utf8);
  Console console(*terminal);
  Io io{console, printer, files};
  int status = Run(io);
  terminal.reset();  // puts the terminal back the way it was
  return status;
}
