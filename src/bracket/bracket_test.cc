/*
 * Pins the slot arithmetic to written-out numbers, mostly at the edges where a round or region
 * begins or ends. The tests share no state and call the functions directly.
 */
#include "bracket/bracket.h"

#include <gtest/gtest.h>

namespace dribloto::bracket {
namespace {

TEST(Bracket, BoundariesAndRounds) {
  // Each round adds half as many slots as the one before, so round 2 ends at 64 - 16 = 48.
  const int boundaries[] = {0, 32, 48, 56, 60, 62, 63};
  for (int round = 0; round <= kRounds; ++round) EXPECT_EQ(Boundary(round), boundaries[round]);
  EXPECT_EQ(RoundOf(1), 1);
  EXPECT_EQ(RoundOf(32), 1);
  EXPECT_EQ(RoundOf(33), 2);
  EXPECT_EQ(RoundOf(56), 3);
  EXPECT_EQ(RoundOf(57), 4);
  EXPECT_EQ(RoundOf(62), 5);
  EXPECT_EQ(RoundOf(63), 6);
  EXPECT_EQ(CompleteRounds(0), 0);
  // One game short of round 1 still counts as no complete round.
  EXPECT_EQ(CompleteRounds(31), 0);
  EXPECT_EQ(CompleteRounds(56), 3);
  EXPECT_EQ(CompleteRounds(57), 3);
  EXPECT_EQ(CompleteRounds(63), 6);
  // A count past 63 must stop at round 6.
  EXPECT_EQ(CompleteRounds(100), 6);
}

TEST(Bracket, PairingRule) {
  struct Case {
    int slot;
    bool from_teams;
    int first;
    int second;
  };
  // Slot 33 gives game number 2 * 33 - 64 = 2, so it pairs the winners of slots 1 and 2.
  const Case cases[] = {{1, true, 1, 2},     {32, true, 63, 64},  {33, false, 1, 2},
                        {48, false, 31, 32}, {56, false, 47, 48}, {57, false, 49, 50},
                        {61, false, 57, 58}, {62, false, 59, 60}, {63, false, 61, 62}};
  for (const Case& c : cases) {
    Contenders got = ContendersOf(c.slot);
    EXPECT_EQ(got.from_teams, c.from_teams) << c.slot;
    EXPECT_EQ(got.first, c.first) << c.slot;
    EXPECT_EQ(got.second, c.second) << c.slot;
  }
  // Both contenders are always decided before the slot itself.
  for (int slot = 33; slot <= kSlots; ++slot) EXPECT_LT(ContendersOf(slot).second, slot);
}

TEST(Bracket, GameHeadings) {
  EXPECT_EQ(GameHeading(1), "Division 1 Contests; Round 1");
  EXPECT_EQ(GameHeading(9), "Division 2 Contests; Round 1");
  EXPECT_EQ(GameHeading(32), "Division 4 Contests; Round 1");
  // Round 2 has four slots to a region: (36 - 32 - 1) / 4 + 1 = 1, while slot 37 gives 2.
  EXPECT_EQ(GameHeading(36), "Division 1 Contests; Round 2");
  EXPECT_EQ(GameHeading(37), "Division 2 Contests; Round 2");
  EXPECT_EQ(GameHeading(52), "Division 2 Contests; Round 3");
  EXPECT_EQ(GameHeading(53), "Division 3 Contests; Round 3");
  EXPECT_EQ(GameHeading(60), "Division 4 Contests; Round 4");
  EXPECT_EQ(GameHeading(61), "Division 1 vs Division 2; Semi Finals");
  EXPECT_EQ(GameHeading(62), "Division 3 vs Division 4; Semi Finals");
  EXPECT_EQ(GameHeading(63), "FINALS");
}

}  // namespace
}  // namespace dribloto::bracket
