// For tests: a loaded team list, and results and picks files written the
// way the program writes them, so that a phase can be run on its own.
#pragma once

#include <string>
#include <vector>

#include "bracket/bracket.h"
#include "outcomes/results_file.h"
#include "pool/picks_file.h"
#include "scoring/weights_file.h"
#include "tournament/master_file.h"
#include "support/test_run.h"

namespace dribloto::fixture {

inline std::string Team(int team) {
  return "Team " + std::to_string(team);
}

// What the load step leaves: teams "Team 1" .. "Team 64" and the count.
inline void LoadTeams(TestRun& run, int participants = 0) {
  for (int team = 1; team <= bracket::kTeams; ++team) run.state.teams[team] = Team(team);
  run.state.participant_count = static_cast<int16_t>(participants);
}

inline std::string TextLines(const std::vector<std::string>& texts) {
  ValueWriter writer;
  for (const std::string& text : texts) writer.Text(text);
  return writer.contents();
}

// The winners by slot when the first contender wins every game.
inline PickList Favourites() {
  PickList winners{};
  for (int slot = 1; slot <= bracket::kSlots; ++slot) {
    bracket::Contenders c = bracket::ContendersOf(slot);
    winners[slot] = c.from_teams ? Team(c.first) : winners[c.first];
  }
  return winners;
}

// Entries 1..count of `winners` (a list by slot), as results-file contents.
template <typename SlotList>
std::string ResultLines(const SlotList& winners, int count) {
  return TextLines(std::vector<std::string>(winners.begin() + 1, winners.begin() + 1 + count));
}

// Participant k's picks file: `name`, then picks[1..63].
inline void WritePicks(TestRun& run, int k, const std::string& name, const PickList& picks) {
  std::vector<std::string> lines = {name};
  lines.insert(lines.end(), picks.begin() + 1, picks.begin() + 1 + bracket::kSlots);
  run.fs.Set(PicksFileName(k), TextLines(lines));
}

// The printed bytes as lines; a last line without CR LF is marked so that
// no comparison can pass over it.
inline std::vector<std::string> PrintedLines(const std::string& printed) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = printed.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(printed.substr(start, end - start));
  }
  if (start < printed.size()) lines.push_back("<no line end>" + printed.substr(start));
  return lines;
}

inline size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace dribloto::fixture
