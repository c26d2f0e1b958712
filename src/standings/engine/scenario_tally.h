// What the exact counts of scenarios add up, shared by the ways of counting:
// whole numbers, so that the totals do not depend on the order in which
// threads add them. Under the equal model they are share units (a
// completion won by t members gives each kShareUnit / t); under ratings,
// probability mass in fixed point (kMassScale is certainty).
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "standings/engine/field.h"
#include "standings/engine/scenarios.h"

namespace dribloto::standings {

using Total = __int128;
inline const double kMassScale = std::ldexp(1.0, 100);

struct ScenarioTally {
  std::array<Total, kLanes> win{};
  std::vector<std::array<Total, kLanes>> first;  // [next game][member]: its first contender won
  std::array<std::array<Total, kLanes>, bracket::kTeams + 1> champion{};  // [team][member]

  explicit ScenarioTally(size_t next_games = 0) : first(next_games) {}
  void Add(const ScenarioTally& other);
};

// A mass in doubles as a Total.
inline Total Fixed(double mass) {
  return static_cast<Total>(std::ldexp(mass, 100));
}

// The figures of a tally whose completions together are worth `whole`.
ScenarioFigures FiguresOf(const ScenarioTally& tally, double whole, int members,
                          std::vector<NextGameSlot> next,
                          const std::array<double, bracket::kTeams + 1>& champion, bool scenarios);

// Counts every completion one by one: for a few games left, or scores too
// large for the halves' lanes. Adds to `tally`; returns the whole.
double CountScenariosOneByOne(const Field& field, const GameModel& model,
                              const std::vector<NextGameSlot>& next, ScenarioTally& tally);

// Counts by meeting the two halves at the final; false (tally untouched)
// when the final is played or the scores that matter do not fit 16-bit
// lanes. Returns the whole in `whole`.
// How a count by halves runs: on how many threads (0: every core), by which
// kernel, with or without the scenarios.
struct ScenarioRun {
  int threads;
  Kernel kernel;
  bool scenarios;
  const std::function<void(double)>& progress;
};
bool CountScenariosByHalves(const Field& field, const Bounds& points, const GameModel& model,
                            const std::vector<NextGameSlot>& next, const ScenarioRun& asked,
                            ScenarioTally& tally, double& whole);

}  // namespace dribloto::standings
