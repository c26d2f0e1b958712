// The figures behind the scenarios of a report: every member's win chance
// overall, given each outcome of the next games (those whose two contenders
// are known) and given each team that can still win it all, under a game
// model. One count gives all of them: what a scenario needs is carried
// through it (the mass of each group of completions by the next games'
// outcomes and by its finalist), rather than one count per scenario.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "standings/engine/field.h"
#include "standings/engine/game_model.h"
#include "standings/engine/kernel.h"

namespace dribloto::standings {

struct NextGameSlot {
  int slot = 0;
  int first = 0;  // team numbers of the two contenders
  int second = 0;
  double chance_first = 0.5;  // the model's chance that `first` wins
};

// The unplayed games whose two contenders are known, in slot order.
std::vector<NextGameSlot> NextGames(const Field& field, const GameModel& model);

// Every team's chance to win the final, by team number (0 for a team that
// cannot); the champion on file has 1.
std::array<double, bracket::kTeams + 1> ChampionChances(const Field& field, const GameModel& model);

// A chance with its standard error (0 when exact); NaN as the value when the
// condition never happens among the drawn completions.
struct Estimate {
  double value = 0;
  double error = 0;
};

struct ScenarioFigures {
  bool exact = true;
  int64_t samples = 0;
  // The scenarios drawn while the chances are exact (scores too large to
  // count the scenarios exactly); then `scenario_samples` draws were made.
  bool scenarios_exact = true;
  int64_t scenario_samples = 0;
  std::vector<Estimate> win;                           // by member lane
  std::vector<NextGameSlot> next;                      // as NextGames gives them
  std::vector<std::vector<Estimate>> if_first;         // [next game][member]
  std::vector<std::vector<Estimate>> if_second;        // [next game][member]
  std::array<double, bracket::kTeams + 1> champion{};  // ChampionChances
  std::vector<std::vector<Estimate>> if_champion;      // [team][member]; empty for a team with 0
};

// Exact figures over every completion; at most 31 games left. Nothing when
// the scores that matter are too large to count more than 22 games left
// exactly. `threads` 0 uses every core; `kernel`, one that KernelRuns, runs
// the pair loops; `progress`, if set, is called (from
// any of the threads, one call at a time) with the share of the work done.
// With `scenarios` false only `win` (and `next`, `champion`) is filled.
std::optional<ScenarioFigures> CountScenarios(const Field& field, const Bounds& points,
                                              const GameModel& model, int threads, Kernel kernel,
                                              bool scenarios,
                                              const std::function<void(double)>& progress = {});

// The same estimated from `samples` completions drawn under the model from a
// fixed seed; the figures do not depend on `threads`. With no game played
// the draws look up the games before Round 4 (EighthTables);
// `by_eighths` false plays them one by one instead, for tests that compare.
ScenarioFigures SampleScenarios(const Field& field, const GameModel& model, int64_t samples,
                                int threads, bool scenarios, bool by_eighths = true);

}  // namespace dribloto::standings
