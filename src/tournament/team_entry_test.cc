/*
 * Plays whole team entry dialogues from scripted answers and compares the screen transcript and
 * the master file with what is expected. The first test covers an empty name, a refused name, an
 * unclear confirmation and a redone region; the second runs out of input at the last question. The
 * order of the scripted lines matters, since each question takes the next one.
 */
#include "tournament/team_entry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "support/pool_builders.h"

namespace dribloto {
namespace {

using test_support::TeamName;
using testing::HasSubstr;

// Each of these texts runs from the form feed that clears the screen to the region's first answer,
// so a match also proves that nothing comes between them.
const char kRegion1[] =
    "\fEnter the 16 teams in Region 1 sequentially, i.e., so that the winner\n"
    "of the first-round game between teams 1 and 2 plays the winner of the\n"
    "first-round game between teams 3 and 4, etc.   Region 1 can be either\n"
    "the East,  the South-East,  the Mid-West, or the West, so long as the\n"
    "winner of Region 1 plays the winner of Region 2  in the  Semi-Finals.\n"
    "Print and read DRIBLOTO.DOC for a more detailed explanation.\n"
    "\n"
    "What is the name of team 1 \n? Team 1\n";
const char kRegion2[] =
    "\fNow enter the 16 teams in Region 2  sequentially,  so that the winner\n"
    "of the first-round game between teams 17 and 18  plays the winner  of\n"
    "the first-round game between teams 19 and 20, etc.   Be sure that the\n"
    "winner of Region 2  meets the winner of Region 1  in the semi-finals.\n"
    "Print and read DRIBLOTO.DOC for a more detailed explanation.\n"
    "\n"
    "What is the name of team 17 \n? Team 17\n";
// Ends in "Old 33" because region 3 is first entered with the names that are later rejected.
const char kRegion3[] =
    "\fEnter the 16 teams in Region 3 sequentially, i.e., so that the winner\n"
    "of the first-round game between teams 33  and 34  plays the winner of\n"
    "the first-round game between teams 35 and 36,  etc.  Be sure that the\n"
    "winner of Region 3  meets the winner of Region 4  in the semi-finals.\n"
    "Print and read DRIBLOTO.DOC for a more detailed explanation.\n"
    "\n"
    "What is the name of team 33 \n? Old 33\n";
const char kRegion4[] =
    "\fEnter the 16 teams in Region 4 sequentially, i.e., so that the winner\n"
    "of the first-round game between teams 49  and 50  plays the winner of\n"
    "the first-round game between teams 51 and 52, etc.   Be sure that the\n"
    "winner of Region 4  plays the winner of Region 3  in the semi-finals.\n"
    "Print and read DRIBLOTO.DOC for a more detailed explanation.\n"
    "\n"
    "What is the name of team 49 \n? Team 49\n";

void AddNames(std::vector<std::string>& lines, int first, int last, const std::string& prefix) {
  for (int team = first; team <= last; ++team) lines.push_back(prefix + std::to_string(team));
}

TEST(TeamEntry, FourRegionsWithARedoneRegionThree) {
  std::vector<std::string> input;
  AddNames(input, 1, 4, "Team ");
  // Three lines for two teams: the empty one is accepted for team 5, the quoted one is refused and
  // "Team 6" answers the repeated prompt.
  input.insert(input.end(), {"", "Bob\"s", "Team 6"});  // team 5 empty; a quote is refused
  AddNames(input, 7, 16, "Team ");
  // "yes" is not taken as an answer, so the question comes again and "y" settles it.
  input.insert(input.end(), {"yes", "y"});
  AddNames(input, 17, 32, "Team ");
  input.push_back("y");
  AddNames(input, 33, 48, "Old ");
  input.push_back("n");
  AddNames(input, 33, 48, "Team ");
  input.push_back("y");
  AddNames(input, 49, 64, "Team ");
  // A capital letter confirms as well.
  input.push_back("Y");
  TestRun run(input);

  EXPECT_EQ(RunTeamEntry(run.state, run.io), Step::kLoad);

  std::string master = test_support::MasterBytes(0);
  // The search includes both quotes, so it can't stop at "Team 50"; with them the name is 8
  // characters long.
  master.replace(master.find("\"Team 5\""), 8, "\"\"");
  // The expected file has "Team 33" to "Team 48", so an "Old" name left over from the rejected
  // round would show here.
  EXPECT_EQ(run.fs.Get(kMasterFile), master);
  EXPECT_EQ(run.fs.files().size(), 1u);
  // No answer is left over, so no question was skipped.
  EXPECT_EQ(run.screen.pending_input(), 0u);

  const std::string& shown = run.screen.transcript();
  // One clearing per region, four in all; a fifth would mean that redoing region 3 cleared the
  // screen.
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '\f'), 4);
  EXPECT_EQ(shown.find(kRegion1), 0u);
  // After a refusal only the prompt returns, not the question with the team number.
  EXPECT_THAT(shown,
              HasSubstr("What is the name of team 6 \n? Bob\"s\nRedo from start\n? Team 6\n"));
  // The blank line between teams 4 and 6 is team 5's empty name.
  EXPECT_THAT(shown, HasSubstr("This is the Region 1's first-round lineup:\n"
                               "Team 1\nTeam 2\nTeam 3\nTeam 4\n\nTeam 6\n"));
  // An unclear answer repeats the confirmation alone, without the lineup.
  EXPECT_THAT(shown, HasSubstr("Team 16\nIs this correct (y or n)? yes\n"
                               "Is this correct (y or n)? y\n" +
                               std::string(kRegion2)));
  EXPECT_THAT(shown, HasSubstr("What is the name of team 32 \n? Team 32\n"
                               "This is the Region 2's first-round lineup:\nTeam 17\n"));
  EXPECT_THAT(shown, HasSubstr("Team 32\nIs this correct? (y or n)? y\n" + std::string(kRegion3)));
  // The same screen: the names are asked again right below, the others kept.
  EXPECT_THAT(shown, HasSubstr("Old 48\nIs this correct? (y or n)? n\nDo it again.\n"
                               "What is the name of team 33 \n? Team 33\n"));
  // The rejected lineup began with "Old 33", so only the second round can match this.
  EXPECT_THAT(shown, HasSubstr("This is the Region 3's first-round lineup:\nTeam 33\n"));
  EXPECT_THAT(shown, HasSubstr("Team 48\nIs this correct? (y or n)? y\n" + std::string(kRegion4)));
  // Matching the end of the transcript shows that nothing is printed after the last confirmation.
  EXPECT_THAT(shown, testing::EndsWith("This is the Region 4's first-round lineup:\n"
                                       "Team 49\nTeam 50\nTeam 51\nTeam 52\nTeam 53\nTeam 54\n"
                                       "Team 55\nTeam 56\nTeam 57\nTeam 58\nTeam 59\nTeam 60\n"
                                       "Team 61\nTeam 62\nTeam 63\nTeam 64\n"
                                       "Is this correct? (y or n)? Y\n"));
}

TEST(TeamEntry, NothingIsWrittenBeforeTheFourthRegionIsConfirmed) {
  std::vector<std::string> input = test_support::TeamEntryAnswers();
  // All 64 names are still given, so the input ends exactly at the final confirmation.
  input.pop_back();  // region 4's "y"
  TestRun run(input);
  // An existing empty file makes a premature write visible as changed contents.
  run.fs.Set(kMasterFile, "");
  EXPECT_THROW(RunTeamEntry(run.state, run.io), Failure);
  EXPECT_EQ(run.fs.Get(kMasterFile), "");
  // Nor has any second file been left behind.
  EXPECT_EQ(run.fs.files().size(), 1u);
}

}  // namespace
}  // namespace dribloto
