/*
 * Runs the weights command against small in-memory pools and compares output, exit status and the
 * files left behind. The first test follows successful changes, including one over a damaged file;
 * the second checks that each refused argument list gets its exact complaint and leaves the pool
 * as it was.
 */
#include "organiser/weights.h"

#include <gtest/gtest.h>

#include "support/organiser_run.h"

namespace dribloto::organiser {
namespace {

using test_support::SmallPool;
using test_support::ToolRun;
using test_support::WeightsFile;

TEST(Weights, PrintsThemOrWritesSixAsTheDialogueDoes) {
  // Both changes below run on this same pool, so each starts from the files the one before left.
  ToolRun run(SmallPool(0));
  EXPECT_EQ(run.Run({"weights"}), 0);
  EXPECT_EQ(run.out(), "1 1 1 1 1 1\n");
  // Before Round 1, negative and zero weights included.
  ASSERT_EQ(run.Run({"weights", "1", "2", "-4", "0", "16", "32767"}), 0) << run.complaint();
  EXPECT_EQ(run.files()["dribloto.wgt"], WeightsFile({1, 2, -4, 0, 16, 32767}));
  EXPECT_EQ(run.out(), "weights: 1 2 -4 0 16 32767\n");
  // The whole log is compared, so this also shows that printing the weights beforehand logged
  // nothing.
  EXPECT_EQ(run.files()["dribloto.log"],
            "2025-03-21 14:02:11 weights: 1 2 -4 0 16 32767, were 1 1 1 1 1 1\n");
  // With "--" in front, the marker must not count as a seventh argument. -32768 is the lowest
  // weight allowed.
  EXPECT_EQ(run.Run({"weights", "--", "-1", "-1", "-1", "-1", "-1", "-32768"}), 0);
  EXPECT_EQ(run.files()["dribloto.wgt"], WeightsFile({-1, -1, -1, -1, -1, -32768}));

  // A weights file that cannot be read is mended by setting it.
  auto damaged = SmallPool(3);
  // One value where six belong: showing the weights then fails with 1, yet setting them must still
  // work.
  damaged["dribloto.wgt"] = "1\r\n";
  ToolRun mend(damaged);
  EXPECT_EQ(mend.Run({"weights"}), 1);
  EXPECT_EQ(mend.Run({"weights", "1", "2", "3", "4", "5", "6"}), 0) << mend.complaint();
  EXPECT_EQ(mend.files()["dribloto.wgt"], WeightsFile({1, 2, 3, 4, 5, 6}));
  // Only the end is compared; the old weights could not be read, so the log says so instead of
  // quoting numbers.
  EXPECT_TRUE(mend.files()["dribloto.log"].ends_with(", were not readable\n"));
}

TEST(Weights, AnythingButSixWholeNumbersInRangeIsAUsageError) {
  struct Case {
    std::vector<std::string> args;
    std::string complaint;
  };
  // Each row fails at a different check: the count, a text with no digits, the range just past
  // 32767, characters left after the digits, a plus sign, and an option the command does not have.
  const std::vector<Case> cases = {
      {{"1", "2", "3", "4", "5"}, "weights takes no argument or six, one per round; not 5"},
      {{"1", "2", "3", "4", "5", "6", "7"},
       "weights takes no argument or six, one per round; not 7"},
      {{"1", "x", "3", "4", "5", "6"},
       "the weight of Round 2 is a whole number from -32768 to 32767, not \"x\""},
      {{"1", "2", "3", "4", "5", "32768"},
       "the weight of the final is a whole number from -32768 to 32767, not \"32768\""},
      {{"1", "2", "3", "4", "1.5", "6"},
       "the weight of the semi-finals is a whole number from -32768 to 32767, not \"1.5\""},
      {{"1", "2", "3", "4", "5", "+6"},
       "the weight of the final is a whole number from -32768 to 32767, not \"+6\""},
      {{"--all"}, "unknown option --all"},
  };
  for (const Case& c : cases) {
    ToolRun run(SmallPool(1));
    std::vector<std::string> words = {"weights"};
    words.insert(words.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(run.Run(words), 2);
    EXPECT_EQ(run.complaint(), c.complaint + " (try 'dribloto-pool weights --help')");
    // The files must equal a fresh pool's, so a refused command has written neither weights nor a
    // log line.
    EXPECT_EQ(run.files(), SmallPool(1));
  }
}

}  // namespace
}  // namespace dribloto::organiser
