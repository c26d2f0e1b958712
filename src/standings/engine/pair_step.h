// The step of the pair loops (the plain count's in halves.cc, the scenario
// count's in scenario_meeting.h): the members on top of a top vector plus a
// bottom vector. Two forms: by the build's own lane set (every processor of
// the target runs it), and from flipped lanes by SSE4.1 where the processor
// has it. A loop that uses the flipped step is built for SSE4.1 itself (an
// always-inlined body called from a function with that target), and runs
// only when FlippedSteps() says so.
#pragma once

#include <cstdint>

#include "standings/engine/lanes.h"

namespace dribloto::standings {

struct BaselineStep {
  lanes::chosen::Vec8 a0, a1;
  BaselineStep(lanes::chosen::Vec8 first, lanes::chosen::Vec8 second) : a0(first), a1(second) {}
  // `b`: sixteen lanes in 16-byte aligned memory.
  unsigned Top(const int16_t* b) const {
    using namespace lanes::chosen;
    return TopMask(Add(a0, Load(b)), Add(a1, Load(b + 8)));
  }
};

#if defined(DRIBLOTO_LANES_SSE41)
struct FlippedStep {
  lanes::sse41::Vec8 f0, f1;
  __attribute__((target("sse4.1"))) FlippedStep(lanes::sse2::Vec8 first, lanes::sse2::Vec8 second)
      : f0(lanes::sse41::Flip(first)), f1(lanes::sse41::Flip(second)) {}
  __attribute__((target("sse4.1"))) unsigned Top(const int16_t* b) const {
    return lanes::sse41::TopMaskFlipped(f0, f1, b);
  }
};
#endif

// The pair loop that the count runs: the fastest this processor has (the
// default); the flipped SSE4.1 one even where the scenario count has a
// wider one (scenario_wide.h); the scenario count's AVX2 loop
// (scenario_runs.h) even where the wide one would run; or the baseline one
// of the build's target. All but the first are for tests and benchmarks
// that compare the loops. PairLoopName() names the one in use.
enum class PairLoop { kFastest, kFlipped, kRuns, kBaseline };
void UsePairLoop(PairLoop loop);
const char* PairLoopName();
// The same for the scenario count's loop, which has wider forms of its own.
const char* ScenarioLoopName();

// Whether the loops take the flipped step: the processor has SSE4.1 and
// UsePairLoop has not asked for the baseline.
bool FlippedSteps();

}  // namespace dribloto::standings
