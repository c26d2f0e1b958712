#include "run/program.h"

int main() {
  const bool utf8 = dribloto::StartProgram();
  return dribloto::RunProgram(dribloto::OpenConsoleTerminal(utf8), utf8);
}
