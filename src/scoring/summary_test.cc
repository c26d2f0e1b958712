/*
 * Checks the summary's ordering alone and then the whole step, through its screen transcript and
 * its print. The step tests put scores straight into the run state, except the last, which reaches
 * the summary through the weights and individual results steps. Helpers turn compact score lists
 * into named members and cut the transcript down to what follows the last clear.
 */
#include "scoring/summary.h"

#include <gtest/gtest.h>

#include "scoring/individual_results.h"
#include "scoring/weights.h"
#include "support/pool_builders.h"

namespace dribloto {
namespace {

using test_support::PrintedLines;

// Participants 1.. with `scores[1..]`; entry 0 stands for no one, so that
// the cases read by participant number.
std::vector<MemberScore> Scored(const std::vector<int32_t>& scores) {
  // There are four names, so a case may hold at most four scores after entry 0.
  const char* const kNames[] = {"Ann", "Bob", "Cy", "Di"};
  std::vector<MemberScore> scored;
  for (size_t k = 1; k < scores.size(); ++k) scored.push_back({kNames[k - 1], scores[k]});
  return scored;
}

void SetScores(TestRun& run, const std::vector<int32_t>& scores) {
  run.state.scores = Scored(scores);
}

// The screen's lines after the question's clears, without the trailing ones.
std::vector<std::string> ScreenLines(const TestRun& run) {
  std::string shown = run.screen.transcript();
  // With no clear in the transcript, rfind gives npos and adding 1 wraps to 0, which keeps the
  // whole text.
  shown = shown.substr(shown.rfind('\f') + 1);
  std::vector<std::string> lines;
  // Only text ended by a newline becomes a line; an unfinished tail is dropped.
  for (size_t start = 0, end; (end = shown.find('\n', start)) != std::string::npos;
       start = end + 1) {
    lines.push_back(shown.substr(start, end - start));
  }
  return lines;
}

TEST(SummaryOrder, LowestFirstEqualScoresInParticipantOrder) {
  struct Case {
    std::vector<int32_t> scores;
    std::vector<int> order;
  };
  // In the second case participants 1 and 2 have 0 and -4 and drop out, leaving 4 with one point
  // before 3 with seven.
  const Case cases[] = {
      {{0, 5, 3, 5}, {2, 1, 3}},
      {{0, 0, -4, 7, 1}, {4, 3}},
      {{0, 2000000, 70000, 2000000}, {2, 1, 3}},
      {{0}, {}},
  };
  for (const Case& c : cases) {
    std::vector<int> numbers = SummaryOrder(Scored(c.scores));
    for (int& k : numbers) ++k;
    EXPECT_EQ(numbers, c.order) << c.scores.size();
  }
}

TEST(ResultSummary, TheChoiceDecidesWhereTheLinesGo) {
  const std::vector<std::string> lines = {"DRIBLOTO Score:  3 -- Player name: Bob",
                                          "DRIBLOTO Score:  5 -- Player name: Ann",
                                          "DRIBLOTO Score:  5 -- Player name: Cy"};
  std::vector<std::string> printed = {"DRIBLOTO Results", ""};
  printed.insert(printed.end(), lines.begin(), lines.end());
  struct Case {
    const char* answer;
    bool screen;
    bool printer;
  };
  const Case cases[] = {{"s", true, false}, {"S", true, false}, {"p", false, true},
                        {"P", false, true}, {"b", true, true},  {"B", true, true}};
  for (const Case& c : cases) {
    TestRun run({c.answer});
    // Di's 0 is listed nowhere, and Ann stays ahead of Cy at an equal 5.
    SetScores(run, {0, 5, 3, 5, 0});
    EXPECT_EQ(RunResultSummary(run.state, run.io), Step::kClosing);
    EXPECT_EQ(ScreenLines(run), c.screen ? lines : std::vector<std::string>{}) << c.answer;
    EXPECT_EQ(PrintedLines(run.printed), c.printer ? printed : std::vector<std::string>{})
        << c.answer;
  }
}

TEST(ResultSummary, AnyOtherAnswerAsksAgainOnAClearedScreen) {
  // A word beginning with s is refused just like an empty answer: the single letter is required.
  TestRun run({"screen", "", "s"});
  SetScores(run, {0, 12});
  RunResultSummary(run.state, run.io);
  const std::string question =
      "Do you want the result summary printed on the screen or printer or both:\n(s or p or b)? ";
  EXPECT_EQ(run.screen.transcript(), "\f" + question + "screen\n\f" + question + "\n\f" + question +
                                         "s\n\fDRIBLOTO Score:  12 -- Player name: Ann\n");
}

TEST(ResultSummary, ScoresBeyondSixteenBitsAreListedWhole) {
  TestRun run({"s"});
  // Held in 16 signed bits, 40000 would turn into -25536 and fall below the limit of 1.
  SetScores(run, {0, 2064321, 40000});
  RunResultSummary(run.state, run.io);
  EXPECT_EQ(ScreenLines(run),
            (std::vector<std::string>{"DRIBLOTO Score:  40000 -- Player name: Bob",
                                      "DRIBLOTO Score:  2064321 -- Player name: Ann"}));
}

TEST(ResultSummary, TheClosingScreenFollowsBelowTheSummary) {
  TestRun run({"s"});
  SetScores(run, {0, 4, 9});
  ASSERT_EQ(RunResultSummary(run.state, run.io), Step::kClosing);
  // ScreenLines starts after the last clear, so the score lines are found only if the closing step
  // leaves the screen uncleared.
  test_support::RunUntil(run, Step::kEnd, Step::kClosing);
  EXPECT_EQ(ScreenLines(run),
            (std::vector<std::string>{"DRIBLOTO Score:  4 -- Player name: Ann",
                                      "DRIBLOTO Score:  9 -- Player name: Bob", "", "", "",
                                      "Thank you for using DRIBLOTO ...", ""}));
}

TEST(ResultSummary, AllWeightsZeroListsNobody) {
  // The answers go in step order: y keeps the weights, n declines the sheets, s picks the screen.
  TestRun run({"y", "n", "s"});
  test_support::LoadTeams(run, 1);
  run.fs.Set(kWeightsFile, "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
  run.fs.Set(kResultsFile, test_support::ResultLines(test_support::Favourites(), 63));
  test_support::WritePicks(run, 1, "Ann", test_support::Favourites());
  RunRoundWeights(run.state, run.io);
  RunIndividualResults(run.state, run.io);
  RunResultSummary(run.state, run.io);
  ASSERT_EQ(run.state.scores.size(), 1u);
  // All 63 picks are right, yet the sum is 0: the member is scored but not listed.
  EXPECT_EQ(run.state.scores[0].score, 0);
  EXPECT_EQ(ScreenLines(run), std::vector<std::string>{});
}

}  // namespace
}  // namespace dribloto
