/*
 * Checks the picks-file format by a write and read back, and the range of participant numbers at
 * both ends.
 */
#include "pool/picks_file.h"

#include <gtest/gtest.h>

#include "support/pool_builders.h"

namespace dribloto {
namespace {

TEST(PicksFile, ReadBackAsWrittenNameFirst) {
  TestRun run;
  // The comma in the name shows that a name is stored and read back as one value.
  Member member{"Smith, Ann", {}};
  for (int slot = 1; slot <= 63; ++slot) member.picks[slot] = test_support::UniformPick(slot, 2);
  WritePicksFile(run.files, 15, member);
  EXPECT_EQ(run.fs.Get("dribloto.015"), test_support::PicksFileBytes("Smith, Ann", 2));

  const Member read = ReadPicksFile(run.files, 15);
  EXPECT_EQ(read.name, "Smith, Ann");
  EXPECT_EQ(read.picks[1], "Team 2");
  EXPECT_EQ(read.picks[63], "Team 64");
}

TEST(PicksFile, FifteenNames) {
  EXPECT_EQ(PicksFileName(1), "dribloto.001");
  EXPECT_EQ(PicksFileName(15), "dribloto.015");
  EXPECT_THROW(PicksFileName(0), Failure);
}

TEST(PicksFile, AParticipantBeyondTheTableIsABadFileName) {
  TestRun run;
  // The file is put in place so that the failure comes from the range check and not from a missing
  // file.
  run.fs.Set("dribloto.016", test_support::PicksFileBytes("Edited in", 1));
  try {
    ReadPicksFile(run.files, 16);
    FAIL() << "participant 16 was read";
  } catch (const Failure& failure) {
    EXPECT_STREQ(failure.what(), "Bad file name");
  }
  EXPECT_THROW(WritePicksFile(run.files, 16, Member{"x", {}}), Failure);
  // The count is still one, so the refused write created nothing.
  EXPECT_EQ(run.fs.files().size(), 1u);
}

}  // namespace
}  // namespace dribloto
