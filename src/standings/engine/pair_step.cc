/*
 * Holds one process-wide request for a pair loop and matches it against the processor's features.
 * The features are looked up once, but the request is read anew at each call, so UsePairLoop also
 * changes what later calls answer.
 */
#include "standings/engine/pair_step.h"

#include <atomic>

#include "standings/engine/scenario_runs.h"
#include "standings/engine/scenario_wide.h"

namespace dribloto::standings {
namespace {

std::atomic<PairLoop> asked{PairLoop::kFastest};

[[maybe_unused]] PairLoop PairLoopAsked() {
  // Relaxed order is enough: the value stands alone and no other data is published through it.
  return asked.load(std::memory_order_relaxed);
}

}  // namespace

void UsePairLoop(PairLoop loop) {
  asked.store(loop, std::memory_order_relaxed);
}

bool FlippedSteps() {
#if defined(DRIBLOTO_LANES_SSE41)
  static const bool supported = lanes::sse41::Supported();
  return supported && PairLoopAsked() != PairLoop::kBaseline;
#else
  return false;
#endif
}

#if defined(DRIBLOTO_WIDE_PAIRS)
bool scenario_count::WideSteps() {
  static const bool supported =
      __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
      __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq") &&
      __builtin_cpu_supports("bmi2");
  return supported && PairLoopAsked() == PairLoop::kFastest;
}

bool scenario_count::RunsSteps() {
  static const bool supported = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2") &&
                                __builtin_cpu_supports("popcnt");
  const PairLoop loop = PairLoopAsked();
  // On a processor with both feature sets, kFastest makes WideSteps true and this false; kRuns
  // turns that round, and kBaseline turns both off.
  return supported && (loop == PairLoop::kRuns || (loop == PairLoop::kFastest && !WideSteps()));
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
  if (scenario_count::RunsSteps()) return "AVX2";
#endif
  return PairLoopName();
}

}  // namespace dribloto::standings
