// For tests: a run's devices in memory. Scripted answers go in, and the
// screen, the printed bytes and the files can be read back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "run/run.h"
#include "run/run_state.h"
#include "support/memory_file_system.h"
#include "support/memory_screen.h"
#include "support/string_port.h"

namespace dribloto {

struct TestRun {
  explicit TestRun(std::vector<std::string> input = {})
      : screen(std::move(input)),
        console(screen),
        files(fs),
        printer(std::make_unique<StringPort>(&printed)),
        io{console, printer, files} {}

  // Runs a whole dialogue from the opening screen; returns the exit status.
  int RunAll() { return Run(io); }

  MemoryScreen screen;
  Console console;
  MemoryFileSystem fs;
  DataFiles files;
  std::string printed;
  Printer printer;
  Io io;
  RunState state;
};

}  // namespace dribloto
