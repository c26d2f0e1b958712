/*
 * Runs the entry of actual winners with scripted answers and checks the returned step, the screen
 * transcript and the text of the results file. Each test loads the teams, puts a results file of a
 * chosen length in place and then calls RunOutcomeEntry. A form feed in a transcript is a screen
 * clear, so the expected texts also pin how often the screen is cleared. A script has to answer
 * the last question too, as input that runs out throws Failure.
 */
#include "outcomes/outcome_entry.h"

#include <gtest/gtest.h>

#include "bracket/bracket.h"
#include "support/pool_builders.h"

namespace dribloto {
namespace {

using test_support::Occurrences;
using test_support::ResultLines;

// Results "W1" .. "Wn": a file whose lines can be told apart.
std::vector<std::string> NumberedWinners() {
  // One element more than kMostResults, so that index and slot agree and index 0 stays empty.
  std::vector<std::string> winners(kMostResults + 1);
  for (int slot = 1; slot <= kMostResults; ++slot) winners[slot] = "W" + std::to_string(slot);
  return winners;
}

std::vector<std::string> Repeat(const std::string& answer, int times) {
  return std::vector<std::string>(times, answer);
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The line count picks the first question: 48 lines hold rounds 1 and 2 whole, so Round 3 is
// asked; 40 hold only Round 1 whole, so Round 2 is asked. From 63 on nothing is left to ask. The
// "yes" at 48 does not count as an answer and brings the same question back.
TEST(OutcomeEntry, ResumesAfterTheWholeRoundsTheFileHolds) {
  struct Case {
    int lines;
    std::vector<std::string> answers;
    std::string transcript;
    Step step;
  };
  const Case cases[] = {
      // The phase clears the screen, and clears it again for the Round 1 question.
      {0, {"n"}, "\f\fDo you have Round 1 results (y or n)? n\n", Step::kClosing},
      {32, {"N"}, "\fDo you have Round 2 results (y or n)? N\n", Step::kWeights},
      {48,
       {"yes", "n"},
       "\fDo you have Round 3 results (y or n)? yes\nDo you have Round 3 results (y or n)? n\n",
       Step::kWeights},
      {56, {"n"}, "\fDo you have Round 4 results (y or n)? n\n", Step::kWeights},
      {60, {"n"}, "\fDo you have the Semi Final results (y or n)? n\n", Step::kWeights},
      {62, {"n"}, "\fDo you have the Final results (y or n)? n\n", Step::kWeights},
      {63, {}, "\f", Step::kWeights},
      // Counts that are no round boundary resume after the last whole round.
      {10, {"n"}, "\f\fDo you have Round 1 results (y or n)? n\n", Step::kClosing},
      {40, {"n"}, "\fDo you have Round 2 results (y or n)? n\n", Step::kWeights},
      {120, {}, "\f", Step::kWeights},
  };
  for (const Case& c : cases) {
    TestRun run(c.answers);
    test_support::LoadTeams(run);
    // NumberedWinners ends at slot 100, so a longer file is built from two pieces: 120 lines are
    // W1 to W100 and then W1 to W20, the last 20 lying past what ReadResultsFile takes in.
    const std::string results =
        ResultLines(NumberedWinners(), std::min(c.lines, 100)) +
        (c.lines > 100 ? ResultLines(NumberedWinners(), c.lines - 100) : "");
    run.fs.Set(kResultsFile, results);
    EXPECT_EQ(RunOutcomeEntry(run.state, run.io), c.step) << c.lines;
    EXPECT_EQ(run.screen.transcript(), c.transcript) << c.lines;
    EXPECT_EQ(run.screen.pending_input(), 0u) << c.lines;
    // A declined question returns before StoreRound, so the stray lines of the 10 and 40 cases are
    // still in the file.
    EXPECT_EQ(run.fs.Get(kResultsFile), results) << c.lines;
  }
}

TEST(OutcomeEntry, DecliningRoundOneShowsOnlyTheClosingScreen) {
  TestRun run({"n"});
  test_support::LoadTeams(run);
  run.fs.Set(kResultsFile, "");
  Step next = RunOutcomeEntry(run.state, run.io);
  ASSERT_EQ(next, Step::kClosing);
  test_support::RunUntil(run, Step::kEnd, Step::kClosing);
  EXPECT_EQ(
      run.screen.transcript(),
      "\f\fDo you have Round 1 results (y or n)? n\n\n\n\nThank you for using DRIBLOTO ...\n\n");
  EXPECT_EQ(run.fs.Get(kResultsFile), "");
  EXPECT_EQ(run.printed, "");
}

// The script says yes to Round 1, confirms sixteen games for part 1, refuses sixteen for part 2,
// answers those anew and confirms them, then says no to Round 2. That makes 16 + 16 + 16 = 48 game
// screens.
TEST(OutcomeEntry, RoundOneIsStoredOnlyWhenBothHalvesAreConfirmed) {
  // Second half refused once: only slots 17 to 32 are asked again.
  TestRun run(
      Join({{"y"}, Repeat("1", 16), {"y"}, Repeat("2", 16), {"n"}, Repeat("1", 16), {"y", "n"}}));
  test_support::LoadTeams(run);
  run.fs.Set(kResultsFile, "");
  EXPECT_EQ(RunOutcomeEntry(run.state, run.io), Step::kWeights);
  EXPECT_EQ(run.fs.Get(kResultsFile), ResultLines(test_support::Favourites(), 32));
  const std::string& shown = run.screen.transcript();
  // Divisions 1 and 2 make up part 1 and are shown once, eight games each; divisions 3 and 4
  // belong to the refused part and are shown twice, 2 x 8 = 16.
  EXPECT_EQ(Occurrences(shown, "Division 1 Contests; Round 1\nACTUAL OUTCOME\n"), 8u);
  EXPECT_EQ(Occurrences(shown, "Division 2 Contests; Round 1\nACTUAL OUTCOME\n"), 8u);
  EXPECT_EQ(Occurrences(shown, "Division 3 Contests; Round 1\nACTUAL OUTCOME\n"), 16u);
  EXPECT_EQ(Occurrences(shown, "Division 4 Contests; Round 1\nACTUAL OUTCOME\n"), 16u);
  EXPECT_EQ(Occurrences(shown, "\x1b[4HWho won the following game:\n"), 48u);
  EXPECT_NE(shown.find("\fThese are the actual winners in part 1 of Round 1:\nTeam 1\nTeam 3\n"),
            std::string::npos);
  // This list is from the refused pass, where "2" chose the even teams; the second pass overwrote
  // those winners before anything was stored.
  EXPECT_NE(shown.find("\fThese are the actual winners in part 2 of Round 1:\nTeam 34\nTeam 36\n"),
            std::string::npos);
  EXPECT_NE(shown.find("Is this correct (y or n)? y\n\fDo you have Round 2 results (y or n)? n\n"),
            std::string::npos);
}

TEST(OutcomeEntry, EveryConfirmationListComesAfterTwoClears) {
  // The last game clears the screen, and the list clears it once more.
  struct Case {
    int round;
    std::vector<const char*> headings;
  };
  const Case cases[] = {
      {1,
       {"These are the actual winners in part 1 of Round 1:",
        "These are the actual winners in part 2 of Round 1:"}},
      {2, {"These are the actual winners of Round 2:"}},
      {3, {"These are the actual winners of Round 3:"}},
      {4, {"These are the actual winners of Round 4:"}},
      {5, {"These are the actual winners of the Semi-Final Round:"}},
      {6, {"This team won the tournament:"}},
  };
  for (const Case& c : cases) {
    const int lines = c.round == 1 ? 0 : bracket::Boundary(c.round - 1);
    // Games per entry part: (32 - 0) / 2 = 16 for Round 1, (48 - 32) / 1 = 16 for Round 2, (63 -
    // 62) / 1 = 1 for the final.
    const int games = (bracket::Boundary(c.round) - lines) / static_cast<int>(c.headings.size());
    std::vector<std::string> answers{"y"};
    for (size_t part = 0; part < c.headings.size(); ++part) {
      answers = Join({answers, Repeat("1", games), {"y"}});
    }
    // A round before the last is followed by the next round's question, which needs a "no" to end
    // the run.
    if (c.round < bracket::kRounds) answers.push_back("n");
    TestRun run(answers);
    test_support::LoadTeams(run);
    run.fs.Set(kResultsFile, ResultLines(NumberedWinners(), lines));
    EXPECT_EQ(RunOutcomeEntry(run.state, run.io), Step::kWeights) << c.round;
    const std::string& shown = run.screen.transcript();
    for (const char* heading : c.headings) {
      // The first clear is AskGame's after the answer, the second EnterPart's under kClearedAgain.
      EXPECT_EQ(Occurrences(shown, std::string("1 or 2? 1\n\f\f") + heading + "\n"), 1u) << heading;
    }
    EXPECT_EQ(Occurrences(shown, "\f\f\f"), 0u) << c.round;
  }
}

// Input ends in the sixth game of part 2. The confirmed part 1 is not stored either, because
// winners stay in memory until both parts are through and StoreRound is called.
TEST(OutcomeEntry, AnInterruptedRoundOneLeavesTheFileAsItWas) {
  TestRun run(Join({{"y"}, Repeat("1", 16), {"y"}, Repeat("1", 5)}));
  test_support::LoadTeams(run);
  run.fs.Set(kResultsFile, "");
  EXPECT_THROW(RunOutcomeEntry(run.state, run.io), Failure);
  EXPECT_EQ(run.fs.Get(kResultsFile), "");
}

TEST(OutcomeEntry, ALaterRoundIsAddedBehindTheWholeRoundsOnly) {
  // 40 lines: the eight after the first 32 make no round and are dropped.
  for (int lines : {32, 40}) {
    TestRun run(Join({{"y"}, Repeat("2", 16), {"y", "n"}}));
    test_support::LoadTeams(run);
    run.fs.Set(kResultsFile, ResultLines(NumberedWinners(), lines));
    EXPECT_EQ(RunOutcomeEntry(run.state, run.io), Step::kWeights);
    std::vector<std::string> expected = NumberedWinners();
    // Choosing "2" takes the second contender: slot 33 gets W2 (2 x 33 - 64), slot 48 gets W32.
    for (int slot = 33; slot <= 48; ++slot) expected[slot] = "W" + std::to_string(2 * slot - 64);
    EXPECT_EQ(run.fs.Get(kResultsFile), ResultLines(expected, 48)) << lines;
    // Slot 33 is played between the winners read from lines 1 and 2.
    EXPECT_NE(run.screen.transcript().find("Division 1 Contests; Round 2\nACTUAL OUTCOME\n\x1b[4H"
                                           "Who won the following game:\n1             W1\nversus\n"
                                           "2             W2\n"),
              std::string::npos)
        << lines;
    EXPECT_NE(run.screen.transcript().find("\fThese are the actual winners of Round 2:\nW2\nW4\n"),
              std::string::npos);
  }
}

// W61 is chosen and refused, then W62 chosen and confirmed, so the question appears twice and only
// the second choice reaches the file.
TEST(OutcomeEntry, TheFinalIsAskedAgainOnNoAndThenEndsThePhase) {
  TestRun run({"y", "1", "n", "2", "y"});
  test_support::LoadTeams(run);
  run.fs.Set(kResultsFile, ResultLines(NumberedWinners(), 62));
  EXPECT_EQ(RunOutcomeEntry(run.state, run.io), Step::kWeights);
  std::vector<std::string> expected = NumberedWinners();
  expected[63] = "W62";
  EXPECT_EQ(run.fs.Get(kResultsFile), ResultLines(expected, 63));
  const std::string& shown = run.screen.transcript();
  EXPECT_EQ(Occurrences(shown,
                        "FINALS\nACTUAL OUTCOME\n\x1b[4HWho won the tournament:\n1      "
                        "       W61\nversus\n2             W62\n"),
            2u);
  EXPECT_NE(shown.find("\fThis team won the tournament:\nW62\nIs this correct (y or n)? y\n"),
            std::string::npos);
  EXPECT_EQ(shown.substr(shown.size() - 2), "y\n");  // no further question
}

}  // namespace
}  // namespace dribloto
