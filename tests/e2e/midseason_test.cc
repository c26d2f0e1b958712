// The typical run in the middle of the tournament: twelve members, Round 1 on
// file, Round 2 entered, Round 3 not yet, silent scoring, the summary on the
// screen.
#include "harness.h"
#include "reports.h"
#include "support/season_script.h"

namespace dribloto::e2e {

using namespace test_support;
namespace {

constexpr std::array<int, 6> kWeights = {1, 2, 3, 4, 5, 6};

Lines NonEmpty(const Lines& screens) {
  Lines kept;
  for (const std::string& screen : screens) {
    if (!screen.empty()) kept.push_back(screen);
  }
  return kept;
}

TEST(MidSeason, RoundTwoEnteredAndScoredSilently) {
  const Lines teams = TeamNames();
  const Choices outcome = ChoicesFrom([](int s) { return s * 7 % 5 < 2 ? 2 : 1; });
  const Lines actual = Winners(teams, outcome);
  const char* const kNames[] = {"Ann", "Bob", "Cy",  "Dee", "Eve", "Flo",
                                "Gus", "Hal", "Ivy", "Jo",  "Kim", "Lou"};
  std::vector<Participant> pool;
  FileMap files = {{"dribloto.mas", MasterFile(teams, 12)},
                   {"dribloto.dat", ResultsFile(actual, 1)},
                   {"dribloto.wgt", WeightsFile(kWeights)}};
  for (int m = 0; m < 12; ++m) {
    // Lou picks the loser of every game and so scores nothing.
    Choices picks = ChoicesFrom([&](int s) {
      return m == 11 ? 3 - outcome[s] : (s * (m + 2) + m) % 3 == 0 ? 2 : 1;
    });
    pool.push_back({kNames[m], Winners(teams, picks)});
    files[PicksFileName(m + 1)] = PicksFile(pool.back().name, pool.back().picks);
  }

  Lines script = {"", "n", "n"};
  Append(script, RoundAnswers(2, outcome));
  Append(script, {"n", "y", "n", "s"});
  PlainResult run = PlainRun(script, files);

  ASSERT_EQ(run.exit.code, 0) << run.exit << run.transcript;
  Lines expected = {
      "Currently the number of pool participants is: 12 \n"
      "Do you wish to add members to the pool (y or n)? n\n",
      "Do you want consensus statistics printed?  (You probably should do this\n"
      "once, after you have entered all the contestants choices.  If you answer\n"
      "yes, be sure your paper is aligned and your printer is on.  You will also\n"
      "have to align your paper when this is done.)(y or n)? n\n",
      "Do you have Round 2 results (y or n)? y\n"};
  std::string list = "These are the actual winners of Round 2:\n";
  for (int slot = 33; slot <= 48; ++slot) {
    expected.push_back("Division " + std::to_string((slot - 33) / 4 + 1) +
                       " Contests; Round 2\nACTUAL OUTCOME\n\nWho won the following game:\n"
                       "1             " +
                       actual[2 * slot - 65] +
                       "\nversus\n"
                       "2             " +
                       actual[2 * slot - 64] + "\n\n1 or 2? " + std::to_string(outcome[slot]) +
                       "\n");
    list += actual[slot] + "\n";
  }
  expected.push_back(list + "Is this correct (y or n)? y\n");
  expected.push_back("Do you have Round 3 results (y or n)? n\n");
  expected.push_back(
      "The weights to be given each correct pick in each round are:\n"
      "Round 1: 1 \nRound 2: 2 \nRound 3: 3 \nRound 4: 4 \nSemis  : 5 \nFinals : 6 \n\n"
      "Do you want to use these weights (y or n)? y\n");
  expected.push_back(
      "Do you want the individual results printed (if yes, be sure your printer\n"
      "is on and the paper is aligned at the top of the new page)(y or n)? n\n");
  expected.push_back(
      "Do you want the result summary printed on the screen or printer or both:\n"
      "(s or p or b)? s\n");
  std::string summary;
  for (const std::string& line : SummaryLines(pool, actual, 48, kWeights)) summary += line + "\n";
  expected.push_back(summary + "\n\n\nThank you for using DRIBLOTO ...\n\n");

  const Lines screens = NonEmpty(Screens(run.transcript));
  ASSERT_GT(screens.size(), 1u);
  EXPECT_EQ(Lines(screens.begin() + 1, screens.end()), expected);
  EXPECT_EQ(summary.find("Lou"), std::string::npos) << summary;
  // Scoring shows nothing but a cleared screen per member, then the summary
  // question clears once more.
  EXPECT_NE(run.transcript.find("(y or n)? n\n" + std::string(13, '\f') + "Do you want the result"),
            std::string::npos);

  files["dribloto.dat"] = ResultsFile(actual, 2);
  EXPECT_EQ(run.files, files);
  EXPECT_EQ(run.printed, "");
}

}  // namespace
}  // namespace dribloto::e2e
