// The members' shares of the pool win over every completion, every one
// equally likely (drawn completions and other game models: scenarios.h). A
// completion won by t members tied at the top gives each 1/t.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "standings/engine/field.h"
#include "standings/engine/kernel.h"

namespace dribloto::standings {

struct WinShares {
  std::vector<double> chance;  // by member lane
  std::vector<double> error;   // standard error of a sampled chance; 0 when exact
};

// The most games left that the exact counts take: a member's units over
// every completion, kShareUnit << 31, must fit 64 bits with room to add.
inline constexpr int kMostGamesCounted = 31;

// Exact shares over all 2^games_left completions; games_left at most
// kMostGamesCounted. `threads` 0 uses every core; `kernel`, one that
// KernelRuns, runs the pair loops. `progress`, if set,
// is called (from any of the threads, one call at a time) with the share of
// the work done.
WinShares CountWins(const Field& field, const Bounds& points, int threads, Kernel kernel,
                    const std::function<void(double)>& progress = {});

// The whole-unit counts behind CountWins: member k's share times
// kShareUnit * 2^games_left.
std::vector<int64_t> CountWinUnits(const Field& field, const Bounds& points, int threads,
                                   Kernel kernel, const std::function<void(double)>& progress = {});

// The same counts by the top-down search alone, for any weights.
std::vector<int64_t> CountWinUnitsBySearch(const Field& field, const Bounds& points, int threads,
                                           const std::function<void(double)>& progress = {});

}  // namespace dribloto::standings
