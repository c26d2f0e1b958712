// The vector steps of the pair loop: sixteen members' scores held as two
// vectors of eight 16-bit lanes (members 0-7, then 8-15). Each instruction
// set has its own namespace with the same names, side by side:
//
//   generic  the compiler's vector extensions, for every target;
//   sse2     x86-64;
//   neon     AArch64, whose across-lane maximum and sum are one instruction
//            each, where the generic code needs three shuffles;
//   sse41    the top of flipped lanes, for the x86-64 processors that have
//            SSE4.1 (below; not a `chosen` set, as it is found at run time).
//
// `chosen` is the one the engine uses: the target's own set, or the generic
// one on other targets and when DRIBLOTO_PORTABLE_SIMD is defined (the CMake
// option of that name). Every set gives the same results for the same lanes.
//
// Masks: bit k stands for lane k of the first vector, bit 8 + k for lane k of
// the second. Sums wrap around like 16-bit two's complement additions; the
// engine keeps its scores far enough from the limits that none wraps.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__x86_64__)
#include <smmintrin.h>
#endif
#if defined(__aarch64__) && defined(__ARM_NEON)
#include <arm_neon.h>
#endif

namespace dribloto::standings::lanes {

namespace generic {

inline constexpr const char* kName = "generic";

using Vec8 = int16_t __attribute__((vector_size(16)));
using Bits8 = uint16_t __attribute__((vector_size(16)));

// Eight lanes from 16-byte aligned memory.
inline Vec8 Load(const int16_t* lanes) {
  Vec8 v;
  std::memcpy(&v, lanes, sizeof v);
  return v;
}

inline Vec8 Add(Vec8 a, Vec8 b) {
  // In unsigned lanes, where a sum past the limit wraps instead of being
  // undefined.
  return reinterpret_cast<Vec8>(reinterpret_cast<Bits8>(a) + reinterpret_cast<Bits8>(b));
}

inline Vec8 Max(Vec8 a, Vec8 b) {
  return a > b ? a : b;
}

// Every lane set to the largest of the sixteen in a and b.
inline Vec8 Top(Vec8 a, Vec8 b) {
  Vec8 m = Max(a, b);
  m = Max(m, __builtin_shufflevector(m, m, 4, 5, 6, 7, 0, 1, 2, 3));
  m = Max(m, __builtin_shufflevector(m, m, 2, 3, 0, 1, 6, 7, 4, 5));
  return Max(m, __builtin_shufflevector(m, m, 1, 0, 3, 2, 5, 4, 7, 6));
}

// The mask of eight comparison results (each lane 0 or all ones): narrowed
// to bytes, each byte keeps its own bit, and one multiplication adds them up
// in the top byte.
inline unsigned MaskOf(Vec8 results) {
  using Bytes8 = int8_t __attribute__((vector_size(8)));
  const Bytes8 bytes = __builtin_convertvector(results, Bytes8);
  uint64_t word;
  std::memcpy(&word, &bytes, sizeof word);
  constexpr uint64_t kBits =
      std::endian::native == std::endian::little ? 0x8040201008040201u : 0x0102040810204080u;
  return static_cast<unsigned>(((word & kBits) * 0x0101010101010101u) >> 56);
}

inline unsigned MaskOf(Vec8 first, Vec8 second) {
  return MaskOf(first) | MaskOf(second) << 8;
}

// The lanes equal to the largest of the sixteen: the members on top.
inline unsigned TopMask(Vec8 a, Vec8 b) {
  const Vec8 top = Top(a, b);
  return MaskOf(a == top, b == top);
}

// The lanes whose highest reaches the best lowest: who can still be on top.
inline unsigned InReach(Vec8 low0, Vec8 low1, Vec8 high0, Vec8 high1) {
  const Vec8 best = Top(low0, low1);
  return ~MaskOf(best > high0, best > high1) & 0xffff;
}

}  // namespace generic

#if defined(__SSE2__)
namespace sse2 {

inline constexpr const char* kName = "SSE2";

using Vec8 = __m128i;

inline Vec8 Load(const int16_t* lanes) {
  return _mm_load_si128(reinterpret_cast<const __m128i*>(lanes));
}

inline Vec8 Add(Vec8 a, Vec8 b) {
  return _mm_add_epi16(a, b);
}

inline Vec8 Top(Vec8 a, Vec8 b) {
  Vec8 m = _mm_max_epi16(a, b);
  m = _mm_max_epi16(m, _mm_shuffle_epi32(m, 0x4e));
  m = _mm_max_epi16(m, _mm_shuffle_epi32(m, 0xb1));
  return _mm_max_epi16(m, _mm_shufflehi_epi16(_mm_shufflelo_epi16(m, 0xb1), 0xb1));
}

inline unsigned TopMask(Vec8 a, Vec8 b) {
  const Vec8 top = Top(a, b);
  return _mm_movemask_epi8(_mm_packs_epi16(_mm_cmpeq_epi16(a, top), _mm_cmpeq_epi16(b, top)));
}

inline unsigned InReach(Vec8 low0, Vec8 low1, Vec8 high0, Vec8 high1) {
  const Vec8 best = Top(low0, low1);
  return ~_mm_movemask_epi8(
             _mm_packs_epi16(_mm_cmpgt_epi16(best, high0), _mm_cmpgt_epi16(best, high1))) &
         0xffff;
}

}  // namespace sse2
#endif

// SSE4.1, on the x86-64 processors that have it (found at run time, as the
// build targets every x86-64): the least of eight unsigned lanes is one
// instruction there. Flipped lanes, 0x7fff - a, turn a + b into
// 0x7fff - a - b, which as an unsigned number is least where the sum is
// greatest, for every sum, wrapped or not. The functions carry the target
// themselves, so only code built for SSE4.1 can inline them: see
// pair_step.h for how the pair loop is built twice.
#if defined(__SSE2__) && defined(__x86_64__) && !defined(DRIBLOTO_PORTABLE_SIMD)
#define DRIBLOTO_LANES_SSE41 1
namespace sse41 {

inline constexpr const char* kName = "SSE4.1";

using Vec8 = __m128i;

inline bool Supported() {
  return __builtin_cpu_supports("sse4.1");
}

__attribute__((target("sse4.1"))) inline Vec8 Flip(Vec8 a) {
  return _mm_sub_epi16(_mm_set1_epi16(0x7fff), a);
}

// The lanes on top of a + b, from f0, f1 = Flip(a) and b's sixteen lanes in
// 16-byte aligned memory.
__attribute__((target("sse4.1"))) inline unsigned TopMaskFlipped(Vec8 f0, Vec8 f1,
                                                                 const int16_t* b) {
  const Vec8 x0 = _mm_sub_epi16(f0, _mm_load_si128(reinterpret_cast<const __m128i*>(b)));
  const Vec8 x1 = _mm_sub_epi16(f1, _mm_load_si128(reinterpret_cast<const __m128i*>(b + 8)));
  const Vec8 least = _mm_minpos_epu16(_mm_min_epu16(x0, x1));
  const Vec8 top = _mm_shuffle_epi8(least, _mm_set1_epi16(0x0100));  // lane 0 everywhere
  return _mm_movemask_epi8(_mm_packs_epi16(_mm_cmpeq_epi16(x0, top), _mm_cmpeq_epi16(x1, top)));
}

}  // namespace sse41
#endif

#if defined(__aarch64__) && defined(__ARM_NEON)
namespace neon {

inline constexpr const char* kName = "NEON";

using Vec8 = int16x8_t;

inline Vec8 Load(const int16_t* lanes) {
  return vld1q_s16(lanes);
}

inline Vec8 Add(Vec8 a, Vec8 b) {
  return vaddq_s16(a, b);
}

inline Vec8 Top(Vec8 a, Vec8 b) {
  return vdupq_n_s16(vmaxvq_s16(vmaxq_s16(a, b)));
}

inline unsigned MaskOf(uint16x8_t first, uint16x8_t second) {
  static constexpr uint16_t kLow[8] = {1, 2, 4, 8, 16, 32, 64, 128};
  const uint16x8_t low = vld1q_u16(kLow);
  return vaddvq_u16(vorrq_u16(vandq_u16(first, low), vandq_u16(second, vshlq_n_u16(low, 8))));
}

inline unsigned TopMask(Vec8 a, Vec8 b) {
  const Vec8 top = Top(a, b);
  return MaskOf(vceqq_s16(a, top), vceqq_s16(b, top));
}

inline unsigned InReach(Vec8 low0, Vec8 low1, Vec8 high0, Vec8 high1) {
  const Vec8 best = Top(low0, low1);
  return ~MaskOf(vcgtq_s16(best, high0), vcgtq_s16(best, high1)) & 0xffff;
}

}  // namespace neon
#endif

#if defined(DRIBLOTO_PORTABLE_SIMD)
namespace chosen = generic;
#elif defined(__SSE2__)
namespace chosen = sse2;
#elif defined(__aarch64__) && defined(__ARM_NEON)
namespace chosen = neon;
#else
namespace chosen = generic;
#endif

}  // namespace dribloto::standings::lanes
