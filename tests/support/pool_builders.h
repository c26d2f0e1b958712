// For unit tests: a pool of numbered teams "Team 1" .. "Team 64", the answers
// that enter it, the bytes its data files then hold, a folder or a loaded run
// to start a phase from, and a way to run the dialogue's phases up to a
// chosen step. Built on the season scripts, with the choices held uniform.
#pragma once

#include <string>
#include <vector>

#include "bracket/bracket.h"
#include "outcomes/results_file.h"
#include "pool/picks_file.h"
#include "run/run.h"
#include "scoring/weights_file.h"
#include "support/bracket_pool.h"
#include "support/season_script.h"
#include "support/test_run.h"
#include "tournament/master_file.h"

namespace dribloto::test_support {

inline std::string TeamName(int team) {
  return "Team " + std::to_string(team);
}
inline std::string Team(int team) {
  return TeamName(team);
}

// The 64 TeamName teams in entry order.
inline Lines NumberedTeamNames() {
  const TeamList teams = NumberedTeams();
  return Lines(teams.begin() + 1, teams.end());
}

// Every game answered with `choice`: 1 keeps the lowest numbered team of
// those a slot decides among, 2 the highest.
inline Choices Uniform(int choice) {
  return ChoicesFrom([choice](int) { return choice; });
}

// The 64 names TeamName(1..64), each region confirmed with "y".
inline Lines TeamEntryAnswers() {
  return TeamEntryAnswers(NumberedTeamNames());
}

// `choice` for each game of entry part 1..7, then "y" at its confirmation list.
inline Lines PartAnswers(int part, const std::string& choice) {
  return PartAnswers(kEntryParts[part - 1], Uniform(std::stoi(choice)));
}

// One member's 63 picks, every game answered with `choice`.
inline Lines PickAnswers(const std::string& choice = "1") {
  return PickAnswers(Uniform(std::stoi(choice)));
}

// The team that wins `slot` when every game is answered with `choice`.
inline std::string UniformPick(int slot, int choice) {
  return Winners(NumberedTeamNames(), Uniform(choice))[slot];
}

// The winners by slot when the first contender wins every game.
inline PickList Favourites() {
  return Favourites(NumberedTeams());
}

// The master file over the TeamName teams, its last line `count_line`.
inline std::string MasterBytes(const std::string& count_line) {
  std::string bytes = MasterFile(NumberedTeamNames(), 0);
  return bytes.substr(0, bytes.size() - Bare(0).size()) + count_line + "\r\n";
}
inline std::string MasterBytes(int count) {
  return MasterFile(NumberedTeamNames(), count);
}

// A picks file of a member who answered every game with `choice`.
inline std::string PicksFileBytes(const std::string& name, int choice) {
  return PicksFile(name, Winners(NumberedTeamNames(), Uniform(choice)));
}

inline const std::string kStartingWeights = WeightsFile({1, 1, 1, 1, 1, 1});

inline std::string TextLines(const std::vector<std::string>& texts) {
  ValueWriter writer;
  for (const std::string& text : texts) writer.Text(text);
  return writer.contents();
}

// Entries 1..count of `winners` (a list by slot), as results-file contents.
template <typename SlotList>
std::string ResultLines(const SlotList& winners, int count) {
  return TextLines(std::vector<std::string>(winners.begin() + 1, winners.begin() + 1 + count));
}

// A folder holding a pool of `count` members "Member k" (all picks 1), no
// results and the starting weights.
inline void SetUpPool(MemoryFileSystem& fs, int count) {
  fs.Set(kMasterFile, MasterBytes(count));
  fs.Set(kResultsFile, "");
  fs.Set(kWeightsFile, kStartingWeights);
  for (int k = 1; k <= count; ++k) {
    fs.Set(PicksFileName(k), PicksFileBytes("Member " + std::to_string(k), 1));
  }
}

// What the load step leaves: the TeamName teams and the count.
inline void LoadTeams(TestRun& run, int participants = 0) {
  for (int team = 1; team <= bracket::kTeams; ++team) run.state.teams[team] = TeamName(team);
  run.state.participant_count = static_cast<int16_t>(participants);
}

// Participant k's picks file: `name`, then picks[1..63].
inline void WritePicks(TestRun& run, int k, const std::string& name, const PickList& picks) {
  std::vector<std::string> lines = {name};
  lines.insert(lines.end(), picks.begin() + 1, picks.end());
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

// Runs the phases from `step` through the run's own phase table until `stop`
// comes next.
inline void RunUntil(TestRun& run, Step stop, Step step = Step::kOpening) {
  while (step != stop) step = RunPhase(step, run.state, run.io);
}

}  // namespace dribloto::test_support
