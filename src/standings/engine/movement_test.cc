// Where the movement of the members' places is measured from.
#include <gtest/gtest.h>

#include "standings/engine/analysis.h"
#include "support/pool_generator.h"
#include "support/scenario_oracle.h"

namespace dribloto::standings {
namespace {

using test_support::GeneratePool;
using test_support::PickStyle;

// Everyone ties before the first game, so movement counts only from a round
// boundary at which some game had been played: none until Round 2 has
// begun, and then from the end of Round 1.
TEST(Movement, CountsFromTheLastRoundBoundaryWithAGamePlayed) {
  const struct {
    int results;
    size_t history;
    bool moved;
  } cases[] = {{0, 0, false}, {20, 1, false}, {32, 1, false}, {33, 2, true}, {40, 2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.results) + " results");
    const Pool pool = GeneratePool({4, c.results, PickStyle::kUniform, 7});
    const Standings standings =
        Analyze(pool, {.samples = 1000, .threads = 1, .progress = {}},
                {.model = GameModel(), .scenarios = false, .history = true});
    EXPECT_EQ(standings.history.size(), c.history);
    const HistoryPoint* base = MovementBase(standings);
    ASSERT_EQ(base != nullptr, c.moved);
    if (!c.moved) {
      for (const MemberStanding& m : standings.members) EXPECT_FALSE(m.movement.has_value());
      continue;
    }
    EXPECT_EQ(base->games_played, 32);
    const std::vector<int> movement = test_support::Movement(pool);
    for (size_t k = 0; k < pool.members.size(); ++k) {
      EXPECT_EQ(standings.members[k].movement, movement[k]);
    }
  }
}

}  // namespace
}  // namespace dribloto::standings
