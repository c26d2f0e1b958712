#include "standings/engine/lanes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>

namespace dribloto::standings {
namespace {

// Sixteen lanes: members 0-7 in the first vector, 8-15 in the second.
using Row = std::array<int16_t, 16>;

// Every instruction set this target has, behind one face for the typed tests.
#define DRIBLOTO_LANE_SET(Name, space)                                                       \
  struct Name {                                                                              \
    static unsigned TopMask(const Row& a, const Row& b) {                                    \
      namespace set = lanes::space;                                                          \
      alignas(16) const Row x = a, y = b;                                                    \
      return set::TopMask(set::Add(set::Load(x.data()), set::Load(y.data())),                \
                          set::Add(set::Load(x.data() + 8), set::Load(y.data() + 8)));       \
    }                                                                                        \
    static unsigned InReach(const Row& low, const Row& high) {                               \
      namespace set = lanes::space;                                                          \
      alignas(16) const Row l = low, h = high;                                               \
      return set::InReach(set::Load(l.data()), set::Load(l.data() + 8), set::Load(h.data()), \
                          set::Load(h.data() + 8));                                          \
    }                                                                                        \
  }

DRIBLOTO_LANE_SET(Generic, generic);
#if defined(__SSE2__)
DRIBLOTO_LANE_SET(Sse2, sse2);
#endif
#if defined(__aarch64__) && defined(__ARM_NEON)
DRIBLOTO_LANE_SET(Neon, neon);
#endif

#if defined(DRIBLOTO_LANES_SSE41)
// The flipped step, behind the same face; InReach is SSE2's. Its tests are
// skipped on a processor without SSE4.1.
struct Sse41 {
  static bool Runs() { return lanes::sse41::Supported(); }
  __attribute__((target("sse4.1"))) static unsigned TopMask(const Row& a, const Row& b) {
    alignas(16) const Row x = a, y = b;
    namespace set = lanes::sse41;
    return set::TopMaskFlipped(set::Flip(lanes::sse2::Load(x.data())),
                               set::Flip(lanes::sse2::Load(x.data() + 8)), y.data());
  }
  static unsigned InReach(const Row& low, const Row& high) { return Sse2::InReach(low, high); }
};
#endif

using Sets = ::testing::Types<Generic
#if defined(__SSE2__)
                              ,
                              Sse2
#endif
#if defined(DRIBLOTO_LANES_SSE41)
                              ,
                              Sse41
#endif
#if defined(__aarch64__) && defined(__ARM_NEON)
                              ,
                              Neon
#endif
                              >;

// The lanes as plain integers: sums wrap at 16 bits.
unsigned ReferenceTopMask(const Row& a, const Row& b) {
  Row sum;
  for (int k = 0; k < 16; ++k) sum[k] = static_cast<int16_t>(a[k] + b[k]);
  const int16_t top = *std::max_element(sum.begin(), sum.end());
  unsigned mask = 0;
  for (int k = 0; k < 16; ++k) mask |= unsigned{sum[k] == top} << k;
  return mask;
}

unsigned ReferenceInReach(const Row& low, const Row& high) {
  const int16_t best = *std::max_element(low.begin(), low.end());
  unsigned mask = 0;
  for (int k = 0; k < 16; ++k) mask |= unsigned{high[k] >= best} << k;
  return mask;
}

// Whether this processor runs the set (only SSE4.1 is found at run time).
template <typename Set>
bool Runs() {
  if constexpr (requires { Set::Runs(); }) {
    return Set::Runs();
  } else {
    return true;
  }
}

template <typename Set>
class LanesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Runs<Set>()) GTEST_SKIP() << "this processor lacks the instructions";
  }
};
TYPED_TEST_SUITE(LanesTest, Sets);

constexpr int16_t kMin = INT16_MIN, kMax = INT16_MAX;

TYPED_TEST(LanesTest, TopMaskMarksEveryLaneOnTop) {
  const Row zero{};
  const struct {
    Row lanes;
    unsigned mask;
  } cases[] = {
      {{5, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x0001},
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9}, 0x8000},
      {{-3, -3, -3, -3, -3, -3, -3, -3, -3, -3, -3, -3, -3, -3, -3, -3}, 0xffff},
      {{7, 0, 0, 0, 0, 0, 0, 7, 7, 0, 0, 0, 0, 0, 0, 7}, 0x8181},
      {{kMin, kMin, kMin, kMin, kMin, kMin, kMin, kMin, kMin, kMin, kMin, kMin, kMin, -1, kMin,
        kMin},
       0x2000},
      {{kMax, kMax, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kMax}, 0x8003},
      {{kMin, -1, -2, -1, kMin, kMin, kMin, kMin, kMin, -1, kMin, kMin, kMin, kMin, kMin, kMin},
       0x020a},
  };
  for (const auto& c : cases) EXPECT_EQ(TypeParam::TopMask(c.lanes, zero), c.mask);
}

TYPED_TEST(LanesTest, SumsWrapLikeSixteenBitAdditions) {
  const Row a{kMax, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const Row b{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1};
  EXPECT_EQ(TypeParam::TopMask(a, b), 0x7ffe);
}

TYPED_TEST(LanesTest, InReachKeepsLanesWhoseHighestMeetsTheBestLowest) {
  const struct {
    Row low;
    Row high;
    unsigned mask;
  } cases[] = {
      // The best lowest is member 12's 10: a highest of exactly 10 still reaches it.
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0},
       {9, 10, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12, 0, 0, 10},
       0x9006},
      {{kMin, kMin, kMin, kMin, kMin, kMin, kMin, kMin, kMin, kMin, kMin, kMin, kMin, kMin, kMin,
        kMin},
       {kMin, kMin, kMin, kMin, kMin, kMin, kMin, kMin, kMin, kMin, kMin, kMin, kMin, kMin, kMin,
        kMin},
       0xffff},
      {{kMax, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {kMax, kMax - 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kMax},
       0x8001},
      {{-5, -5, -5, -5, -5, -5, -5, -5, -5, -5, -5, -5, -5, -5, -5, -5},
       {-6, -6, -6, -6, -6, -6, -6, -5, -6, -6, -6, -6, -6, -6, -6, -6},
       0x0080},
  };
  for (const auto& c : cases) EXPECT_EQ(TypeParam::InReach(c.low, c.high), c.mask);
}

// Random lanes, narrow (many ties) and over the whole range (wrapping sums).
TYPED_TEST(LanesTest, AgreesWithPlainIntegersOnRandomLanes) {
  std::mt19937 random(17);
  for (int range : {3, 40, 65535}) {
    std::uniform_int_distribution<int> value(-range / 2, range - range / 2 - 1);
    for (int round = 0; round < 2000; ++round) {
      Row a, b;
      for (int k = 0; k < 16; ++k) {
        a[k] = static_cast<int16_t>(value(random));
        b[k] = static_cast<int16_t>(value(random));
      }
      ASSERT_EQ(TypeParam::TopMask(a, b), ReferenceTopMask(a, b)) << range << " " << round;
      ASSERT_EQ(TypeParam::InReach(a, b), ReferenceInReach(a, b)) << range << " " << round;
    }
  }
}

// The engine's own build settles its set: the portable one when asked for.
TEST(Lanes, BuildUsesTheSetAskedFor) {
#if defined(DRIBLOTO_PORTABLE_SIMD)
  EXPECT_STREQ(lanes::chosen::kName, "generic");
#elif defined(__SSE2__)
  EXPECT_STREQ(lanes::chosen::kName, "SSE2");
#elif defined(__aarch64__)
  EXPECT_STREQ(lanes::chosen::kName, "NEON");
#else
  EXPECT_STREQ(lanes::chosen::kName, "generic");
#endif
}

}  // namespace
}  // namespace dribloto::standings
