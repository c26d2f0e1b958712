#include "standings/engine/win_count.h"

#include <gtest/gtest.h>

#include "standings/engine/halves.h"
#include "standings/engine/kernel.h"
#include "support/pool_generator.h"

namespace dribloto::standings {
namespace {

using test_support::GeneratePool;
using test_support::PickStyle;

// The meeting of the halves and the top-down search count the same states
// (both are checked against every completion on small ones in the analysis
// tests); here on states too big to walk in a test, by every kernel.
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
        const std::vector<int64_t> expected = CountWinUnitsBySearch(field, points, 3);
        for (Kernel kernel : KernelsHere()) {
          std::vector<int64_t> by_halves;
          ASSERT_TRUE(CountWinUnitsByHalves(field, points, 3, kernel, {}, by_halves));
          EXPECT_EQ(by_halves, expected) << seed << " " << KernelName(kernel);
        }
      }
    }
  }
}

// Every kernel counts as the portable one on states with more games left.
TEST(CountWinUnits, EveryKernelCountsAlike) {
  uint64_t seed = 300;
  for (const RoundWeights& weights : {RoundWeights{0, 1, 2, 4, 8, 16, 32}, {0, 1, 1, 1, 1, 1, 1}}) {
    for (int results : {40, 48}) {
      const Pool pool = GeneratePool({15, results, PickStyle::kRealistic, ++seed, weights});
      const Field field(pool);
      const Bounds points = PointBounds(field);
      std::vector<int64_t> portable;
      ASSERT_TRUE(CountWinUnitsByHalves(field, points, 2, Kernel::kPortable, {}, portable));
      for (Kernel kernel : KernelsHere()) {
        std::vector<int64_t> units;
        ASSERT_TRUE(CountWinUnitsByHalves(field, points, 2, kernel, {}, units));
        EXPECT_EQ(units, portable) << seed << " " << KernelName(kernel);
      }
    }
  }
}

TEST(CountWinUnits, ScoresBeyondSixteenBitsAreCountedBySearch) {
  const Pool pool =
      GeneratePool({6, 50, PickStyle::kUniform, 3, {0, 30000, 30000, 30000, 30000, 30000, 30000}});
  const Field field(pool);
  const Bounds points = PointBounds(field);
  std::vector<int64_t> by_halves;
  for (Kernel kernel : KernelsHere()) {
    EXPECT_FALSE(CountWinUnitsByHalves(field, points, 1, kernel, {}, by_halves));
  }
  const std::vector<int64_t> units = CountWinUnits(field, points, 1, FastestKernel());
  int64_t total = 0;
  for (int64_t unit : units) total += unit;
  EXPECT_EQ(total, kShareUnit << field.games_left());
}

}  // namespace
}  // namespace dribloto::standings
