// Runs the program's whole dialogue in memory, for the tests that need no
// real process: scripted answers in, the transcript out, files in a
// FileSystem of the test's choice.
#pragma once

#include <string>
#include <vector>

#include "console/file_system.h"
#include "support/memory_file_system.h"
#include "support/season_oracle.h"

namespace dribloto::reliability {

struct MemoryOutcome {
  int status = -1;
  std::string transcript;
  std::string printed;
};

MemoryOutcome RunInMemory(FileSystem& fs, const std::vector<std::string>& lines);

season::Found InspectMemory(MemoryFileSystem& memory, int weights_before);

// The data files of `state` as the season writes them.
void WriteSeasonFiles(MemoryFileSystem& memory, const season::State& state);

// The fatal error report's message line: the line before "Hit any key to
// return to system", which must be the last line of the transcript. Empty
// when the transcript does not end with the report.
std::string ReportMessage(const std::string& transcript);

// The state of a pool in mid-season, all files present.
season::State MidSeason(int members, int rounds, int weight_changes = 0);

}  // namespace dribloto::reliability
