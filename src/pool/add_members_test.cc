/*
 * Scripts the pool phase from the participant count to the files it leaves, comparing the whole
 * file set as well as the screen text. Some tests start with LoadPool and call RunPoolPhase
 * directly; those that involve the load step or the end of a run go through RunUntil or RunAll.
 * For each new member a script gives a name, a confirmation and a full set of pick answers, in
 * that order.
 */
#include "pool/add_members.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/pool_builders.h"

namespace dribloto {
namespace {

using test_support::Append;
using test_support::MasterBytes;
using test_support::PickAnswers;
using test_support::PicksFileBytes;
using testing::EndsWith;
using testing::HasSubstr;

using Files = std::map<std::string, std::string>;

// A pool of `count` members as the load step leaves it (its clear is the
// transcript's first "\f").
void LoadPool(TestRun& run, int count) {
  test_support::SetUpPool(run.fs, count);
  test_support::RunUntil(run, Step::kPool, Step::kLoad);
}

const char kAskName[] =
    "\fWhat is the name of the Pool member whose choices you will be entering\n"
    "(for clarity of results, avoid duplicate names!)? ";
const char kEcho[] = "\fThe name of pool member whose choices are to be entered is: ";

TEST(PoolPhase, TheQuestionShowsTheCountAndNoLeadsOn) {
  // "maybe" is neither yes nor no, so the same question comes again, without a clear in between.
  TestRun run({"maybe", "n"});
  LoadPool(run, 3);
  const Files before = run.fs.files();
  EXPECT_EQ(RunPoolPhase(run.state, run.io), Step::kConsensus);
  EXPECT_EQ(run.screen.transcript(),
            "\f\fCurrently the number of pool participants is: 3 \n"
            "Do you wish to add members to the pool (y or n)? maybe\n"
            "Do you wish to add members to the pool (y or n)? n\n\f");
  EXPECT_EQ(run.fs.files(), before);
}

// A total of 5 against a count of 3 adds two members. Eve's part tries three ways in which a name
// is not accepted at once: a quotation mark is refused as text, "n" discards Evan, and "ok" counts
// as no answer.
TEST(AddMembers, TwoAddedToThreeGetTheFourthAndFifthFiles) {
  std::vector<std::string> answers = {"y", "5", "y", "Dan", "y"};
  Append(answers, PickAnswers("1"));
  Append(answers, {"E\"ve", "Evan", "n", "Eve", "ok", "y"});
  Append(answers, PickAnswers("2"));
  TestRun run(answers);
  LoadPool(run, 3);
  // Taken after the load and before the phase runs, so the files not named below must come out
  // unchanged.
  Files expected = run.fs.files();

  EXPECT_EQ(RunPoolPhase(run.state, run.io), Step::kCompletenessTest);

  expected[kMasterFile] = MasterBytes(5);
  expected["dribloto.004"] = PicksFileBytes("Dan", 1);
  expected["dribloto.005"] = PicksFileBytes("Eve", 2);
  EXPECT_EQ(run.fs.files(), expected);
  EXPECT_EQ(run.screen.pending_input(), 0u);

  const std::string& shown = run.screen.transcript();
  EXPECT_EQ(shown.find("\f\fCurrently the number of pool participants is: 3 \n"
                       "Do you wish to add members to the pool (y or n)? y\n"
                       "\fCurrently the number of pool participants is: 3 \n"
                       "What would you like the total number to be? 5\n"
                       "\nSo the number of participants you wish to add is: 2 \n"
                       "Is this correct (y or n)? y\n"
                       "\f" +
                       std::string(kAskName) + "Dan\n" + kEcho +
                       "Dan\nIs this correct (y or n)? y\n"
                       "\fDivision 1 Contests; Round 1\nContestant: Dan\n"),
            0u);
  // "n" asks the name again; any other answer shows the name again.
  EXPECT_THAT(shown, HasSubstr("Is this correct (y or n)? y\n" + std::string(kAskName) +
                               "E\"ve\nRedo from start\n"
                               "(for clarity of results, avoid duplicate names!)? Evan\n" +
                               kEcho + "Evan\nIs this correct (y or n)? n\n" + kAskName + "Eve\n" +
                               kEcho + "Eve\nIs this correct (y or n)? ok\n" + kEcho +
                               "Eve\nIs this correct (y or n)? y\n"
                               "\fDivision 1 Contests; Round 1\nContestant: Eve\n"));
}

// The number to add falls below 1 in three ways: 3 - 3 = 0, -32768 - 3 = -32771, and 2 - 3 = -1
// after a first total of 5 was turned down. A total of 16 is asked again at once, whereas "n" goes
// back to reading the master file. Numbers show a blank in front unless negative, hence "is: 0"
// but "is:-1".
TEST(AddMembers, TotalsThatAddNobodyChangeNothing) {
  struct Case {
    const char* what;
    std::vector<std::string> answers;
    std::string shown;
  } cases[] = {
      {"16 refused, then the count",
       {"y", "16", "3", "y"},
       "be? 16\n\fCurrently the number of pool participants is: 3 \n"
       "What would you like the total number to be? 3\n"
       "\nSo the number of participants you wish to add is: 0 \n"},
      {"-32768",
       {"y", "-32768", "y"},
       "\nSo the number of participants you wish to add is:-32771 \n"},
      {"no at the count starts afresh",
       {"y", "5", "n", "2", "y"},
       "is: 2 \nIs this correct (y or n)? n\n\fCurrently the number of pool participants is: 3 \n"
       "What would you like the total number to be? 2\n"
       "\nSo the number of participants you wish to add is:-1 \n"},
  };
  for (const Case& c : cases) {
    TestRun run(c.answers);
    LoadPool(run, 3);
    const Files before = run.fs.files();
    EXPECT_EQ(RunPoolPhase(run.state, run.io), Step::kCompletenessTest) << c.what;
    EXPECT_EQ(run.fs.files(), before) << c.what;
    EXPECT_THAT(run.screen.transcript(), HasSubstr(c.shown)) << c.what;
    EXPECT_THAT(
        run.screen.transcript(),
        EndsWith("Is this correct (y or n)? y\n\fThe number is less than 1; no changes made\n"))
        << c.what;
  }
}

// With a count of 0 the new member gets number 1, whose file exists although no count includes it;
// it is written over, not appended to.
TEST(AddMembers, AnExistingPicksFileIsReplaced) {
  std::vector<std::string> answers = {"y", "1", "y", "Ann", "y"};
  Append(answers, PickAnswers("1"));
  TestRun run(answers);
  LoadPool(run, 0);
  run.fs.Set("dribloto.001", "\"Left from an earlier pool\"\r\n");
  EXPECT_EQ(RunPoolPhase(run.state, run.io), Step::kCompletenessTest);
  EXPECT_EQ(run.fs.Get("dribloto.001"), PicksFileBytes("Ann", 1));
  EXPECT_EQ(run.fs.Get(kMasterFile), MasterBytes(1));
  // The master, results and weights files plus the one picks file.
  EXPECT_EQ(run.fs.files().size(), 4u);
}

// The load turns -5 into 0, so a total of 1 adds one member, in file 001. Taken as it stands, the
// count would give 1 + 5 = 6 to add, starting at number -4.
TEST(AddMembers, ANegativeCountStartsTheNewMembersAtTheFirstFile) {
  std::vector<std::string> answers = {"y", "1", "y", "Ann", "y"};
  Append(answers, PickAnswers("1"));
  TestRun run(answers);
  test_support::SetUpPool(run.fs, 0);
  run.fs.Set(kMasterFile, MasterBytes(-5));
  test_support::RunUntil(run, Step::kCompletenessTest, Step::kLoad);
  EXPECT_THAT(run.screen.transcript(), HasSubstr("participants is: 0 \n"));
  EXPECT_EQ(run.fs.Get("dribloto.001"), PicksFileBytes("Ann", 1));
  EXPECT_EQ(run.fs.Get(kMasterFile), MasterBytes(1));
}

// A total of 5 asks for Dan and Eve, but input ends before Eve's picks are complete. Her name and
// first choices were held in memory only, so the count stays at 4 and matches files 001 to 004.
TEST(AddMembers, AnInterruptedAddCountsOnlyTheMembersWhoseFilesExist) {
  std::vector<std::string> answers = {"key", "y", "5", "y", "Dan", "y"};
  Append(answers, PickAnswers("1"));
  Append(answers, {"Eve", "y", "1", "2"});  // input ends in Eve's third game
  TestRun run(answers);
  test_support::SetUpPool(run.fs, 3);

  EXPECT_EQ(run.RunAll(), 1);

  EXPECT_THAT(
      run.screen.transcript(),
      EndsWith("\nInput past end of file in pool phase\nHit any key to return to system\n"));
  EXPECT_EQ(run.fs.Get(kMasterFile), MasterBytes(4));
  EXPECT_EQ(run.fs.Get("dribloto.004"), PicksFileBytes("Dan", 1));
  EXPECT_FALSE(run.fs.Exists("dribloto.005"));
}

// The pool phase is passed twice: the first time adds Ann and Bob and hands over to the reload,
// the second shows the new count of 2 and takes the last "n" to reach the consensus step.
TEST(PoolFlow, FromAnEmptyFolderToTheConsensusQuestion) {
  std::vector<std::string> answers = {"key", "y"};
  Append(answers, test_support::TeamEntryAnswers());
  Append(answers, {"y", "2", "y", "Ann", "y"});
  Append(answers, PickAnswers("1"));
  Append(answers, {"Bob", "y"});
  Append(answers, PickAnswers("2"));
  answers.push_back("n");
  TestRun run(answers);

  test_support::RunUntil(run, Step::kConsensus);

  // Names are spelled out here, so a change to a constant such as kMasterFile would show. The
  // results file is empty as no round is in; the weights file has one line for each of the six
  // rounds.
  const Files expected = {{"dribloto.mas", MasterBytes(2)},
                          {"dribloto.dat", ""},
                          {"dribloto.wgt", "1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n"},
                          {"dribloto.001", PicksFileBytes("Ann", 1)},
                          {"dribloto.002", PicksFileBytes("Bob", 2)}};
  EXPECT_EQ(run.fs.files(), expected);
  EXPECT_EQ(run.screen.pending_input(), 0u);
  EXPECT_EQ(run.state.participant_count, 2);
  EXPECT_THAT(run.screen.transcript(),
              HasSubstr("Team 64\nIs this correct? (y or n)? y\n"
                        "\f\fCurrently the number of pool participants is: 0 \n"));
  EXPECT_THAT(run.screen.transcript(),
              EndsWith("\f\fCurrently the number of pool participants is: 2 \n"
                       "Do you wish to add members to the pool (y or n)? n\n\f"));
}

}  // namespace
}  // namespace dribloto
