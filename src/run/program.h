// The dialogue as a program: the real terminal, folder and printer around
// one run. Kept apart from main() so that a benchmark build can put its own
// terminal in between and still run exactly the program's code.
#pragma once

#include <memory>

#include "console/terminal.h"

namespace dribloto {

// Sets the character type from the environment and installs the signal
// handlers; answers whether the character type is UTF-8. Call once, first,
// before any terminal is opened.
bool StartProgram();

// The terminal mode is decided once, here: a line-editing terminal when
// standard input and output are both terminals and TERM is set and not
// "dumb", else the plain stream.
std::unique_ptr<Terminal> OpenConsoleTerminal(bool utf8);

// One run in the current folder, the printer taken from the environment.
// Puts the terminal back the way it was before returning the exit status.
int RunProgram(std::unique_ptr<Terminal> terminal, bool utf8);

}  // namespace dribloto
