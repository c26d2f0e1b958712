/*
 * Sets up the process, picks a terminal and carries one run through on it. The UTF-8 answer from
 * the start goes to both terminal and printer, so the two treat text alike.
 */
#include "run/program.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#include "console/plain_terminal.h"
#include "console/signals.h"
#include "console/tty_terminal.h"
#include "run/run.h"

namespace dribloto {

bool StartProgram() {
  InstallSignalHandlers();
  // NOLINTNEXTLINE(cert-err33-c): an unknown locale leaves the C locale in place
  std::setlocale(LC_CTYPE, "");
  // Reads the locale set just above; asked earlier, it would describe the C locale.
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

std::unique_ptr<Terminal> OpenConsoleTerminal(bool utf8) {
  const char* term = std::getenv("TERM");
  const bool smart = isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1 && term != nullptr &&
                     *term != '\0' && std::strcmp(term, "dumb") != 0;
  std::unique_ptr<Terminal> terminal;
  if (smart) terminal = OpenTtyTerminal(STDIN_FILENO, STDOUT_FILENO, utf8);
  // Also catches a line-editing terminal that could not be opened, so the result is never null.
  if (!terminal) terminal = std::make_unique<PlainTerminal>(STDIN_FILENO, STDOUT_FILENO, utf8);
  return terminal;
}

int RunProgram(std::unique_ptr<Terminal> terminal, bool utf8) {
  RealFileSystem disk;
  DataFiles files(disk);
  Printer printer(PrinterTargetFromEnvironment(), utf8);
  Console console(*terminal);
  Io io{console, printer, files};
  const int status = Run(io);
  // Run has returned by now, so nothing more is written through the console built on this
  // terminal.
  terminal.reset();  // puts the terminal back the way it was
  return status;
}

}  // namespace dribloto
