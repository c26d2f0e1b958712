#include "console/tty_terminal.h"

namespace dribloto {

std::unique_ptr<Terminal> OpenTtyTerminal(int, int, bool) { return nullptr; }

}  // namespace dribloto
