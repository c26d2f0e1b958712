#include "pool/picks_file.h"

#include <gtest/gtest.h>

#include "support/pool_builders.h"

namespace dribloto {
namespace {

TEST(PicksFile, ReadBackAsWrittenNameFirst) {
  TestRun run;
  FillPicksFileTable(run.state);
  for (int slot = 1; slot <= 63; ++slot) run.state.picks[slot] = test_support::UniformPick(slot, 2);
  WritePicksFile(run.files, run.state, 15, "Smith, Ann");
  EXPECT_EQ(run.fs.Get("dribloto.015"), test_support::PicksFileBytes("Smith, Ann", 2));

  run.state.picks = {};
  ReadPicksRecord(run.files, run.state, 15);
  EXPECT_EQ(run.state.picks[1], "Smith, Ann");
  EXPECT_EQ(run.state.picks[2], "Team 2");    // slot 1
  EXPECT_EQ(run.state.picks[64], "Team 64");  // slot 63
}

TEST(PicksFile, AParticipantBeyondTheTableIsABadFileName) {
  TestRun run;
  FillPicksFileTable(run.state);
  run.fs.Set("dribloto.016", test_support::PicksFileBytes("Edited in", 1));
  try {
    ReadPicksRecord(run.files, run.state, 16);
    FAIL() << "participant 16 was read";
  } catch (const Failure& failure) {
    EXPECT_STREQ(failure.what(), "Bad file name");
  }
  EXPECT_THROW(WritePicksFile(run.files, run.state, 16, "x"), Failure);
  EXPECT_EQ(run.fs.files().size(), 1u);
}

}  // namespace
}  // namespace dribloto
