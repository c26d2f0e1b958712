// The scenario count's wide kernel (kernel.h), for x86-64 processors with
// AVX2 and BMI2: an outer group meets all the groups of an inner block at
// once (under ratings a block of one finalist, whose runs are single
// groups: Grouping::finalist_first). With the groups laid out member by
// member (RunLanes), one comparison per member in reach gives its groups on
// top for all 32, so the members on top are found once a group rather than
// once for every pair of an outer row and an inner group. Each member then
// adds the groups on which it is on top, under masks, to the outer group's
// sums in registers and to the inner groups' columns. The functions are
// built for their target alone; only the meeting's wide path calls them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "standings/engine/field.h"
#include "standings/engine/kernel.h"
#include "standings/engine/scenario_final.h"
#include "standings/engine/scenario_groups.h"
#include "standings/engine/scenario_rows.h"

#if defined(DRIBLOTO_WIDE_KERNEL)
#include <immintrin.h>
#endif

namespace dribloto::standings::scenario_count {

#if defined(DRIBLOTO_WIDE_KERNEL)
#define DRIBLOTO_WIDE_TARGET "avx2,bmi2,popcnt,sse4.1"

// What an outer group's meeting with a block's runs found.
struct BlockTops {
  uint32_t on_top[kLanes];             // by member in reach: its runs on top, as bits
  unsigned present;                    // the members in reach on top of some run
  alignas(32) uint16_t count[kBlock];  // by run: how many members are on top
};

// One bit a lane of two comparisons of sixteen 16-bit lanes each.
__attribute__((target(DRIBLOTO_WIDE_TARGET), always_inline)) inline uint32_t LaneBits(
    __m256i low, __m256i high) {
  // The packing interleaves the halves' 128-bit lanes; the permutation puts
  // them back in order.
  const __m256i packed = _mm256_permute4x64_epi64(_mm256_packs_epi16(low, high), 0xd8);
  return static_cast<uint32_t>(_mm256_movemask_epi8(packed));
}

// 0x7fff - a - b for one member's outer lane `a` and its lanes of sixteen
// runs `b`: least, read unsigned, where a + b is greatest.
__attribute__((target(DRIBLOTO_WIDE_TARGET), always_inline)) inline __m256i FlippedSums(
    int16_t a, const int16_t* b) {
  return _mm256_sub_epi16(_mm256_set1_epi16(static_cast<int16_t>(0x7fff - a)),
                          _mm256_load_si256(reinterpret_cast<const __m256i*>(b)));
}

// The members on top of each run of a block (`lanes`, the runs of
// `in_block` as bits) with the outer lanes `a`, of whom only those of
// `reach` can be on top; returns the runs with more than one on top.
__attribute__((target(DRIBLOTO_WIDE_TARGET), always_inline)) inline uint32_t FindBlockTops(
    const int16_t* a, unsigned reach, const RunLanes& lanes, uint32_t in_block, BlockTops& t) {
  // Each member's flipped sums, kept from the first pass for the second.
  __m256i flipped[kLanes][2];
  __m256i least0 = _mm256_set1_epi16(-1), least1 = least0;
  for (unsigned rest = reach; rest; rest &= rest - 1) {
    const int k = __builtin_ctz(rest);
    flipped[k][0] = FlippedSums(a[k], lanes.lane[k]);
    flipped[k][1] = FlippedSums(a[k], lanes.lane[k] + 16);
    least0 = _mm256_min_epu16(least0, flipped[k][0]);
    least1 = _mm256_min_epu16(least1, flipped[k][1]);
  }
  __m256i count0 = _mm256_setzero_si256(), count1 = count0;
  uint32_t seen = 0, tied = 0;
  t.present = 0;
  for (unsigned rest = reach; rest; rest &= rest - 1) {
    const int k = __builtin_ctz(rest);
    const __m256i on0 = _mm256_cmpeq_epi16(flipped[k][0], least0);
    const __m256i on1 = _mm256_cmpeq_epi16(flipped[k][1], least1);
    count0 = _mm256_sub_epi16(count0, on0);
    count1 = _mm256_sub_epi16(count1, on1);
    t.on_top[k] = LaneBits(on0, on1) & in_block;
    t.present |= (t.on_top[k] != 0) << k;
    tied |= seen & t.on_top[k];
    seen |= t.on_top[k];
  }
  _mm256_store_si256(reinterpret_cast<__m256i*>(t.count), count0);
  _mm256_store_si256(reinterpret_cast<__m256i*>(t.count + 16), count1);
  return tied;
}

// The shares of a unit of runs 4q to 4q + 3 (at least one member on top of
// each, or 1 past the block's runs): one over how many are on top, made in
// registers, as writing a tie's share alone and then reading four at a
// time stalled until the write was done.
__attribute__((target(DRIBLOTO_WIDE_TARGET), always_inline)) inline __m256d QuadShares(
    const BlockTops& t, int q) {
  const __m128i counts =
      _mm_cvtepu16_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(t.count + 4 * q)));
  const __m256d on_top = _mm256_cvtepi32_pd(_mm_max_epi32(counts, _mm_set1_epi32(1)));
  return _mm256_div_pd(_mm256_set1_pd(1.0), on_top);
}

// For bits 4n to 4n + 3 of a word, the shifts that put each at the top
// of its own lane.
alignas(32) inline constexpr auto kToTop = [] {
  std::array<std::array<int64_t, 4>, 16> shifts{};
  for (int n = 0; n < 16; ++n) {
    for (int b = 0; b < 4; ++b) shifts[n][b] = 63 - (4 * n + b);
  }
  return shifts;
}();

// Bits 4n to 4n + 3 of `bits` (a word in every lane), each at the top of
// its own lane: the sign that a blend selects by.
__attribute__((target(DRIBLOTO_WIDE_TARGET), always_inline)) inline __m256d BitSigns(__m256i bits,
                                                                                     int n) {
  return _mm256_castsi256_pd(_mm256_sllv_epi64(
      bits, _mm256_load_si256(reinterpret_cast<const __m256i*>(kToTop[n].data()))));
}

// `v` in the lanes whose sign in `signs` is set, 0 in the others.
__attribute__((target(DRIBLOTO_WIDE_TARGET), always_inline)) inline __m256d WhereSigns(
    __m256d v, __m256d signs) {
  // Written out, as the compiler turns a blend with zero back into a
  // comparison and a mask.
  __m256d chosen;
  asm("vblendvpd %3, %2, %1, %0" : "=x"(chosen) : "x"(_mm256_setzero_pd()), "x"(v), "x"(signs));
  return chosen;
}

__attribute__((target(DRIBLOTO_WIDE_TARGET), always_inline)) inline __m256i WhereSigns(
    __m256i v, __m256d signs) {
  return _mm256_castpd_si256(WhereSigns(_mm256_castsi256_pd(v), signs));
}

// The sum of four lanes.
__attribute__((target(DRIBLOTO_WIDE_TARGET), always_inline)) inline double SumOfLanes(__m256d v) {
  const __m128d pair = _mm_add_pd(_mm256_castpd256_pd128(v), _mm256_extractf128_pd(v, 1));
  return _mm_cvtsd_f64(_mm_add_sd(pair, _mm_unpackhi_pd(pair, pair)));
}
__attribute__((target(DRIBLOTO_WIDE_TARGET), always_inline)) inline int64_t SumOfLanes(__m256i v) {
  const __m128i pair = _mm_add_epi64(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
  return _mm_cvtsi128_si64(_mm_add_epi64(pair, _mm_unpackhi_epi64(pair, pair)));
}

// Under ratings, outer group `outer` against a block whose groups all have
// the one finalist `b` (a list grouped by finalist first, whose runs are
// single groups; their weights `weight`, readable for all 32). Every pair
// of the block then has the final's chance f[a][b] for the outer entry's
// finalist a: each member's share-weighted sum over its groups on top is
// made once and multiplied by each entry's chance, and each inner group
// gets its share times the outer group's `to_inner` for b, the same for
// every group of the block.
template <bool kInner>
__attribute__((target(DRIBLOTO_WIDE_TARGET))) inline void RatedAgainstOneFinalist(
    const OuterGroup& outer, const FinalChances& f, const double* weight, const Block& block,
    const RunLanes& lanes, double* columns) {
  const int runs = block.run_end - block.run_begin;
  const uint32_t in_block = runs == kBlock ? ~0u : (1u << runs) - 1;
  BlockTops t;
  const uint32_t tied = FindBlockTops(outer.a, outer.reach, lanes, in_block, t);
  __m256d part[kBlock / 4];
  alignas(32) double value[kBlock];
  const __m256d to_inner = _mm256_set1_pd(kInner ? outer.to_inner[block.finalist] : 0.0);
  for (int q = 0; q < kBlock / 4; ++q) {
    const __m256d share = tied ? QuadShares(t, q) : _mm256_set1_pd(1.0);
    part[q] = _mm256_mul_pd(_mm256_loadu_pd(weight + 4 * q), share);
    if (kInner) _mm256_store_pd(value + 4 * q, _mm256_mul_pd(to_inner, share));
  }
  // Most outer groups have one finalist, and a loop over one entry a
  // member would mispredict its end.
  const bool one = outer.entries == 1;
  const double first = f[outer.finalists[0]][block.finalist];
  for (unsigned rest = t.present; rest; rest &= rest - 1) {
    const int k = __builtin_ctz(rest);
    const __m256i on = _mm256_set1_epi64x(t.on_top[k]);
    double* column = columns + k * kColumnStride;
    // The member's masked sum in two chains and, with the same masks, its
    // columns: all 32, as runs past the block's end are masked out and the
    // block's columns have room for 32.
    __m256d even = _mm256_setzero_pd(), odd = even;
#pragma GCC unroll 8
    for (int q = 0; q < kBlock / 4; ++q) {
      const __m256d signs = BitSigns(on, q);
      (q % 2 ? odd : even) = _mm256_add_pd(q % 2 ? odd : even, WhereSigns(part[q], signs));
      if constexpr (kInner) {
        const __m256d add = WhereSigns(_mm256_load_pd(value + 4 * q), signs);
        _mm256_store_pd(column + 4 * q, _mm256_add_pd(_mm256_load_pd(column + 4 * q), add));
      }
    }
    const double sum = SumOfLanes(_mm256_add_pd(even, odd));
    outer.out[0].lane[k] += first * sum;
    for (int e = 1; !one && e < outer.entries; ++e) {
      outer.out[e].lane[k] += f[outer.finalists[e]][block.finalist] * sum;
    }
  }
}

// Under the equal model, outer group (lanes `a`, weight `outer_weight`,
// scaled `outer_scaled`) against the groups of `block` (laid out in
// `lanes`), of which only the members of `reach` can be on top: each
// pair's share, split evenly where several are, into the outer group's
// sums `mine` and with kInner the inner groups' `columns` (the block's,
// member by member). As the rated loop adds, member by member under masks
// and without a branch a pair: where the weights are alike ties are
// common, and the portable loop's branches on them were
// mispredicted.
template <bool kInner>
__attribute__((target(DRIBLOTO_WIDE_TARGET))) inline void EqualAgainstBlock(
    const int16_t* a, unsigned reach, int64_t outer_weight, int64_t outer_scaled,
    const Groups<int64_t>& inner, const Block& block, const RunLanes& lanes, int64_t* mine,
    int64_t* columns) {
  const int groups = block.end - block.begin;
  const uint32_t in_block = groups == kBlock ? ~0u : (1u << groups) - 1;
  BlockTops t;
  uint32_t tied = FindBlockTops(a, reach, lanes, in_block, t);
  // What each group gives a member on top of it, on either side.
  alignas(32) int64_t to_outer[kBlock], to_inner[kBlock];
  const int64_t* scaled = inner.scaled.data() + block.begin;
  const int64_t* weight = inner.weight.data() + block.begin;
  for (int g = 0; g < kBlock; ++g) to_outer[g] = g < groups ? scaled[g] : 0;
  std::fill_n(to_inner, kBlock, outer_scaled);
  for (; tied; tied &= tied - 1) {
    const int g = __builtin_ctz(tied);
    to_outer[g] = weight[g] * kTieShares<int64_t>[t.count[g]];
    to_inner[g] = outer_weight * kTieShares<int64_t>[t.count[g]];
  }
  for (unsigned rest = t.present; rest; rest &= rest - 1) {
    const int k = __builtin_ctz(rest);
    const __m256i on = _mm256_set1_epi64x(t.on_top[k]);
    auto* column = reinterpret_cast<__m256i*>(columns + k * kColumnStride);
    // As the rated loop: the sum and all 32 columns with the same masks.
    __m256i even = _mm256_setzero_si256(), odd = even;
#pragma GCC unroll 8
    for (int n = 0; n < kBlock / 4; ++n) {
      const __m256d signs = BitSigns(on, n);
      const __m256i add =
          WhereSigns(_mm256_load_si256(reinterpret_cast<const __m256i*>(to_outer + 4 * n)), signs);
      (n % 2 ? odd : even) = _mm256_add_epi64(n % 2 ? odd : even, add);
      if constexpr (kInner) {
        const __m256i gain = WhereSigns(
            _mm256_load_si256(reinterpret_cast<const __m256i*>(to_inner + 4 * n)), signs);
        _mm256_store_si256(column + n, _mm256_add_epi64(_mm256_load_si256(column + n), gain));
      }
    }
    mine[k] += SumOfLanes(_mm256_add_epi64(even, odd));
  }
}

#endif

}  // namespace dribloto::standings::scenario_count
