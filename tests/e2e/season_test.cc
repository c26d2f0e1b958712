// Whole seasons in plain mode, run after run in one folder the way an
// organiser keeps a pool, checked screen by screen and file by file.
#include "harness.h"
#include "reports.h"
#include "support/season_script.h"

namespace dribloto::e2e {

using namespace test_support;
namespace {

using Weights = std::array<int, 6>;
// These ones are what the weights file is expected to hold before a script has typed any weights.
constexpr Weights kFlat = {1, 1, 1, 1, 1, 1};
// Unequal weights let a score show when a round is counted with another round's weight, which the
// flat set would hide.
constexpr Weights kDoubling = {1, 2, 4, 8, 16, 32};

// The lines of `transcript` that start with `prefix`, in order.
Lines LinesStartingWith(const std::string& transcript, const std::string& prefix) {
  // Lines end at LF here. A last piece without one still counts, so a closing prompt can be found
  // too.
  Lines found;
  size_t start = 0;
  while (start < transcript.size()) {
    size_t end = transcript.find('\n', start);
    if (end == std::string::npos) end = transcript.size();
    std::string line = transcript.substr(start, end - start);
    // Clearing the screen puts form feeds before the text with no line end between, so they are
    // dropped or the prefix would not match at position 0. A line of form feeds alone becomes
    // empty.
    if (!line.empty() && line[0] == '\f') line.erase(0, line.find_first_not_of('\f'));
    if (line.rfind(prefix, 0) == 0) found.push_back(line);
    start = end + 1;
  }
  return found;
}

// Screen text ends its lines with LF alone, unlike Printed, which adds CR LF for the printer.
std::string Joined(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Holds one fixed season and derives from it both what the scripts type and what the files, sheets
// and summaries must then be. The data is const, so expected values stay the same from run to run.
class SeasonTest : public testing::Test {
 protected:
  const Lines teams = TeamNames();
  // The three patterns differ so that the members' picks do too: Ann takes choice 1 throughout,
  // Bob takes 2 in odd slots and 1 in even ones, and Cy Young follows no simple alternation (slot
  // 1 gives 5, so 2; slot 3 gives 15 % 7 = 1, so 1).
  const std::vector<Entrant> members = {
      {"Ann", ChoicesFrom([](int) { return 1; })},
      {"Bob", ChoicesFrom([](int s) { return s % 2 + 1; })},
      {"Cy Young", ChoicesFrom([](int s) { return s * 5 % 7 < 3 ? 1 : 2; })}};
  // Choice 2 falls in every fourth slot (4, 8, 12) and choice 1 elsewhere. Ann therefore agrees in
  // three slots of four, Bob only in slots 2, 6, 10 and so on.
  const Choices outcome = ChoicesFrom([](int s) { return s * 3 % 4 == 0 ? 2 : 1; });
  // Must stay declared after teams and outcome: members are initialised in declaration order, and
  // this one reads both.
  const Lines actual = Winners(teams, outcome);

  // The first `count` members in joining order, their choices turned into team names; `count` must
  // not exceed the size of members.
  std::vector<Participant> Pool(size_t count) const {
    std::vector<Participant> pool;
    for (size_t i = 0; i < count; ++i) {
      pool.push_back({members[i].name, Winners(teams, members[i].picks)});
    }
    return pool;
  }

  // Every data file once `count` members are in and `rounds` are on file.
  FileMap DataFiles(size_t count, int rounds, const Weights& weights) const {
    FileMap files = {{"dribloto.mas", MasterFile(teams, static_cast<int>(count))},
                     {"dribloto.dat", ResultsFile(actual, rounds)},
                     {"dribloto.wgt", WeightsFile(weights)}};
    for (const Participant& who : Pool(count)) {
      // The map's size supplies the member number: three fixed files are in it at first, so 3 - 2
      // = 1, then 4 - 2 = 2. Another fixed file above would shift the numbers.
      files[PicksFileName(static_cast<int>(files.size()) - 2)] = PicksFile(who.name, who.picks);
    }
    return files;
  }

  // Takes the number of results, such as 32 or 56, where Summary takes the number of rounds.
  std::string Sheets(int result_count, const Weights& weights) const {
    std::string bytes;
    for (const Participant& who : Pool(members.size())) {
      Lines sheet = Sheet(who, actual, result_count, weights);
      // Sheets must fill whole 66-line pages. After Round 1 that is 5 heading lines, 32 picks, 24
      // blanks, the score and 4 blanks. From Round 3 on there is a second page. EXPECT is used
      // because ASSERT cannot stand in a function that returns a value.
      EXPECT_EQ(sheet.size(), result_count <= 48 ? 66u : 132u) << who.name;
      bytes += Printed(sheet);
    }
    return bytes;
  }

  Lines Summary(int rounds, const Weights& weights) const {
    return SummaryLines(Pool(members.size()), actual, kRoundEnd[rounds], weights);
  }
};

// The pool's start: the files after team entry and two members, with the run
// declining the consensus report and Round 1.
TEST_F(SeasonTest, TeamsAndTwoMembersFromAnEmptyFolder) {
  Lines script = {"", "y"};
  Append(script, TeamEntryAnswers(teams));
  Append(script, AddMembersAnswers(0, {members[0], members[1]}));
  // No more members, no consensus report, no Round 1 results.
  Append(script, {"n", "n", "n"});
  PlainResult run = PlainRun(script);

  EXPECT_EQ(run.exit.code, 0) << run.exit << run.transcript;
  FileMap expected = DataFiles(2, 0, kFlat);
  // Comparing whole maps also catches a file too many or too few.
  EXPECT_EQ(run.files, expected);
  EXPECT_EQ(LinesStartingWith(run.transcript, "Currently the number of pool participants is:"),
            (Lines{"Currently the number of pool participants is: 0 ",
                   "Currently the number of pool participants is: 0 ",
                   "Currently the number of pool participants is: 2 "}));
  // The consensus screen, then outcome entry's cleared screen, then the
  // Round 1 question's own.
  const Lines screens = Screens(run.transcript);
  // With fewer than three screens the unsigned subtractions below would wrap round and index far
  // outside the vector.
  ASSERT_GE(screens.size(), 3u);
  EXPECT_EQ(screens[screens.size() - 2], "");
  EXPECT_EQ(screens[screens.size() - 3],
            "Do you want consensus statistics printed?  (You probably should do this\n"
            "once, after you have entered all the contestants choices.  If you answer\n"
            "yes, be sure your paper is aligned and your printer is on.  You will also\n"
            "have to align your paper when this is done.)(y or n)? n\n");
  EXPECT_EQ(screens.back(),
            "Do you have Round 1 results (y or n)? n\n\n\n\nThank you for using DRIBLOTO ...\n\n");
  EXPECT_EQ(run.printed, "");
}

// A first season from an empty folder, then the later rounds one or two at a
// time until the Final, changing the weights once.
TEST_F(SeasonTest, FirstSeasonThenTheRoundsToTheFinal) {
  // One session serves all four runs, so each starts from the files the run before it left, and
  // the blocks cannot be reordered or run alone.
  PlainSession pool;
  // Differs from outcome in three slots of four, so results kept from the refused entry would show
  // in the results file.
  const Choices wrong = ChoicesFrom([](int) { return 2; });
  {
    SCOPED_TRACE("run 1: set-up, teams, three members in two passes, Round 1");
    Lines script = {"", "y"};
    // Region 2 typed wrongly first and refused.
    Append(script, TeamEntryAnswers(teams));
    Lines misspelt(teams.begin() + 16, teams.begin() + 32);
    for (std::string& name : misspelt) name += "x";
    misspelt.push_back("n");
    // Skips the two opening answers, then Region 1's 16 names and its confirmation. The 16 wrong
    // names and their "n" thus come just before the right answers for Region 2.
    script.insert(script.begin() + 2 + 17, misspelt.begin(), misspelt.end());
    Append(script, AddMembersAnswers(0, {members[0], members[1]}));
    Append(script, AddMembersAnswers(2, {members[2]}));
    Append(script, {"n", "y", "y"});  // no more members; consensus; Round 1
    Append(script, GameAnswers(kEntryParts[0], wrong));
    script.push_back("n");  // the first half is entered again
    Append(script, PartAnswers(kEntryParts[0], outcome));
    Append(script, PartAnswers(kEntryParts[1], outcome));
    Append(script, {"n", "y", "y", "b"});  // not Round 2; weights; sheets; both
    PlainResult run = pool.Run(script);

    // A failed run ends the whole test, since the later runs build on its files.
    ASSERT_EQ(run.exit.code, 0) << run.exit << run.transcript;
    const Lines screens = Screens(run.transcript);
    // 37 is the length of the expected text with its two line ends; what follows on that screen is
    // left unchecked.
    EXPECT_EQ(screens[2].substr(0, 37), "The data files don't seem to exist.\n\n");
    EXPECT_NE(run.transcript.find("South Red Wingsx\nIs this correct? (y or n)? n\nDo it again.\n"
                                  "What is the name of team 17 \n? South Bears\n"),
              std::string::npos);
    // One count comes first, then two for each pass of adding, the old number and the new: 0 and
    // 2, then 2 and 3.
    EXPECT_EQ(LinesStartingWith(run.transcript, "Currently the number of pool participants is:"),
              (Lines{"Currently the number of pool participants is: 0 ",
                     "Currently the number of pool participants is: 0 ",
                     "Currently the number of pool participants is: 2 ",
                     "Currently the number of pool participants is: 2 ",
                     "Currently the number of pool participants is: 3 "}));
    EXPECT_EQ(run.files, DataFiles(3, 1, kFlat));
    const Lines summary = Summary(1, kFlat);
    Lines printed_summary = {"DRIBLOTO Results", ""};
    Append(printed_summary, summary);
    // One joined string checks the order as well: consensus report, sheets, then summary.
    EXPECT_EQ(run.printed, Printed(ConsensusReport(teams, Pool(3))) + Sheets(32, kFlat) +
                               Printed(printed_summary));
    EXPECT_EQ(screens.back(), Joined(summary) + "\n\n\nThank you for using DRIBLOTO ...\n\n");
  }
  {
    SCOPED_TRACE("run 2: Rounds 2 and 3, new weights");
    Lines script = {"", "n", "n"};
    Append(script, RoundAnswers(2, outcome));
    Append(script, RoundAnswers(3, outcome));
    // Not Round 4; the present weights refused, six new ones typed and accepted; sheets wanted;
    // summary on the screen only.
    Append(script, {"n", "n", "1", "2", "4", "8", "16", "32", "y", "y", "s"});
    PlainResult run = pool.Run(script);

    ASSERT_EQ(run.exit.code, 0) << run.exit << run.transcript;
    EXPECT_EQ(run.files, DataFiles(3, 3, kDoubling));
    EXPECT_EQ(run.printed, Sheets(56, kDoubling));
    EXPECT_EQ(Screens(run.transcript).back(),
              Joined(Summary(3, kDoubling)) + "\n\n\nThank you for using DRIBLOTO ...\n\n");
  }
  {
    SCOPED_TRACE("run 3: Round 4, silent scoring, summary on the printer");
    Lines script = {"", "n", "n"};
    Append(script, RoundAnswers(4, outcome));
    Append(script, {"n", "y", "n", "p"});
    PlainResult run = pool.Run(script);

    ASSERT_EQ(run.exit.code, 0) << run.exit << run.transcript;
    // This run types no weights, so the listing shows that those of run 2 were read back from the
    // folder.
    EXPECT_NE(run.transcript.find("Round 1: 1 \nRound 2: 2 \nRound 3: 4 \nRound 4: 8 \n"
                                  "Semis  : 16 \nFinals : 32 \n\n"),
              std::string::npos);
    EXPECT_EQ(run.files, DataFiles(3, 4, kDoubling));
    Lines printed = {"DRIBLOTO Results", ""};
    Append(printed, Summary(4, kDoubling));
    EXPECT_EQ(run.printed, Printed(printed));
    // With the summary sent to the printer alone, the last screen holds no score lines.
    EXPECT_EQ(Screens(run.transcript).back(), "\n\n\nThank you for using DRIBLOTO ...\n\n");
  }
  {
    SCOPED_TRACE("run 4: the Semi Finals and the Final");
    Lines script = {"", "n", "n"};
    Append(script, RoundAnswers(5, outcome));
    Append(script, RoundAnswers(6, outcome));
    // No answer declines a further round here, as the Final is the last: weights kept, sheets
    // wanted, summary to both.
    Append(script, {"y", "y", "b"});
    PlainResult run = pool.Run(script);

    ASSERT_EQ(run.exit.code, 0) << run.exit << run.transcript;
    EXPECT_EQ(run.files, DataFiles(3, 6, kDoubling));
    const Lines summary = Summary(6, kDoubling);
    Lines printed_summary = {"DRIBLOTO Results", ""};
    Append(printed_summary, summary);
    EXPECT_EQ(run.printed, Sheets(63, kDoubling) + Printed(printed_summary));
    // Every sheet of the whole season is two pages long.
    const Lines lines = PrintedLines(run.printed);
    // Also guards the indexing below, which reaches 2 * 132 + 127 = 391.
    ASSERT_EQ(lines.size(), 3 * 132 + printed_summary.size());
    for (int sheet = 0; sheet < 3; ++sheet) {
      EXPECT_EQ(lines[sheet * 132 + 1], "Pool participant :" + members[sheet].name);
      EXPECT_EQ(lines[sheet * 132 + 67], "Results Continued.  Contestant: " + members[sheet].name);
      // The score stands before the four closing blanks, at 132 - 5 = 127. Its value was already
      // compared above.
      EXPECT_EQ(lines[sheet * 132 + 127].substr(0, 17), "DRIBLOTO Score = ");
    }
  }
}

}  // namespace
}  // namespace dribloto::e2e
