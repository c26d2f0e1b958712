// For tests: scripted answers for team entry and pick entry, the bytes the
// data files should then hold, a pool folder to start from, and a way to run
// the start of the dialogue up to a chosen step.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "bracket/bracket.h"
#include "outcomes/results_file.h"
#include "scoring/weights_file.h"
#include "tournament/master_file.h"
#include "pool/add_members.h"
#include "run/startup.h"
#include "support/test_run.h"
#include "tournament/first_time_setup.h"
#include "tournament/team_entry.h"

namespace dribloto::test_support {

inline std::string TeamName(int team) {
  return "Team " + std::to_string(team);
}

inline void Append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

// The 64 names TeamName(1..64), each region confirmed with "y".
inline std::vector<std::string> TeamEntryAnswers() {
  std::vector<std::string> lines;
  for (int team = 1; team <= bracket::kTeams; ++team) {
    lines.push_back(TeamName(team));
    if (team % 16 == 0) lines.push_back("y");
  }
  return lines;
}

// `choice` for each game of an entry part, then "y" at its confirmation list.
inline std::vector<std::string> PartAnswers(int part, const std::string& choice) {
  const bracket::EntryPart slots = bracket::kEntryParts[part - 1];
  std::vector<std::string> lines(slots.last - slots.first + 1, choice);
  lines.push_back("y");
  return lines;
}

// One participant's 63 picks, every game answered with `choice`.
inline std::vector<std::string> PickAnswers(const std::string& choice = "1") {
  std::vector<std::string> lines;
  for (int part = 1; part <= static_cast<int>(bracket::kEntryParts.size()); ++part) {
    Append(lines, PartAnswers(part, choice));
  }
  return lines;
}

// The team that wins `slot` when every game is answered with `choice` over the
// TeamName teams: a slot of round r decides among 2^r consecutive teams, and
// choice 1 always keeps the lowest of them, choice 2 the highest.
inline std::string UniformPick(int slot, int choice) {
  const int round = bracket::RoundOf(slot);
  const int span = 1 << round;
  const int first_team = (slot - bracket::FirstSlot(round)) * span + 1;
  return TeamName(choice == 1 ? first_team : first_team + span - 1);
}

inline std::string Quoted(const std::string& text) {
  return "\"" + text + "\"\r\n";
}

// The master file over the TeamName teams.
inline std::string MasterBytes(const std::string& count_line) {
  std::string bytes;
  for (int team = 1; team <= bracket::kTeams; ++team) bytes += Quoted(TeamName(team));
  return bytes + count_line + "\r\n";
}
inline std::string MasterBytes(int count) {
  return MasterBytes(std::to_string(count));
}

// A picks file of a participant who answered every game with `choice`.
inline std::string PicksFileBytes(const std::string& name, int choice) {
  std::string bytes = Quoted(name);
  for (int slot = 1; slot <= bracket::kSlots; ++slot) bytes += Quoted(UniformPick(slot, choice));
  return bytes;
}

// "dribloto.001" for k = 1.
inline std::string PicksFile(int k) {
  const std::string digits = std::to_string(k);
  return "dribloto." + std::string(3 - std::min<size_t>(3, digits.size()), '0') + digits;
}

inline const std::string kStartingWeights = "1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n";

// A folder holding a pool of `count` members "Member k" (all picks 1), no
// results and the starting weights.
inline void SetUpPool(MemoryFileSystem& fs, int count) {
  fs.Set(kMasterFile, MasterBytes(count));
  fs.Set(kResultsFile, "");
  fs.Set(kWeightsFile, kStartingWeights);
  for (int k = 1; k <= count; ++k) {
    fs.Set(PicksFile(k), PicksFileBytes("Member " + std::to_string(k), 1));
  }
}

// Runs the phases from `step` in the run's order until `stop` comes next.
inline void RunUntil(TestRun& run, Step stop, Step step = Step::kOpening) {
  while (step != stop) {
    switch (step) {
      case Step::kOpening:
        step = RunOpening(run.state, run.io);
        break;
      case Step::kDataFileTest:
        step = RunDataFileTest(run.state, run.io);
        break;
      case Step::kFirstTimeSetUp:
        step = RunFirstTimeSetUp(run.state, run.io);
        break;
      case Step::kCompletenessTest:
        step = RunCompletenessTest(run.state, run.io);
        break;
      case Step::kTeamEntry:
        step = RunTeamEntry(run.state, run.io);
        break;
      case Step::kLoad:
        step = RunLoad(run.state, run.io);
        break;
      case Step::kPool:
        step = RunPoolPhase(run.state, run.io);
        break;
      default:
        throw std::logic_error(std::string("RunUntil cannot run ") + StepName(step));
    }
  }
}

}  // namespace dribloto::test_support
