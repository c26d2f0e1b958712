// The step of the plain count's pair loop (halves.cc) and of the scenario
// count's portable one (scenario_pairs.h): the members on top of a top
// vector plus a bottom vector, one form for each kernel (kernel.h).
#pragma once

#include <cstdint>

#include "standings/engine/kernel.h"
#include "standings/engine/lanes.h"

#if defined(DRIBLOTO_WIDE_KERNEL)
#include <immintrin.h>
#endif

namespace dribloto::standings {

struct PortableStep {
  lanes::Vec8 a0, a1;
  PortableStep(lanes::Vec8 first, lanes::Vec8 second) : a0(first), a1(second) {}
  // `b`: sixteen lanes in 16-byte aligned memory.
  unsigned Top(const int16_t* b) const {
    using namespace lanes;
    return TopMask(Add(a0, Load(b)), Add(a1, Load(b + 8)));
  }
};

#if defined(DRIBLOTO_WIDE_KERNEL)
// The wide kernel's step, for the plain count: flipped lanes, 0x7fff - a,
// turn a + b into 0x7fff - a - b, which as an unsigned number is least
// where the sum is greatest, for every sum, wrapped or not; and the least of
// eight unsigned lanes is one instruction (SSE4.1), where the portable top
// takes three shuffles. Built for SSE4.1 rather than AVX2: its VEX form was
// slower. Only code built for that target can inline it (halves.cc).
struct WideStep {
  __m128i f0, f1;
  __attribute__((target("sse4.1"))) WideStep(lanes::Vec8 first, lanes::Vec8 second)
      : f0(Flip(first)), f1(Flip(second)) {}
  __attribute__((target("sse4.1"))) unsigned Top(const int16_t* b) const {
    const __m128i x0 = _mm_sub_epi16(f0, _mm_load_si128(reinterpret_cast<const __m128i*>(b)));
    const __m128i x1 = _mm_sub_epi16(f1, _mm_load_si128(reinterpret_cast<const __m128i*>(b + 8)));
    const __m128i least = _mm_minpos_epu16(_mm_min_epu16(x0, x1));
    const __m128i top = _mm_shuffle_epi8(least, _mm_set1_epi16(0x0100));  // lane 0 everywhere
    return _mm_movemask_epi8(_mm_packs_epi16(_mm_cmpeq_epi16(x0, top), _mm_cmpeq_epi16(x1, top)));
  }

 private:
  __attribute__((target("sse4.1"))) static __m128i Flip(lanes::Vec8 a) {
    return _mm_sub_epi16(_mm_set1_epi16(0x7fff), reinterpret_cast<__m128i>(a));
  }
};
#endif

}  // namespace dribloto::standings
