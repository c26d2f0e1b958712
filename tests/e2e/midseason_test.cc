// The typical run in the middle of the tournament: twelve members, Round 1 on
// file, Round 2 entered, Round 3 not yet, silent scoring, the summary on the
// screen. And a results file cut inside a round, as the manual describes it.
#include <fstream>
#include <sstream>

#include "harness.h"
#include "reports.h"
#include "season_script.h"

namespace dribloto::e2e {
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

// The manual's words on a results file cut inside a round, against what the
// program does with one: 40 lines, Round 1 and half of Round 2.
TEST(MidSeason, AResultsFileEndingInsideARoundIsScoredWholeAndMendedByTheNextRound) {
  std::ifstream in(std::string(DRIBLOTO_SOURCE_DIR) + "/DRIBLOTO.DOC", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string manual;
  for (char c : bytes.str()) {
    if (c == '\r' || c == '\n') c = ' ';
    if (c != ' ' || manual.empty() || manual.back() != ' ') manual += c;
  }
  EXPECT_NE(manual.find("scoring counts every line on file"), std::string::npos);
  EXPECT_NE(manual.find("when that round is saved the stray lines are dropped"), std::string::npos);

  const Lines teams = TeamNames();
  const Lines actual = Winners(teams, ChoicesFrom([](int) { return 1; }));
  std::string results = ResultsFile(actual, 1);
  for (int slot = 33; slot <= 40; ++slot) results += Quoted(actual[slot]);
  PlainSession pool({{"dribloto.mas", MasterFile(teams, 1)},
                     {"dribloto.dat", results},
                     {"dribloto.wgt", WeightsFile({1, 1, 1, 1, 1, 1})},
                     {PicksFileName(1), PicksFile("Ann", actual)}});

  // Ann picked every winner: the eight games of Round 2 on file count too.
  PlainResult scored = pool.Run({"", "n", "n", "n", "y", "n", "s"});
  ASSERT_EQ(scored.exit.code, 0) << scored.exit << scored.transcript;
  EXPECT_NE(scored.transcript.find("Do you have Round 2 results (y or n)? n\n"), std::string::npos);
  EXPECT_NE(scored.transcript.find("DRIBLOTO Score:  40 -- Player name: Ann\n"), std::string::npos)
      << scored.transcript;
  EXPECT_EQ(scored.files.at("dribloto.dat"), results);

  // Round 2 entered in full, every game the other way: its 16 lines replace the 8.
  const Choices seconds = ChoicesFrom([](int) { return 2; });
  Lines script = {"", "n", "n"};
  Append(script, RoundAnswers(2, seconds));
  Append(script, {"n", "y", "n", "s"});
  PlainResult mended = pool.Run(script);
  ASSERT_EQ(mended.exit.code, 0) << mended.exit << mended.transcript;
  Lines expected = actual;
  for (int slot = 33; slot <= 48; ++slot) expected[slot] = expected[2 * slot - 64];
  EXPECT_EQ(mended.files.at("dribloto.dat"), ResultsFile(expected, 2));
}

}  // namespace
}  // namespace dribloto::e2e
