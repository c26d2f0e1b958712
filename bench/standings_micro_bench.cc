// Google Benchmark cases for the pieces of the standings engine, on
// generated pools of 15 members. Each case checks its answer against the
// yardstick (or by scoring the path found) before it is timed, and skips
// itself with an error when the answer is wrong.
#include <benchmark/benchmark.h>

#include "standings/engine/field.h"
#include "standings/engine/halves.h"
#include "standings/engine/scenarios.h"
#include "standings/engine/win_count.h"
#include "standings/engine/win_search.h"
#include "support/pool_generator.h"
#include "yardstick.h"

namespace dribloto {
namespace {

using standings::Field;
using test_support::GeneratePool;
using test_support::PickStyle;

// The fixed seed and weights make runs comparable, and BM_PointBounds relies on equal arguments
// giving equal pools. Weights are indexed by round from 1, so the leading 0 is only a filler.
Pool PoolAt(int results, PickStyle style = PickStyle::kRealistic) {
  return GeneratePool({15, results, style, 17, {0, 1, 2, 4, 8, 16, 32}});
}

// The pool is generated before the loop, so only building the Field is timed.
void BM_Field(benchmark::State& state) {
  const Pool pool = PoolAt(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(Field(pool));
}
BENCHMARK(BM_Field)->Arg(0)->Arg(32);

// The check uses a pool with 50 results instead of the timed one: 13 games left means 2^13 = 8192
// completions to walk, against 2^31 with 32 results.
void BM_PointBounds(benchmark::State& state) {
  const Pool pool = PoolAt(static_cast<int>(state.range(0)));
  const Field field(pool);
  const bench::YardstickCount expected = bench::CountEveryCompletion(PoolAt(50));
  const Field small(PoolAt(50));
  const standings::Bounds small_bounds = standings::PointBounds(small);
  for (int k = 0; k < 15; ++k) {
    // base() holds the points already scored, so adding the bound on the open games gives a
    // member's highest possible total.
    if (small.base()[k] + small_bounds.FreeHigh(63)[k] != expected.best[k]) {
      return state.SkipWithError("max possible differs from the yardstick");
    }
  }
  for (auto _ : state) benchmark::DoNotOptimize(standings::PointBounds(field));
}
BENCHMARK(BM_PointBounds)->Arg(0)->Arg(32);

// One member's can_win and path.
void BM_FindWin(benchmark::State& state) {
  const Field field(PoolAt(static_cast<int>(state.range(0)), PickStyle::kUniform));
  const int member = static_cast<int>(state.range(1));
  const std::optional<standings::Winners> found = standings::FindWin(field, member);
  // Without a path there is nothing to score, and the loop below then times a search that finds no
  // win.
  if (found) {
    standings::Lanes score = field.base();
    // Games already played are counted in base(), so with 48 results only slots 49 to 63 are
    // added.
    for (int slot = field.played() + 1; slot <= bracket::kSlots; ++slot) {
      score += field.PointsOf(slot, (*found)[slot]);
    }
    // A tie for the top score passes, since only a higher score makes the maximum differ from the
    // member's.
    if (standings::MaxOf(score, field.members()) != score[member]) {
      return state.SkipWithError("the path found does not win");
    }
  }
  for (auto _ : state) benchmark::DoNotOptimize(standings::FindWin(field, member));
}
// Each pair is the number of results, then the member's index from 0, which must stay below 15.
BENCHMARK(BM_FindWin)
    ->Args({0, 0})
    ->Args({16, 3})
    ->Args({32, 5})
    ->Args({48, 7})
    ->Unit(benchmark::kMicrosecond);

// The units are integers and must match exactly, without a tolerance. The yardstick walks every
// completion once per call, 2^23 of them at 40 results, so far fewer results would make this
// untimed check very slow.
template <typename Count>
void CountCase(benchmark::State& state, int results, Count count) {
  const Pool pool = PoolAt(results);
  const Field field(pool);
  const standings::Bounds points = standings::PointBounds(field);
  if (count(field, points) != bench::CountEveryCompletion(pool).units) {
    return state.SkipWithError("counts differ from the yardstick");
  }
  for (auto _ : state) benchmark::DoNotOptimize(count(field, points));
}

void BM_CountByHalves(benchmark::State& state) {
  CountCase(state, static_cast<int>(state.range(0)),
            [](const Field& f, const standings::Bounds& b) {
              std::vector<int64_t> units;
              standings::CountWinUnitsByHalves(f, b, 1, standings::FastestKernel(), {}, units);
              return units;
            });
}
BENCHMARK(BM_CountByHalves)->Arg(40)->Arg(48)->Arg(56)->Unit(benchmark::kMillisecond);

void BM_CountBySearch(benchmark::State& state) {
  CountCase(state, static_cast<int>(state.range(0)),
            [](const Field& f, const standings::Bounds& b) {
              return standings::CountWinUnitsBySearch(f, b, 1);
            });
}
BENCHMARK(BM_CountBySearch)->Arg(40)->Arg(48)->Arg(56)->Unit(benchmark::kMillisecond);

void BM_Sample100k(benchmark::State& state) {
  const Field field(PoolAt(0));
  const standings::ScenarioFigures drawn = standings::SampleScenarios(field, {}, 100'000, 1, false);
  double total = 0;
  for (const standings::Estimate& chance : drawn.win) total += chance.value;
  // Each completion is worth one whole share, so the chances must sum to 1 apart from rounding.
  // This does not test how the shares are divided among members.
  if (std::abs(total - 1) > 1e-9) return state.SkipWithError("chances do not add up to 1");
  for (auto _ : state)
    benchmark::DoNotOptimize(standings::SampleScenarios(field, {}, 100'000, 1, false));
}
BENCHMARK(BM_Sample100k)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dribloto

BENCHMARK_MAIN();
