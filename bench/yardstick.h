// The yardstick for the standings engine: a plain depth-first walk over every
// completion of the games left, adding each game's points to every member
// and finding the top score at each leaf. One thread, nothing clever; the
// engine's figures are checked against it and its time is what the engine's
// is measured against.
#pragma once

#include <cstdint>
#include <vector>

#include "bracket/pool_model.h"

namespace dribloto::bench {

// Each member's share of the completions, in units: a completion topped by t
// members gives each 360360 / t. `max_possible` gets every member's best
// final score.
struct YardstickCount {
  std::vector<int64_t> units;
  std::vector<int32_t> best;
  std::vector<bool> can_win;
  int64_t completions = 0;
};

YardstickCount CountEveryCompletion(const Pool& pool);

// Shares over `samples` completions drawn with a plain generator: for
// checking sampled figures, not for timing.
std::vector<double> SampleCompletions(const Pool& pool, int64_t samples, uint64_t seed);

}  // namespace dribloto::bench
