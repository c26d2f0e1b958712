/*
 * Drives the round weights step with scripted answers and checks the transcript, the state and the
 * stored file. The tests cover keeping the weights, changing them, answers that are neither yes
 * nor no, and files that are absent or too short. A normal run needs both files set beforehand, as
 * the step opens them before it shows anything.
 */
#include "scoring/weights.h"

#include <gtest/gtest.h>

#include "support/pool_builders.h"

namespace dribloto {
namespace {

std::string WeightLines(std::initializer_list<int> weights) {
  ValueWriter writer;
  for (int weight : weights) writer.Integer(weight);
  return writer.contents();
}

void SetFiles(TestRun& run, const std::string& weights) {
  run.fs.Set(kWeightsFile, weights);
  // Empty contents are enough, because the step only opens the results file and reads no value
  // from it.
  run.fs.Set(kResultsFile, "");
}

TEST(RoundWeights, KeptWeightsAreShownAndTheFileIsLeftAlone) {
  // A seventh line is never read, and an unchanged file is never rewritten.
  const std::string file = WeightLines({-2, 1, 1, 1, 1, 7, 99});
  TestRun run({"Y"});
  SetFiles(run, file);
  EXPECT_EQ(RunRoundWeights(run.state, run.io), Step::kIndividualResults);
  EXPECT_EQ(run.screen.transcript(),
            "\fThe weights to be given each correct pick in each round are:\n"
            "Round 1:-2 \nRound 2: 1 \nRound 3: 1 \nRound 4: 1 \nSemis  : 1 \nFinals : 7 \n\n"
            "Do you want to use these weights (y or n)? Y\n");
  EXPECT_EQ(run.fs.Get(kWeightsFile), file);
}

TEST(RoundWeights, ChangedWeightsAreSavedAndShownAgain) {
  // First n, then one number per round, then y to accept the weights when they are shown again.
  TestRun run({"n", "1", "2", "3", "4", "5", "6", "y"});
  SetFiles(run, WeightLines({1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(RunRoundWeights(run.state, run.io), Step::kIndividualResults);
  EXPECT_EQ(run.fs.Get(kWeightsFile), "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");
  EXPECT_EQ(run.state.weights, (RoundWeights{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_NE(run.screen.transcript().find(
                "(y or n)? n\n\fWhat weight do you want to give a correct pick in round 1? 1\n"
                "Round 2? 2\nRound 3? 3\nRound 4? 4\nSemi Finals? 5\nFinals? 6\n"
                "\fThe weights to be given each correct pick in each round are:\nRound 1: 1 \n"),
            std::string::npos);
  // Rows count from 1: the heading takes row 1 and the six weights rows 2 to 7.
  EXPECT_EQ(run.screen.Row(7), "Finals : 6");
}

TEST(RoundWeights, AnyOtherAnswerRedrawsTheWeights) {
  TestRun run({"yes", "", "y"});
  SetFiles(run, WeightLines({1, 1, 1, 1, 1, 1}));
  RunRoundWeights(run.state, run.io);
  const std::string& shown = run.screen.transcript();
  // Two refused answers give three drawings, and the equal count of clears shows that nothing else
  // cleared the screen.
  EXPECT_EQ(test_support::Occurrences(shown, "\fThe weights to be given"), 3u);
  EXPECT_EQ(test_support::Occurrences(shown, "\f"), 3u);
  EXPECT_EQ(run.screen.Row(9), "Do you want to use these weights (y or n)? y");
}

TEST(RoundWeights, MissingOrShortFilesEndTheRunBeforeAnythingIsShown) {
  struct Case {
    const char* weights;  // nullptr: no file
    bool results;
    const char* message;
  };
  // Five lines fail at the sixth read; in the third case the weights load and only the results
  // file is absent.
  const Case cases[] = {{nullptr, true, "File not found"},
                        {"1\r\n1\r\n1\r\n1\r\n1\r\n", true, "Input past end of file"},
                        {"1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n", false, "File not found"}};
  for (const Case& c : cases) {
    TestRun run({"y"});
    if (c.weights != nullptr) run.fs.Set(kWeightsFile, c.weights);
    if (c.results) run.fs.Set(kResultsFile, "");
    try {
      RunRoundWeights(run.state, run.io);
      // Reached only if nothing was thrown.
      ADD_FAILURE() << c.message;
    } catch (const Failure& failure) {
      EXPECT_STREQ(failure.what(), c.message);
    }
    EXPECT_EQ(run.screen.transcript(), "");
  }
}

}  // namespace
}  // namespace dribloto
