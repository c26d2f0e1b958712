// The vector steps of the pair loops: sixteen members' scores held as two
// vectors of eight 16-bit lanes (members 0-7, then 8-15), written with the
// compiler's vector extensions so that one source gives SSE2 code on
// x86-64, NEON on AArch64 and 128-bit SIMD on WebAssembly. The portable
// kernel is built from these alone; the wide kernel (kernel.h) adds its
// own steps where a processor has a shorter way.
//
// Masks: bit k stands for lane k of the first vector, bit 8 + k for lane k of
// the second. Sums wrap around like 16-bit two's complement additions; the
// engine keeps its scores far enough from the limits that none wraps.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace dribloto::standings::lanes {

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

}  // namespace dribloto::standings::lanes
