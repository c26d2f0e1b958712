/*
 * Checks each kernel's top mask, and the reach mask that both share, against hand-worked rows and
 * against plain-integer references. The typed tests reach a kernel through a wrapper, Portable or
 * Wide, whose static functions take whole rows; Wide joins the list just where the build holds it,
 * and the fixture skips it where the processor cannot run it. A last test covers how kernels are
 * listed, chosen and named.
 */
#include "standings/engine/lanes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>

#include "standings/engine/kernel.h"
#include "standings/engine/pair_step.h"

namespace dribloto::standings {
namespace {

// Sixteen lanes: members 0-7 in the first vector, 8-15 in the second.
using Row = std::array<int16_t, 16>;

// Each kernel's step behind one face for the typed tests; the bounds'
// InReach is the lanes' own in both.
unsigned LanesInReach(const Row& low, const Row& high) {
  alignas(16) const Row l = low, h = high;
  return lanes::InReach(lanes::Load(l.data()), lanes::Load(l.data() + 8), lanes::Load(h.data()),
                        lanes::Load(h.data() + 8));
}

struct Portable {
  static Kernel kernel() { return Kernel::kPortable; }
  static unsigned TopMask(const Row& a, const Row& b) {
    alignas(16) const Row x = a, y = b;
    return PortableStep(lanes::Load(x.data()), lanes::Load(x.data() + 8)).Top(y.data());
  }
  static unsigned InReach(const Row& low, const Row& high) { return LanesInReach(low, high); }
};

#if defined(DRIBLOTO_WIDE_KERNEL)
// Built for the wide step's target, which only such code can inline.
struct Wide {
  static Kernel kernel() { return Kernel::kWide; }
  __attribute__((target("sse4.1"))) static unsigned TopMask(const Row& a, const Row& b) {
    // The copies supply the 16-byte alignment that _mm_load_si128 demands in Top; a Row by itself
    // promises no more than int16_t's.
    alignas(16) const Row x = a, y = b;
    return WideStep(lanes::Load(x.data()), lanes::Load(x.data() + 8)).Top(y.data());
  }
  static unsigned InReach(const Row& low, const Row& high) { return LanesInReach(low, high); }
};
#endif

using Sets = ::testing::Types<Portable
#if defined(DRIBLOTO_WIDE_KERNEL)
                              ,
                              Wide
#endif
                              >;

// The lanes as plain integers: sums wrap at 16 bits.
unsigned ReferenceTopMask(const Row& a, const Row& b) {
  Row sum;
  // The sum is formed in int and then cut to 16 bits, so 32767 + 1 becomes -32768 here as in the
  // vector lanes.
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

template <typename Set>
class LanesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running, so no unsupported instruction is
    // executed.
    if (!KernelRuns(Set::kernel())) GTEST_SKIP() << "this processor lacks the instructions";
  }
};
TYPED_TEST_SUITE(LanesTest, Sets);

constexpr int16_t kMin = INT16_MIN, kMax = INT16_MAX;

TYPED_TEST(LanesTest, TopMaskMarksEveryLaneOnTop) {
  // A zero second row leaves the sums equal to the case's lanes. With 7 in lanes 0, 7, 8 and 15
  // the mask is 0x0081 | 0x8100 = 0x8181.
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
  // Lane 0 wraps from 32767 to -32768 and lane 15 is -1, so the fourteen lanes left at 0 are on
  // top: bits 1 to 14, 0x7ffe.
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
  // In the first case lanes 1, 2, 12 and 15 have highs of at least 10, giving 0x0006 | 0x9000 =
  // 0x9006, while lane 0 stops short at 9.
  for (const auto& c : cases) EXPECT_EQ(TypeParam::InReach(c.low, c.high), c.mask);
}

// Random lanes, narrow (many ties) and over the whole range (wrapping sums).
TYPED_TEST(LanesTest, AgreesWithPlainIntegersOnRandomLanes) {
  std::mt19937 random(17);
  for (int range : {3, 40, 65535}) {
    // The bounds give -1 to 1 for 3, -20 to 19 for 40 and -32767 to 32767 for 65535, so INT16_MIN
    // is left to the fixed rows above.
    std::uniform_int_distribution<int> value(-range / 2, range - range / 2 - 1);
    for (int round = 0; round < 2000; ++round) {
      Row a, b;
      for (int k = 0; k < 16; ++k) {
        a[k] = static_cast<int16_t>(value(random));
        b[k] = static_cast<int16_t>(value(random));
      }
      ASSERT_EQ(TypeParam::TopMask(a, b), ReferenceTopMask(a, b)) << range << " " << round;
      // The two rows are drawn independently, so a lane's low may exceed its own high; that is no
      // obstacle, as each high is compared just with the best low.
      ASSERT_EQ(TypeParam::InReach(a, b), ReferenceInReach(a, b)) << range << " " << round;
    }
  }
}

// A build for x86-64 holds the wide kernel unless asked for the portable
// one alone; the portable kernel runs everywhere.
TEST(Kernels, BuildHoldsTheKernelsAskedFor) {
  EXPECT_TRUE(KernelRuns(Kernel::kPortable));
  EXPECT_EQ(KernelsHere().front(), Kernel::kPortable);
#if defined(__x86_64__) && !defined(DRIBLOTO_PORTABLE_SIMD)
  EXPECT_EQ(KernelRuns(Kernel::kWide), __builtin_cpu_supports("avx2") != 0);
#else
  EXPECT_FALSE(KernelRuns(Kernel::kWide));
#endif
  // KernelsHere appends the wide kernel after the portable one, so its last entry is the one
  // FastestKernel must pick.
  EXPECT_EQ(FastestKernel(), KernelsHere().back());
  for (Kernel kernel : {Kernel::kPortable, Kernel::kWide}) {
    // The round trip holds for kWide even in a build without it, since names do not depend on
    // KernelRuns.
    EXPECT_EQ(KernelNamed(KernelName(kernel)), kernel);
  }
  EXPECT_EQ(KernelNamed("avx2"), std::nullopt);
}

}  // namespace
}  // namespace dribloto::standings
