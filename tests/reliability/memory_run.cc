#include "memory_run.h"

#include <memory>

#include "console/console.h"
#include "console/data_files.h"
#include "console/printer.h"
#include "run/run.h"
#include "support/memory_file_system.h"
#include "support/memory_screen.h"
#include "support/string_port.h"

namespace dribloto::reliability {

MemoryOutcome RunInMemory(FileSystem& fs, const std::vector<std::string>& lines) {
  MemoryScreen screen(lines);
  Console console(screen);
  DataFiles files(fs);
  // Must be declared before the printer, whose port keeps writing to the address of
  // outcome.printed.
  MemoryOutcome outcome;
  Printer printer(std::make_unique<StringPort>(&outcome.printed));
  Io io{console, printer, files};
  outcome.status = Run(io);
  outcome.transcript = screen.transcript();
  return outcome;
}

season::Found InspectMemory(MemoryFileSystem& memory, int weights_before) {
  return season::Inspect(
      [&memory](const std::string& name) -> std::optional<std::string> {
        // Keeps a missing file (nullopt) distinct from one that exists but is empty.
        if (!memory.Exists(name)) return std::nullopt;
        return memory.Get(name);
      },
      [&memory] {
        std::vector<std::string> names;
        for (const auto& [name, contents] : memory.files()) names.push_back(name);
        return names;
      },
      weights_before);
}

void WriteSeasonFiles(MemoryFileSystem& memory, const season::State& state) {
  // Nothing is cleared first, so files under other names stay.
  for (const auto& [name, contents] : season::Files(state)) memory.Set(name, contents);
}

std::string ReportMessage(const std::string& transcript) {
  std::vector<std::string> lines;
  size_t begin = 0;
  while (begin < transcript.size()) {
    size_t end = transcript.find('\n', begin);
    if (end == std::string::npos) end = transcript.size();
    std::string line = transcript.substr(begin, end - begin);
    // For a line of form feeds only, the search gives npos and the whole line is erased.
    line.erase(0, line.find_first_not_of('\f'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Blank lines are dropped, so one between the message and the closing prompt does not matter.
    if (!line.empty()) lines.push_back(line);
    begin = end + 1;
  }
  if (lines.size() < 2 || lines.back() != "Hit any key to return to system") return "";
  return lines[lines.size() - 2];
}

season::State MidSeason(int members, int rounds, int weight_changes) {
  season::State state;
  state.master_exists = state.results_exists = state.weights_exists = true;
  state.teams_entered = true;
  state.members = members;
  state.rounds = rounds;
  state.weights = weight_changes;
  return state;
}

}  // namespace dribloto::reliability
