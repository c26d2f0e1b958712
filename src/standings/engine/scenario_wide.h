// The rows of sums that the scenario count's meeting adds into, and its
// wide pair loop: on x86-64 processors with AVX-512 (F, BW, VL and DQ),
// every pair's share goes to all the members on top at once by masked
// additions, so a tie costs no more than a pair with one member on top and
// the outer group's sums stay in registers for the whole block. The loop is
// built for that target alone and runs only where WideSteps() says so.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "standings/engine/field.h"
#include "standings/engine/lanes.h"
#include "standings/engine/scenario_groups.h"

#if defined(DRIBLOTO_LANES_SSE41)
#include <immintrin.h>
#endif

namespace dribloto::standings::scenario_count {

// A group's sums by member: eight to a cache line.
template <typename Mass>
struct alignas(64) Row {
  Mass lane[kLanes];
};

#if defined(DRIBLOTO_LANES_SSE41)
#define DRIBLOTO_WIDE_PAIRS 1
#define DRIBLOTO_WIDE_TARGET "avx512f,avx512bw,avx512vl,avx512dq,avx2,bmi2,popcnt,sse4.1"

// Names the wide loop to the meeting's block loop; it holds nothing, as
// the wide loops load what they need themselves.
struct WideStep {};

// Whether the meeting takes the wide loop: the processor has the four
// AVX-512 sets and UsePairLoop has asked for the fastest loop.
bool WideSteps();

template <typename Mass>
struct WideOf;
template <>
struct WideOf<int64_t> {
  using type = __m512i;
};
template <>
struct WideOf<double> {
  using type = __m512d;
};
template <typename Mass>
using WideVec = typename WideOf<Mass>::type;

template <typename Mass>
__attribute__((target(DRIBLOTO_WIDE_TARGET), always_inline)) inline WideVec<Mass> WideLoad(
    const Mass* lanes) {
  if constexpr (std::is_integral_v<Mass>) {
    return _mm512_load_si512(lanes);
  } else {
    return _mm512_load_pd(lanes);
  }
}

template <typename Mass>
__attribute__((target(DRIBLOTO_WIDE_TARGET), always_inline)) inline void WideStore(
    Mass* lanes, WideVec<Mass> v) {
  if constexpr (std::is_integral_v<Mass>) {
    _mm512_store_si512(lanes, v);
  } else {
    _mm512_store_pd(lanes, v);
  }
}

// `to` plus `share` in the lanes of `mask`.
template <typename Mass>
__attribute__((target(DRIBLOTO_WIDE_TARGET), always_inline)) inline WideVec<Mass> WideAdd(
    WideVec<Mass> to, unsigned mask, Mass share) {
  if constexpr (std::is_integral_v<Mass>) {
    return _mm512_mask_add_epi64(to, static_cast<__mmask8>(mask), to, _mm512_set1_epi64(share));
  } else {
    return _mm512_mask_add_pd(to, static_cast<__mmask8>(mask), to, _mm512_set1_pd(share));
  }
}

// The members on top of a + b, from flip = 0x7fff - a (by lanes, see
// WideFlip) and b's sixteen lanes: 0x7fff - a - b, read unsigned, is least
// where a + b is greatest.
__attribute__((target(DRIBLOTO_WIDE_TARGET), always_inline)) inline unsigned WideTop(
    __m256i flip, const int16_t* b) {
  const __m256i x = _mm256_sub_epi16(flip, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b)));
  const __m128i least =
      _mm_minpos_epu16(_mm_min_epu16(_mm256_castsi256_si128(x), _mm256_extracti128_si256(x, 1)));
  return _mm256_cmpeq_epi16_mask(x, _mm256_broadcastw_epi16(least));
}

// 0x7fff - a - b for one member's lane `a` and its lanes of 32 runs `b`,
// as WideTop compares them.
__attribute__((target(DRIBLOTO_WIDE_TARGET), always_inline)) inline __m512i WideFlipped(
    int16_t a, const int16_t* b) {
  return _mm512_sub_epi16(_mm512_set1_epi16(static_cast<int16_t>(0x7fff - a)),
                          _mm512_load_si512(b));
}

__attribute__((target(DRIBLOTO_WIDE_TARGET), always_inline)) inline __m256i WideFlip(
    const int16_t* a) {
  return _mm256_sub_epi16(_mm256_set1_epi16(0x7fff),
                          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a)));
}

// `share` added to the lanes of `mask` in a row of sums.
template <typename Mass>
__attribute__((target(DRIBLOTO_WIDE_TARGET), always_inline)) inline void WideAddToRow(
    Mass* row, unsigned mask, Mass share, bool high_half) {
  WideStore<Mass>(row, WideAdd<Mass>(WideLoad<Mass>(row), mask, share));
  if (high_half) {
    WideStore<Mass>(row + 8, WideAdd<Mass>(WideLoad<Mass>(row + 8), mask >> 8, share));
  }
}

// The members on top, and what each gets of a unit, for every run of
// `block` (laid out member by member in `lanes`) with the outer lanes `a`.
// Only the members of `reach` can be on top, so only their lanes are
// compared: each one's runs on top come out of one comparison for all 32.
// Also each member's runs on top (`on_top`, for the members of `reach`);
// returns whether any run has a tie.
__attribute__((target(DRIBLOTO_WIDE_TARGET), always_inline)) inline bool WideRunTops(
    const int16_t* a, unsigned reach, const RunLanes& lanes, uint16_t* masks, double* ties,
    uint32_t (&on_top)[kLanes]) {
  __m512i least = _mm512_set1_epi16(-1);
  for (unsigned rest = reach; rest; rest &= rest - 1) {
    const int k = __builtin_ctz(rest);
    least = _mm512_min_epu16(least, WideFlipped(a[k], lanes.lane[k]));
  }
  __m512i set = _mm512_setzero_si512();
  for (unsigned rest = reach; rest; rest &= rest - 1) {
    const int k = __builtin_ctz(rest);
    const __mmask32 on = _mm512_cmpeq_epu16_mask(WideFlipped(a[k], lanes.lane[k]), least);
    on_top[k] = on;
    set = _mm512_mask_add_epi16(set, on, set, _mm512_set1_epi16(static_cast<int16_t>(1u << k)));
  }
  _mm512_store_si512(masks, set);
  // One on top of a run but where there is a tie.
  const __m512i alone = _mm512_and_si512(set, _mm512_sub_epi16(set, _mm512_set1_epi16(1)));
  for (int q = 0; q < kBlock; q += 8) _mm512_store_pd(ties + q, _mm512_set1_pd(1.0));
  const uint32_t tied = _mm512_test_epi16_mask(alone, alone);
  for (uint32_t rest = tied; rest; rest &= rest - 1) {
    const int r = __builtin_ctz(rest);
    ties[r] = kTieShares<double>[__builtin_popcount(masks[r])];
  }
  return tied != 0;
}

// Under the equal model, outer group (lanes `a`, weight `outer_weight` in
// completions) against the inner groups of `block`: each pair's share, in
// share units split evenly among the members on top, is added to the outer
// group's sums `mine` and, with kInner, to each inner group's row.
// `high_half`: members past the eighth are in the count.
template <bool kInner>
__attribute__((target(DRIBLOTO_WIDE_TARGET))) inline void WidePairs(
    const int16_t* a, int64_t outer_weight, const Groups<int64_t>& inner, const Block& block,
    bool high_half, int64_t* mine, Row<int64_t>* rows) {
  const Vec16* vectors = inner.vectors.data();
  const int64_t* weight = inner.weight.data();
  const __m256i flip = WideFlip(a);
  __m512i low = WideLoad<int64_t>(mine), high = WideLoad<int64_t>(mine + 8);
  for (int j = block.begin; j < block.end; ++j) {
    const unsigned mask = WideTop(flip, vectors[j].lane);
    const int64_t share = kTieShares<int64_t>[__builtin_popcount(mask)];
    const int64_t to_outer = weight[j] * share;
    low = WideAdd<int64_t>(low, mask, to_outer);
    if (high_half) high = WideAdd<int64_t>(high, mask >> 8, to_outer);
    if constexpr (kInner) {
      WideAddToRow<int64_t>(rows[j].lane, mask, outer_weight * share, high_half);
    }
  }
  WideStore<int64_t>(mine, low);
  WideStore<int64_t>(mine + 8, high);
}

// Under ratings, one outer group as the wide loop meets it: its lanes, its
// rows of sums (one for each of its `entries` finalists, whose places among
// the half's teams are `finalists`) and what it gives an inner group's row
// for each unit of share, by the inner group's finalist.
struct WideOuter {
  const int16_t* a;
  unsigned reach;  // the members who can be on top against the inner block
  Row<double>* out;
  int entries;
  const uint8_t* finalists;
  const double* to_inner;
};

// The most outer groups that meet an inner block together: each inner
// row is then read and written once for all of them.
constexpr int kWideOuters = 4;

// Each inner group's row of `block` gets, from each of the `kCount` outer
// groups, its run's share times the outer group's `to_inner` by the inner
// group's finalist, summed before the row is read.
template <int kCount>
__attribute__((target(DRIBLOTO_WIDE_TARGET), always_inline)) inline void WideInnerRows(
    const WideOuter* outers, const uint16_t (*masks)[kBlock], const double (*ties)[kBlock],
    const Groups<double>& inner, const Block& block, bool high_half, Row<double>* rows) {
  const uint8_t* run_of = inner.run_of.data();
  const uint8_t* finalist = inner.finalist.data();
  for (int j = block.begin; j < block.end; ++j) {
    const int r = run_of[j], b = finalist[j];
    __m512d low = _mm512_setzero_pd(), high = _mm512_setzero_pd();
    for (int o = 0; o < kCount; ++o) {
      const double share = ties[o][r] * outers[o].to_inner[b];
      low = WideAdd<double>(low, masks[o][r], share);
      if (high_half) high = WideAdd<double>(high, masks[o][r] >> 8, share);
    }
    Row<double>& row = rows[j];
    WideStore<double>(row.lane, _mm512_add_pd(WideLoad<double>(row.lane), low));
    if (high_half) {
      WideStore<double>(row.lane + 8, _mm512_add_pd(WideLoad<double>(row.lane + 8), high));
    }
  }
}

// One outer row against the runs of a block: each run's share times what
// the run gives a row of that row's finalist (`toward`, by run).
__attribute__((target(DRIBLOTO_WIDE_TARGET), always_inline)) inline void WideOuterRow(
    Row<double>& out, const double* toward, const uint16_t* masks, const double* ties, int runs,
    bool high_half) {
  // Even and odd runs in sums of their own: this loop does little besides
  // its additions, and one chain of them would set its pace.
  __m512d low0 = WideLoad<double>(out.lane), low1 = _mm512_setzero_pd();
  __m512d high0 = WideLoad<double>(out.lane + 8), high1 = _mm512_setzero_pd();
  int r = 0;
  for (; r + 1 < runs; r += 2) {
    const double even = ties[r] * toward[r], odd = ties[r + 1] * toward[r + 1];
    low0 = WideAdd<double>(low0, masks[r], even);
    low1 = WideAdd<double>(low1, masks[r + 1], odd);
    if (high_half) {
      high0 = WideAdd<double>(high0, masks[r] >> 8, even);
      high1 = WideAdd<double>(high1, masks[r + 1] >> 8, odd);
    }
  }
  if (r < runs) {
    const double last = ties[r] * toward[r];
    low0 = WideAdd<double>(low0, masks[r], last);
    if (high_half) high0 = WideAdd<double>(high0, masks[r] >> 8, last);
  }
  WideStore<double>(out.lane, _mm512_add_pd(low0, low1));
  WideStore<double>(out.lane + 8, _mm512_add_pd(high0, high1));
}

// WideInnerRows for `count` outer groups, from 1 to kWideOuters.
template <int... kLess>
__attribute__((target(DRIBLOTO_WIDE_TARGET), always_inline)) inline void WideInnerBy(
    const WideOuter* outers, int count, const uint16_t (*masks)[kBlock],
    const double (*ties)[kBlock], const Groups<double>& inner, const Block& block, bool high_half,
    Row<double>* rows, std::integer_sequence<int, kLess...>) {
  ((count == kLess + 1
        ? WideInnerRows<kLess + 1>(outers, masks, ties, inner, block, high_half, rows)
        : void()),
   ...);
}

// The sum of eight lanes (by shuffles: the library's own form draws a
// false warning from this compiler).
__attribute__((target(DRIBLOTO_WIDE_TARGET), always_inline)) inline double SumOf(__m512d v) {
  const __m512d halves = _mm512_add_pd(v, _mm512_maskz_shuffle_f64x2(0xff, v, v, 0x4e));
  const __m512d quarters =
      _mm512_add_pd(halves, _mm512_maskz_shuffle_f64x2(0xff, halves, halves, 0xb1));
  const __m512d eighths = _mm512_add_pd(quarters, _mm512_maskz_permute_pd(0xff, quarters, 0x55));
  return _mm512_cvtsd_f64(eighths);
}

// One outer row against the runs of a block: for each member of `few`, the
// runs' shares times `toward` (by run) where it is on top.
__attribute__((target(DRIBLOTO_WIDE_TARGET), always_inline)) inline void FewOuterRow(
    Row<double>& out, const double* toward, unsigned few, const uint32_t (&on_top)[kLanes],
    uint32_t in_block, const double* share) {
  __m512d part[kBlock / 8];
  for (int q = 0; q < kBlock / 8; ++q) {
    part[q] = _mm512_maskz_loadu_pd(static_cast<__mmask8>(in_block >> 8 * q), toward + 8 * q);
    if (share) part[q] = _mm512_mul_pd(part[q], _mm512_load_pd(share + 8 * q));
  }
  for (unsigned rest = few; rest; rest &= rest - 1) {
    const int k = __builtin_ctz(rest);
    __m512d sum = _mm512_maskz_mov_pd(static_cast<__mmask8>(on_top[k]), part[0]);
    for (int q = 1; q < kBlock / 8; ++q) {
      sum = _mm512_mask_add_pd(sum, static_cast<__mmask8>(on_top[k] >> 8 * q), sum, part[q]);
    }
    out.lane[k] += SumOf(sum);
  }
}

// The most members in reach for which an outer row adds by the runs on top
// of each member (FewOuterRow) rather than run by run.
constexpr int kSetsOnTop = 10;

// Under ratings, `count` (at most kWideOuters) outer groups against the
// inner groups of `block`, which is grouped by finalist in runs
// (Groups::run_first). The members on top are found once a run for each
// outer group. Each outer row gets each run's share times `to_outer` (the
// run's weights by inner finalist times the chance of the row's finalist
// against each); with kInner each inner group's row gets its share from
// all the outer groups at once (WideInnerRows).
template <bool kInner>
__attribute__((target(DRIBLOTO_WIDE_TARGET))) inline void WideRatedPairs(
    const WideOuter* outers, int count, const double* to_outer, const uint8_t* slot,
    const Groups<double>& inner, const Block& block, const RunLanes& lanes, bool high_half,
    Row<double>* rows) {
  const int runs = block.run_end - block.run_begin;
  alignas(64) uint16_t masks[kWideOuters][kBlock];
  alignas(64) double ties[kWideOuters][kBlock];
  const uint32_t in_block = runs == kBlock ? ~0u : (1u << runs) - 1;
  for (int o = 0; o < count; ++o) {
    const WideOuter& outer = outers[o];
    uint32_t on_top[kLanes];
    const bool tied = WideRunTops(outer.a, outer.reach, lanes, masks[o], ties[o], on_top);
    const bool by_sets = __builtin_popcount(outer.reach) <= kSetsOnTop;
    for (int e = 0; e < outer.entries; ++e) {
      const double* toward = to_outer + slot[outer.finalists[e]] * kInnerRuns;
      if (by_sets) {
        FewOuterRow(outer.out[e], toward, outer.reach, on_top, in_block, tied ? ties[o] : nullptr);
      } else {
        WideOuterRow(outer.out[e], toward, masks[o], ties[o], runs, high_half);
      }
    }
  }
  if constexpr (kInner) {
    WideInnerBy(outers, count, masks, ties, inner, block, high_half, rows,
                std::make_integer_sequence<int, kWideOuters>());
  }
}

#endif

}  // namespace dribloto::standings::scenario_count
