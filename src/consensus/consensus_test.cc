/*
 * Runs the consensus step against a scripted console and compares the screen transcript and the
 * printed paper with exact text. Each test loads teams for a number of participants, writes picks
 * files where the report needs them, and calls RunConsensus. A form feed in the transcript marks a
 * cleared screen, so the number and place of the clears are checked too. The last test expects the
 * step to throw instead of returning.
 */
#include "consensus/consensus.h"

#include <gtest/gtest.h>

#include "support/pool_builders.h"

namespace dribloto {
namespace {

using test_support::PrintedLines;
using test_support::Team;

// The closing "? " is not part of the prompt text: the console adds it to each question it asks.
const std::string kQuestion =
    "Do you want consensus statistics printed?  (You probably should do this\n"
    "once, after you have entered all the contestants choices.  If you answer\n"
    "yes, be sure your paper is aligned and your printer is on.  You will also\n"
    "have to align your paper when this is done.)(y or n)? ";

// Picks for slots 57 to 63; every other slot holds a team that must never
// be counted, and the name is a team's name too.
void WritePicks(TestRun& run, int k, std::vector<std::string> last_seven) {
  PickList picks;
  picks.fill(Team(1));
  // Slots 57 to 63 map to entries 0 to 6, so the caller must pass at least seven picks.
  for (int slot = 57; slot <= 63; ++slot) picks[slot] = last_seven[slot - 57];
  test_support::WritePicks(run, k, Team(2), picks);
}

TEST(Consensus, WithoutParticipantsNothingIsAsked) {
  TestRun run({"y"});
  test_support::LoadTeams(run, 0);
  EXPECT_EQ(RunConsensus(run.state, run.io), Step::kOutcomes);
  EXPECT_EQ(run.screen.transcript(), "\f");
  // The scripted "y" is still waiting, which proves that no line was read.
  EXPECT_EQ(run.screen.pending_input(), 1u);
  EXPECT_EQ(run.printed, "");
}

TEST(Consensus, AnyOtherAnswerShowsTheWholeQuestionAgain) {
  // "yes" is a valid text but not a yes/no answer, so it leads to a second question; "N" then ends
  // the step without printing.
  TestRun run({"yes", "N"});
  test_support::LoadTeams(run, 1);
  EXPECT_EQ(RunConsensus(run.state, run.io), Step::kOutcomes);
  EXPECT_EQ(run.screen.transcript(), "\f" + kQuestion + "yes\n\f" + kQuestion + "N\n");
  EXPECT_EQ(run.printed, "");
}

TEST(Consensus, ReportLineByLine) {
  TestRun run({"y"});
  test_support::LoadTeams(run, 3);
  // In slot 57 the picks 5, 9 and 5 give team 9 one and team 5 two, so team 9 is printed first.
  WritePicks(run, 1, {Team(5), Team(17), Team(33), Team(49), Team(5), Team(33), Team(5)});
  WritePicks(run, 2, {Team(9), Team(17), Team(40), Team(49), Team(17), Team(49), Team(33)});
  // "Nobody" names no team, so in slot 59 only the picks of teams 33 and 40 count. They tie at 1
  // and come out by team number.
  WritePicks(run, 3, {Team(5), Team(17), "Nobody", Team(64), Team(5), Team(33), Team(5)});
  EXPECT_EQ(RunConsensus(run.state, run.io), Step::kOutcomes);
  const std::string division = "Times Chosen to win Division: ";
  const std::string finals = "Times Chosen to Make Finals: ";
  const std::string winner = "Times Chosen to win Tournament: ";
  const std::vector<std::string> expected = {"Final Four Summary",
                                             "",
                                             "",
                                             "Division 1 Results",
                                             "",
                                             division + " 1  Team: Team 9",
                                             division + " 2  Team: Team 5",
                                             "",
                                             "",
                                             "Division 2 Results",
                                             "",
                                             division + " 3  Team: Team 17",
                                             "",
                                             "",
                                             "Division 3 Results",
                                             "",
                                             division + " 1  Team: Team 33",
                                             division + " 1  Team: Team 40",
                                             "",
                                             "",
                                             "Division 4 Results",
                                             "",
                                             division + " 1  Team: Team 64",
                                             division + " 2  Team: Team 49",
                                             "",
                                             "",
                                             "Semi Finals, Division 1 versus Division 2 Results",
                                             "",
                                             finals + " 1  Team: Team 17",
                                             finals + " 2  Team: Team 5",
                                             "",
                                             "",
                                             "Division 3 versus Division 4 Results",
                                             "",
                                             finals + " 1  Team: Team 49",
                                             finals + " 2  Team: Team 33",
                                             "",
                                             "",
                                             "Final Consensus Results",
                                             "",
                                             winner + " 1  Team: Team 33",
                                             winner + " 2  Team: Team 5"};
  EXPECT_EQ(PrintedLines(run.printed), expected);
  // The second clear comes from the start of the report, after the accepted answer.
  EXPECT_EQ(run.screen.transcript(), "\f" + kQuestion + "y\n\f");
}

TEST(Consensus, TwoTeamsOfOneNameBothCountThePick) {
  TestRun run({"y"});
  test_support::LoadTeams(run, 1);
  // Both teams keep their own number, 17 and 18, so the single pick of "Twins" yields two equal
  // lines.
  run.state.teams[17] = "Twins";
  run.state.teams[18] = "Twins";
  WritePicks(run, 1, {Team(5), "Twins", "Nobody", Team(49), Team(5), Team(49), Team(5)});
  RunConsensus(run.state, run.io);
  std::vector<std::string> lines = PrintedLines(run.printed);
  // The ranges below reach up to entry 16; stopping here keeps the iterators inside the vector if
  // the report is shorter.
  ASSERT_GE(lines.size(), 17u);
  // Entries 0 to 7 are the title with two empty lines, the Division 1 heading with one, its single
  // count line and the two separators.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 8, lines.begin() + 12),
            (std::vector<std::string>{"Division 2 Results", "",
                                      "Times Chosen to win Division:  1  Team: Twins",
                                      "Times Chosen to win Division:  1  Team: Twins"}));
  // A section where nobody's pick names a team ends with the heading's empty line.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 12, lines.begin() + 17),
            (std::vector<std::string>{"", "", "Division 3 Results", "", ""}));
}

TEST(Consensus, AMissingPicksFileEndsTheRun) {
  TestRun run({"y"});
  test_support::LoadTeams(run, 2);
  // Only participant 1 has a file, so reading fails at participant 2, after the first heading has
  // been printed.
  WritePicks(run, 1, std::vector<std::string>(7, Team(5)));
  EXPECT_THROW(RunConsensus(run.state, run.io), Failure);
}

}  // namespace
}  // namespace dribloto
