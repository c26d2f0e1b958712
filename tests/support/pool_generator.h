// For tests and benchmarks: seeded pools at any stage of the tournament,
// over the teams "Team 1" .. "Team 64" (or a list given).
#pragma once

#include <cstdint>

#include "bracket/pool_model.h"

namespace dribloto::test_support {

enum class PickStyle {
  // Teams have a strength by seed; results and picks favour the stronger
  // team, each member judging the teams with a noise of their own.
  kRealistic,
  // Every result and every pick is a coin toss between the two contenders.
  kUniform,
};

struct PoolShape {
  int members = 7;
  int results = 32;  // results lines on file
  PickStyle style = PickStyle::kRealistic;
  uint64_t seed = 1;
  RoundWeights weights = {0, 1, 2, 4, 8, 16, 32};
};

// Each member's picks form a bracket (every pick is one of the member's own
// contenders), as pick entry makes them.
Pool GeneratePool(const PoolShape& shape);

// Same, with the given team names.
Pool GeneratePool(const PoolShape& shape, const TeamList& teams);

}  // namespace dribloto::test_support
