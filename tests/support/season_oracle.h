// A whole season of a pool as the reliability tests play it: the answers of
// each run, worked out from what the data files hold, and the exact contents
// every data file must have at every point of the season. Names, picks,
// winners and weights are fixed functions of their number, so any file found
// on disk can be told apart as "whole and as written" or "damaged".
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace dribloto::season {

// The pool's lasting state, as the data files tell it.
struct State {
  bool master_exists = false;
  bool results_exists = false;
  bool weights_exists = false;
  bool teams_entered = false;  // the master file holds 65 values
  int members = 0;             // its participant count
  int rounds = 0;              // whole rounds in the results file
  int weights = 0;             // weight changes so far this season

  bool AllFilesExist() const { return master_exists && results_exists && weights_exists; }
  bool Done() const { return teams_entered && members == 15 && rounds == 6; }
  bool operator==(const State&) const = default;
};

std::string Describe(const State& state);
inline void PrintTo(const State& state, std::ostream* out) {
  *out << Describe(state);
}

// What one run does, from the state it starts in.
struct Plan {
  int add = 0;     // members to add; 0 answers "n" at once
  int passes = 1;  // the additions spread over this many passes of the pool phase
  bool consensus = false;
  int rounds = 1;  // rounds to enter; 0 with no results yet declines Round 1
  bool change_weights = false;
  bool sheets = false;
  char summary = 's';    // 's', 'p' or 'b'
  bool detours = false;  // a "no" at a confirmation and a "3" at a game on the way
};

// After the answer at `line` has been taken in full, the files hold `state`.
struct Commit {
  size_t line;
  State state;
};

struct Script {
  std::vector<std::string> lines;  // lines[0] is the key at the opening screen
  std::vector<Commit> commits;
  State end;
  bool completes = true;  // ends at the closing screen (else at the set-up's "n")
};

// The answers of one run from `from`.
Script ScriptFor(const State& from, const Plan& plan);
// A run that declines the missing-files screen: the key, then "n".
Script DeclineSetUp(const State& from);
// A plan chosen by `rng`, always moving the season on.
Plan RandomPlan(const State& from, std::mt19937& rng);
// The plan that brings `from` to `to` (same members, rounds and weights).
Plan PlanTo(const State& from, const State& to, const Plan& like);

// The data files' exact contents.
std::string MasterFile(int members);
std::string PicksFile(int member);
std::string ResultsFile(int rounds);
std::string WeightsFile(int changes);
inline constexpr int kPicksFiles = 15;
std::string PicksFileName(int member);
// Every data file of `state`, by name.
std::map<std::string, std::string> Files(const State& state);

// Looks at the data files (nullopt for a missing one) and checks that each is
// whole and exactly as some point of the season wrote it, that the master file
// counts only members whose picks files are whole, and that the weights are
// those of `weights_before` changes or of one more. `problems` is empty when
// all is well; temporary files are listed apart.
struct Found {
  State state;
  std::vector<std::string> problems;
  std::vector<std::string> temporaries;
};
using ReadFn = std::function<std::optional<std::string>(const std::string& name)>;
using ListFn = std::function<std::vector<std::string>()>;
Found Inspect(const ReadFn& read, const ListFn& list, int weights_before);

// Problems when `found` has lost something that `at_least` already held.
std::vector<std::string> Lost(const State& found, const State& at_least);

}  // namespace dribloto::season
