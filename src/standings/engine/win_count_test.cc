#include "standings/engine/win_count.h"

#include <gtest/gtest.h>

#include "standings/engine/halves.h"
#include "standings/engine/lanes.h"
#include "standings/engine/pair_step.h"
#include "support/pool_generator.h"

namespace dribloto::standings {
namespace {

using test_support::GeneratePool;
using test_support::PickStyle;

// The meeting of the halves and the top-down search count the same states
// (both are checked against every completion on small ones in the analysis
// tests); here on states too big to walk in a test.
TEST(CountWinUnits, HalvesAndSearchAgree) {
  const RoundWeights weightings[] = {
      {0, 1, 2, 4, 8, 16, 32}, {0, 1, 1, 1, 1, 1, 1}, {0, 2, -1, 0, 3, -4, 5}};
  uint64_t seed = 100;
  for (const RoundWeights& weights : weightings) {
    for (PickStyle style : {PickStyle::kRealistic, PickStyle::kUniform}) {
      for (int results : {42, 46, 61, 62}) {
        const Pool pool = GeneratePool({15, results, style, ++seed, weights});
        const Field field(pool);
        const Bounds points = PointBounds(field);
        std::vector<int64_t> by_halves;
        ASSERT_TRUE(CountWinUnitsByHalves(field, points, 3, {}, by_halves));
        EXPECT_EQ(by_halves, CountWinUnitsBySearch(field, points, 3)) << seed;
      }
    }
  }
}

// The pair loop built for this processor and the baseline one count alike
// (where both are the same loop, this compares it with itself).
TEST(CountWinUnits, EveryPairLoopCountsAlike) {
  uint64_t seed = 300;
  for (const RoundWeights& weights : {RoundWeights{0, 1, 2, 4, 8, 16, 32}, {0, 1, 1, 1, 1, 1, 1}}) {
    for (int results : {40, 48}) {
      const Pool pool = GeneratePool({15, results, PickStyle::kRealistic, ++seed, weights});
      const Field field(pool);
      const Bounds points = PointBounds(field);
      std::vector<int64_t> fastest, baseline;
      ASSERT_TRUE(CountWinUnitsByHalves(field, points, 2, {}, fastest));
      UsePairLoop(PairLoop::kBaseline);
      EXPECT_STREQ(PairLoopName(), lanes::chosen::kName);
      const bool counted = CountWinUnitsByHalves(field, points, 2, {}, baseline);
      UsePairLoop(PairLoop::kFastest);
      ASSERT_TRUE(counted);
      EXPECT_EQ(fastest, baseline) << seed;
    }
  }
}

TEST(CountWinUnits, ScoresBeyondSixteenBitsAreCountedBySearch) {
  const Pool pool =
      GeneratePool({6, 50, PickStyle::kUniform, 3, {0, 30000, 30000, 30000, 30000, 30000, 30000}});
  const Field field(pool);
  const Bounds points = PointBounds(field);
  std::vector<int64_t> by_halves;
  EXPECT_FALSE(CountWinUnitsByHalves(field, points, 1, {}, by_halves));
  const std::vector<int64_t> units = CountWinUnits(field, points, 1);
  int64_t total = 0;
  for (int64_t unit : units) total += unit;
  EXPECT_EQ(total, kShareUnit << field.games_left());
}

}  // namespace
}  // namespace dribloto::standings
