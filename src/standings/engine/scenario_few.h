// The wide loop's path for an outer group of which only a few members can
// be on top against an inner block (most of the pairs met under ratings):
// with the block's runs laid out member by member (Groups::run_lanes), the
// runs on which each of those members is on top come out of one comparison
// for all 32 runs, and both sides' sums are added by those sets rather than
// run by run.
#pragma once

#include <cstdint>

#include "standings/engine/scenario_groups.h"
#include "standings/engine/scenario_wide.h"

namespace dribloto::standings::scenario_count {

// The most members in reach for which an outer group takes this path.
constexpr int kFewOnTop = 4;

// The inner side's sums of the few path (and of the runs loop), member by
// member: for each of the blocks met at a time, a column of kBlockGroups
// for each member.
constexpr int kColumnStride = kInnerBlocks * kBlockGroups;

#if defined(DRIBLOTO_WIDE_PAIRS)

// The groups of a block whose run is in `runs` (bits by run): a run's
// groups stand side by side, from its head to its tail, so each run's bits
// are 2^tail + (2^tail - 2^head). The wide loop's: the runs loop's blocks
// of one finalist have runs of one group each.
__attribute__((target("bmi2"), always_inline)) inline uint64_t GroupsOfRuns(uint32_t runs,
                                                                            const Block& block) {
  const uint64_t heads = _pdep_u64(runs, block.run_heads);
  const uint64_t tails = _pdep_u64(runs, block.run_tails);
  return tails + (tails - heads);
}

// For each member of `few`, the runs of `block` on which it is on top with
// the outer lanes `a` (as WideTop finds them: the members outside `few`
// cannot reach the top, so leaving them out changes nothing); returns the
// runs with a tie.
__attribute__((target(DRIBLOTO_WIDE_TARGET), always_inline)) inline uint32_t FewTops(
    const int16_t* a, unsigned few, const RunLanes& lanes, uint32_t in_block,
    uint32_t (&on_top)[kLanes]) {
  __m512i least = _mm512_set1_epi16(-1);
  for (unsigned rest = few; rest; rest &= rest - 1) {
    const int k = __builtin_ctz(rest);
    least = _mm512_min_epu16(least, WideFlipped(a[k], lanes.lane[k]));
  }
  uint32_t seen = 0, ties = 0;
  for (unsigned rest = few; rest; rest &= rest - 1) {
    const int k = __builtin_ctz(rest);
    on_top[k] = _mm512_cmpeq_epu16_mask(WideFlipped(a[k], lanes.lane[k]), least) & in_block;
    ties |= seen & on_top[k];
    seen |= on_top[k];
  }
  return ties;
}

// The share of a unit on each run: 1, or 1/t on a run where t are on top.
__attribute__((target(DRIBLOTO_WIDE_TARGET), always_inline)) inline void FewShares(
    unsigned few, const uint32_t (&on_top)[kLanes], uint32_t ties, double (&share)[kBlock]) {
  for (int q = 0; q < kBlock; q += 8) _mm512_store_pd(share + q, _mm512_set1_pd(1.0));
  for (; ties; ties &= ties - 1) {
    const int r = __builtin_ctz(ties);
    int count = 0;
    for (unsigned rest = few; rest; rest &= rest - 1)
      count += static_cast<int>(on_top[__builtin_ctz(rest)] >> r & 1);
    share[r] = kTieShares<double>[count];
  }
}

// 32 doubles of `table` by eight byte-sized places from `at`.
__attribute__((target(DRIBLOTO_WIDE_TARGET), always_inline)) inline __m512d Pick32(
    const double* table, __m128i places) {
  const __m512i at = _mm512_maskz_cvtepu8_epi64(0xff, places);
  const __m512d low =
      _mm512_permutex2var_pd(_mm512_loadu_pd(table), at, _mm512_loadu_pd(table + 8));
  const __m512d high =
      _mm512_permutex2var_pd(_mm512_loadu_pd(table + 16), at, _mm512_loadu_pd(table + 24));
  return _mm512_mask_blend_pd(_mm512_test_epi64_mask(at, _mm512_set1_epi64(16)), low, high);
}

// The inner side: each group's share (the outer group's `to_inner` by the
// group's finalist, times its run's share) into the columns of the members
// on top of its run (`columns`: the block's, member by member).
__attribute__((target(DRIBLOTO_WIDE_TARGET), always_inline)) inline void FewInner(
    const double* to_inner, unsigned few, const uint32_t (&on_top)[kLanes], const double* share,
    const Groups<double>& inner, const Block& block, double* columns) {
  const int groups = block.end - block.begin;
  alignas(64) double value[kBlockGroups];
  for (int q = 0; q < groups; q += 8) {
    const __mmask16 some =
        static_cast<__mmask16>(groups - q >= 8 ? 0xff : (1u << (groups - q)) - 1);
    const __m128i finalists = _mm_maskz_loadu_epi8(some, inner.finalist.data() + block.begin + q);
    __m512d v = Pick32(to_inner, finalists);
    if (share) {
      const __m128i runs = _mm_maskz_loadu_epi8(some, inner.run_of.data() + block.begin + q);
      v = _mm512_mul_pd(v, Pick32(share, runs));
    }
    _mm512_store_pd(value + q, v);
  }
  for (unsigned rest = few; rest; rest &= rest - 1) {
    const int k = __builtin_ctz(rest);
    const uint64_t mine = GroupsOfRuns(on_top[k], block);
    double* column = columns + k * kColumnStride;
    for (int q = 0; q < groups; q += 8) {
      const auto lanes = static_cast<__mmask8>(mine >> q);
      if (!lanes) continue;
      const __m512d sum = _mm512_load_pd(column + q);
      _mm512_store_pd(column + q, _mm512_mask_add_pd(sum, lanes, sum, _mm512_load_pd(value + q)));
    }
  }
}

// The groups of `block` gain `table` (by their finalist) in member k's
// column: an outer group or block with k alone on top.
__attribute__((target(DRIBLOTO_WIDE_TARGET))) inline void FewAlone(const double* table, int k,
                                                                   const Groups<double>& inner,
                                                                   const Block& block,
                                                                   double* columns) {
  const int groups = block.end - block.begin;
  double* column = columns + k * kColumnStride;
  for (int q = 0; q < groups; q += 8) {
    const auto some = static_cast<__mmask16>(groups - q >= 8 ? 0xff : (1u << (groups - q)) - 1);
    const __m128i finalists = _mm_maskz_loadu_epi8(some, inner.finalist.data() + block.begin + q);
    const __m512d sum = _mm512_load_pd(column + q);
    _mm512_store_pd(column + q, _mm512_mask_add_pd(sum, static_cast<__mmask8>(some), sum,
                                                   Pick32(table, finalists)));
  }
}

// Under ratings, outer group `outer` against the inner groups of `block`
// when only the members of `few` can be on top: its rows of sums as
// WideRatedPairs adds them, and with kInner the inner side into `columns`.
template <bool kInner>
__attribute__((target(DRIBLOTO_WIDE_TARGET))) inline void WideRatedFew(
    const WideOuter& outer, unsigned few, const double* to_outer, const uint8_t* slot,
    const Groups<double>& inner, const Block& block, const RunLanes& lanes, double* columns) {
  const int runs = block.run_end - block.run_begin;
  const uint32_t in_block = runs == kBlock ? ~0u : (1u << runs) - 1;
  uint32_t on_top[kLanes];
  const uint32_t ties = FewTops(outer.a, few, lanes, in_block, on_top);
  alignas(64) double shares[kBlock];
  const double* share = nullptr;
  if (ties) {
    FewShares(few, on_top, ties, shares);
    share = shares;
  }
  for (int e = 0; e < outer.entries; ++e) {
    FewOuterRow(outer.out[e], to_outer + slot[outer.finalists[e]] * kInnerRuns, few, on_top,
                in_block, share);
  }
  if constexpr (kInner) FewInner(outer.to_inner, few, on_top, share, inner, block, columns);
}

// The sum of eight lanes.
__attribute__((target(DRIBLOTO_WIDE_TARGET), always_inline)) inline int64_t SumOf(__m512i v) {
  const __m512i halves = _mm512_add_epi64(v, _mm512_maskz_shuffle_i64x2(0xff, v, v, 0x4e));
  const __m512i quarters =
      _mm512_add_epi64(halves, _mm512_maskz_shuffle_i64x2(0xff, halves, halves, 0xb1));
  const __m512i eighths =
      _mm512_add_epi64(quarters, _mm512_maskz_unpackhi_epi64(0xff, quarters, quarters));
  return _mm_cvtsi128_si64(_mm512_maskz_extracti32x4_epi32(0xf, eighths, 0));
}

// Under the equal model, outer group (lanes `a`, weight `outer_weight` in
// completions) against the inner groups of `block` (their lanes member by
// member in `lanes`) when only the members of `few` can be on top: as
// WidePairs adds, into the outer group's sums `mine` and with kInner the
// inner groups' columns.
template <bool kInner>
__attribute__((target(DRIBLOTO_WIDE_TARGET))) inline void WideEqualFew(
    const int16_t* a, unsigned few, int64_t outer_weight, const Groups<int64_t>& inner,
    const Block& block, const RunLanes& lanes, int64_t* mine, int64_t* columns) {
  const int groups = block.end - block.begin;
  const uint32_t in_block = groups == kBlock ? ~0u : (1u << groups) - 1;
  uint32_t on_top[kLanes];
  const uint32_t ties = FewTops(a, few, lanes, in_block, on_top);
  alignas(64) int64_t share[kBlock];
  for (int q = 0; q < kBlock; q += 8) {
    _mm512_store_si512(share + q, _mm512_set1_epi64(kTieShares<int64_t>[1]));
  }
  for (uint32_t rest = ties; rest; rest &= rest - 1) {
    const int r = __builtin_ctz(rest);
    int count = 0;
    for (unsigned m = few; m; m &= m - 1)
      count += static_cast<int>(on_top[__builtin_ctz(m)] >> r & 1);
    share[r] = kTieShares<int64_t>[count];
  }
  __m512i to_outer[kBlock / 8], to_inner[kBlock / 8];
  for (int q = 0; q < kBlock / 8; ++q) {
    const __m512i units = _mm512_load_si512(share + 8 * q);
    const __m512i weight = _mm512_maskz_loadu_epi64(static_cast<__mmask8>(in_block >> 8 * q),
                                                    inner.weight.data() + block.begin + 8 * q);
    to_outer[q] = _mm512_mullo_epi64(weight, units);
    to_inner[q] = _mm512_mullo_epi64(_mm512_set1_epi64(outer_weight), units);
  }
  for (unsigned rest = few; rest; rest &= rest - 1) {
    const int k = __builtin_ctz(rest);
    __m512i sum = _mm512_maskz_mov_epi64(static_cast<__mmask8>(on_top[k]), to_outer[0]);
    for (int q = 1; q < kBlock / 8; ++q) {
      sum = _mm512_mask_add_epi64(sum, static_cast<__mmask8>(on_top[k] >> 8 * q), sum, to_outer[q]);
    }
    mine[k] += SumOf(sum);
    if constexpr (!kInner) continue;
    int64_t* column = columns + k * kColumnStride;
    for (int q = 0; q < groups; q += 8) {
      const auto lanes_on = static_cast<__mmask8>(on_top[k] >> q);
      if (!lanes_on) continue;
      const __m512i was = _mm512_load_si512(column + q);
      _mm512_store_si512(column + q, _mm512_mask_add_epi64(was, lanes_on, was, to_inner[q / 8]));
    }
  }
}

#endif

}  // namespace dribloto::standings::scenario_count
