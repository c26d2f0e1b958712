/*
 * Shows the farewell below three empty lines and returns kEnd, which stops Run's loop.
 */
#include "run/closing.h"

namespace dribloto {

Step RunClosing(RunState&, Io& io) {
  for (int i = 0; i < 3; ++i) io.console.EmptyLine();
  io.console.Write("Thank you for using DRIBLOTO ...");
  io.console.EmptyLine();
  return Step::kEnd;
}

}  // namespace dribloto
