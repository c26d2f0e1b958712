/*
 * Feeds master files of various shapes to the completeness test and checks which step follows:
 * loading for exactly 65 values, team entry for fewer or more. The last test goes on through
 * RunLoad to see what a count that is no number becomes.
 */
#include "tournament/master_file.h"

#include <gtest/gtest.h>

#include "support/pool_builders.h"
#include "run/startup.h"

namespace dribloto {
namespace {

using test_support::MasterBytes;

TEST(CompletenessTest, OnlySixtyFiveValuesAreComplete) {
  // Team 1's quoted name holds a comma and is still one value.
  std::string sixty_four = "\"Smith, A\"\r\n";
  // If the comma in team 1's name split it, these 64 names would count as 65 values and the first
  // case would go to kLoad.
  for (int team = 2; team <= 64; ++team)
    sixty_four += test_support::Quoted(test_support::TeamName(team));
  struct Case {
    const char* what;
    std::string contents;
    Step next;
  } cases[] = {
      {"64 names, no count", sixty_four, Step::kTeamEntry},
      {"65 values", sixty_four + "0\r\n", Step::kLoad},
      {"66 values", sixty_four + "0\r\n7\r\n", Step::kTeamEntry},
      {"an empty line at the end", sixty_four + "0\r\n\r\n", Step::kTeamEntry},
      {"empty file", "", Step::kTeamEntry},
  };
  for (const Case& c : cases) {
    TestRun run;
    run.fs.Set(kMasterFile, c.contents);
    EXPECT_EQ(RunCompletenessTest(run.state, run.io), c.next) << c.what;
  }
}

TEST(CompletenessTest, AWordAsTheLastLineIsCompleteAndCountsNobody) {
  TestRun run;
  run.fs.Set(kMasterFile, MasterBytes("several"));
  // A leftover 9 shows that the 0 below comes from the load.
  run.state.participant_count = 9;
  EXPECT_EQ(RunCompletenessTest(run.state, run.io), Step::kLoad);
  EXPECT_EQ(RunLoad(run.state, run.io), Step::kPool);
  EXPECT_EQ(run.state.participant_count, 0);
  EXPECT_EQ(run.state.teams[64], "Team 64");
}

}  // namespace
}  // namespace dribloto
