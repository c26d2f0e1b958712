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

#include "standings/field.h"
#include "standings/lanes.h"
#include "standings/scenario_groups.h"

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
#define DRIBLOTO_WIDE_TARGET "avx512f,avx512bw,avx512vl,avx512dq,avx2,popcnt,sse4.1"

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
// `block` (Groups::runs) with the outer vector behind `flip`.
template <typename Mass>
__attribute__((target(DRIBLOTO_WIDE_TARGET), always_inline)) inline void WideRunTops(
    __m256i flip, const Groups<Mass>& inner, const Block& block, unsigned* masks, Mass* ties) {
  const Vec16* runs = inner.runs.data() + block.run_begin;
  for (int r = 0; r < block.run_end - block.run_begin; ++r) {
    masks[r] = WideTop(flip, runs[r].lane);
    ties[r] = kTieShares<Mass>[__builtin_popcount(masks[r])];
  }
}

// Outer group (lanes `a`, weight `outer_weight`) against the inner groups of
// `block`: each pair's share, split evenly among the members on top, is
// added to the outer group's sums `mine` and, with kInner, to each inner
// group's row. Under the equal model the weights are completions and the
// shares share units; under ratings (kRated) both are masses, times the
// final's chance from `final_row` (by the inner group's finalist).
// `high_half`: members past the eighth are in the count.
template <typename Mass, bool kRated, bool kInner>
__attribute__((target(DRIBLOTO_WIDE_TARGET))) inline void WidePairs(
    const int16_t* a, Mass outer_weight, const double* final_row, const Groups<Mass>& inner,
    const Block& block, bool high_half, Mass* mine, Row<Mass>* rows) {
  const Vec16* vectors = inner.vectors.data();
  const Mass* weight = inner.weight.data();
  const uint8_t* finalist = inner.finalist.data();
  const __m256i flip = WideFlip(a);
  WideVec<Mass> low = WideLoad<Mass>(mine), high = WideLoad<Mass>(mine + 8);
  // Under ratings the inner list is grouped by finalist: the members on top
  // are found once a run.
  unsigned masks[kBlock];
  Mass ties[kBlock];
  if constexpr (kRated) WideRunTops(flip, inner, block, masks, ties);
  for (int j = block.begin; j < block.end; ++j) {
    unsigned mask;
    Mass share;
    if constexpr (kRated) {
      const int run = inner.run_of[j];
      mask = masks[run];
      share = ties[run] * final_row[finalist[j]];
    } else {
      mask = WideTop(flip, vectors[j].lane);
      share = kTieShares<Mass>[__builtin_popcount(mask)];
    }
    const Mass to_outer = weight[j] * share;
    low = WideAdd<Mass>(low, mask, to_outer);
    if (high_half) high = WideAdd<Mass>(high, mask >> 8, to_outer);
    if constexpr (kInner) WideAddToRow<Mass>(rows[j].lane, mask, outer_weight * share, high_half);
  }
  WideStore<Mass>(mine, low);
  WideStore<Mass>(mine + 8, high);
}

// Under ratings, an outer group whose completions have several finalists
// (`entries` of them, whose places among the half's teams are `finalists`)
// against the inner groups of `block`: the members on top are found once a
// pair, and each entry's row `out[e]` gets the pair's share times its own
// finalist's chance in the final (from `f`). Each inner group's row gets
// the share times `inner_final`, the group's weight by finalist times those
// chances, by the inner finalist.
template <bool kInner>
__attribute__((target(DRIBLOTO_WIDE_TARGET))) inline void WideEntryPairs(
    const int16_t* a, const double* inner_final,
    const std::array<std::array<double, kHalfTeams>, kHalfTeams>& f, const uint8_t* finalists,
    int entries, Row<double>* out, const Groups<double>& inner, const Block& block, bool high_half,
    Row<double>* rows) {
  const double* weight = inner.weight.data() + block.begin;
  const uint8_t* finalist = inner.finalist.data() + block.begin;
  const uint8_t* run_of = inner.run_of.data() + block.begin;
  const int n = block.end - block.begin;
  unsigned run_masks[kBlock];
  double ties[kBlock];
  WideRunTops(WideFlip(a), inner, block, run_masks, ties);
  double share[kBlockGroups];
  unsigned masks[kBlockGroups];
  for (int m = 0; m < n; ++m) {
    const unsigned mask = run_masks[run_of[m]];
    const double tie = ties[run_of[m]];
    share[m] = weight[m] * tie;
    masks[m] = mask;
    if constexpr (kInner) {
      WideAddToRow<double>(rows[block.begin + m].lane, mask, inner_final[finalist[m]] * tie,
                           high_half);
    }
  }
  for (int e = 0; e < entries; ++e) {
    const double* chance = f[finalists[e]].data();
    __m512d low = WideLoad<double>(out[e].lane), high = WideLoad<double>(out[e].lane + 8);
    for (int m = 0; m < n; ++m) {
      const double to_outer = share[m] * chance[finalist[m]];
      low = WideAdd<double>(low, masks[m], to_outer);
      if (high_half) high = WideAdd<double>(high, masks[m] >> 8, to_outer);
    }
    WideStore<double>(out[e].lane, low);
    WideStore<double>(out[e].lane + 8, high);
  }
}
#endif

}  // namespace dribloto::standings::scenario_count
