/*
 * Picks at run time between optional SIMD loops and the baseline one. Each query joins a CPU test,
 * cached on first use, with one process-wide switch that UsePairLoop sets; the name functions
 * report the resulting choice.
 */
#include "standings/pair_step.h"

#include "standings/scenario_wide.h"

#include <atomic>

namespace dribloto::standings {
namespace {

// Relaxed order is enough, as no other data is published through this flag.
std::atomic<bool> baseline_only{false};

}  // namespace

void UsePairLoop(PairLoop loop) {
  baseline_only.store(loop == PairLoop::kBaseline, std::memory_order_relaxed);
}

bool FlippedSteps() {
#if defined(DRIBLOTO_LANES_SSE41)
  static const bool supported = lanes::sse41::Supported();
  return supported && !baseline_only.load(std::memory_order_relaxed);
#else
  // Without SSE4.1 built in, the switch changes nothing here.
  return false;
#endif
}

#if defined(DRIBLOTO_WIDE_PAIRS)
bool scenario_count::WideSteps() {
  static const bool supported =
      __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
      __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq");
  return supported && !baseline_only.load(std::memory_order_relaxed);
}
#endif

const char* PairLoopName() {
#if defined(DRIBLOTO_LANES_SSE41)
  if (FlippedSteps()) return lanes::sse41::kName;
#endif
  return lanes::chosen::kName;
}

const char* ScenarioLoopName() {
#if defined(DRIBLOTO_WIDE_PAIRS)
  if (scenario_count::WideSteps()) return "AVX-512";
#endif
  return PairLoopName();
}

}  // namespace dribloto::standings
