// For tests: ratings for a pool's teams, and the engine's game model made
// from them, so that a test can check the engine under ratings against the
// oracle, which takes the same ratings by team name.
#pragma once

#include <cstdint>

#include "bracket/pool_model.h"
#include "standings/engine/game_model.h"
#include "support/scenario_oracle.h"

namespace dribloto::test_support {

// A rating for every team of `pool`, from `low` to `low + spread - 1`, drawn
// from `seed`.
Ratings RandomRatings(const Pool& pool, uint64_t seed, int low, int spread);

// The engine's model for those ratings; the equal model for none.
standings::GameModel ModelOf(const Pool& pool, const Ratings& ratings);

}  // namespace dribloto::test_support
