// The console on a real terminal: VT100/ANSI output, GNU readline for the
// answers, raw single-key reads for the waits. The terminal's modes are
// restored when it is destroyed, and on SIGTERM or SIGHUP.
#pragma once

#include <memory>

#include "console/terminal.h"

namespace dribloto {

// A terminal backend on the tty behind `in_fd`/`out_fd`, or nullptr when it
// cannot be set up (the caller then falls back to the plain stream).
std::unique_ptr<Terminal> OpenTtyTerminal(int in_fd, int out_fd, bool utf8);

}  // namespace dribloto
