#include "standings/engine/draw_stream.h"

#include <algorithm>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace dribloto::standings {
namespace {

void HalvesScalar(uint64_t state, int count, uint32_t* halves) {
  for (int i = 0; i < count; ++i) {
    const uint64_t z = SplitMix(state);
    halves[2 * i] = static_cast<uint32_t>(z);
    halves[2 * i + 1] = static_cast<uint32_t>(z >> 32);
  }
}

#if defined(__x86_64__)
// Where the processor has AVX-512, eight numbers at a time.
__attribute__((target("avx512f,avx512dq"))) void HalvesWide(uint64_t state, int count,
                                                            uint32_t* halves) {
  const __m512i step = _mm512_set1_epi64(static_cast<int64_t>(8 * kGamma));
  __m512i z0 = _mm512_add_epi64(_mm512_set1_epi64(static_cast<int64_t>(state)),
                                _mm512_mullo_epi64(_mm512_set1_epi64(static_cast<int64_t>(kGamma)),
                                                   _mm512_set_epi64(8, 7, 6, 5, 4, 3, 2, 1)));
  const __m512i c1 = _mm512_set1_epi64(static_cast<int64_t>(0xbf58476d1ce4e5b9ULL));
  const __m512i c2 = _mm512_set1_epi64(static_cast<int64_t>(0x94d049bb133111ebULL));
  for (int i = 0; i < count; i += 8, z0 = _mm512_add_epi64(z0, step)) {
    __m512i z = _mm512_mullo_epi64(_mm512_xor_si512(z0, _mm512_maskz_srli_epi64(0xff, z0, 30)), c1);
    z = _mm512_mullo_epi64(_mm512_xor_si512(z, _mm512_maskz_srli_epi64(0xff, z, 27)), c2);
    z = _mm512_xor_si512(z, _mm512_maskz_srli_epi64(0xff, z, 31));
    _mm512_mask_storeu_epi64(halves + 2 * i,
                             static_cast<__mmask8>((1u << std::min(8, count - i)) - 1), z);
  }
}
#endif

}  // namespace

void DrawHalves(uint64_t state, int count, uint32_t* halves) {
#if defined(__x86_64__)
  static const bool wide = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq");
  if (wide) return HalvesWide(state, count, halves);
#endif
  HalvesScalar(state, count, halves);
}

}  // namespace dribloto::standings
