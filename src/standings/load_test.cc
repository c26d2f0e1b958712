/*
 * Checks which results files a pool load accepts. Both tests give a fresh TestRun a two-member
 * pool, overwrite its results file with 48 lines and load it through run.files, once with winners
 * that fit the bracket and once for each bad line in a table.
 */
#include "standings/load.h"

#include <gtest/gtest.h>

#include "support/pool_builders.h"

namespace dribloto::standings {
namespace {

using test_support::Favourites;
using test_support::ResultLines;
using test_support::SetUpPool;

TEST(LoadStandingsPool, ReadsAPoolWhoseResultsAllPlaceAWinner) {
  TestRun run;
  SetUpPool(run.fs, 2);
  run.fs.Set(kResultsFile, ResultLines(Favourites(), 48));
  const Pool pool = LoadStandingsPool(run.files);
  EXPECT_EQ(pool.members.size(), 2u);
  EXPECT_EQ(pool.results.count(), 48);
}

TEST(LoadStandingsPool, RefusesAResultsLineWhoseWinnerDidNotPlay) {
  struct Case {
    int line;
    std::string winner;
  };
  // Round 1 (a team of another game), Round 2 (a Round 1 loser), Round 3
  // (an unknown name); lines after the bad one may be anything.
  const Case cases[] = {{5, "Team 64"}, {33, "Team 2"}, {40, "Foo"}, {48, ""}};
  for (const Case& c : cases) {
    TestRun run;
    SetUpPool(run.fs, 2);
    PickList results = Favourites();
    results[c.line] = c.winner;
    // A second bad line at the end shows that loading reports the earliest one. Case 48 skips
    // this, since it would overwrite the winner under test.
    if (c.line < 48) results[48] = "Nobody";
    run.fs.Set(kResultsFile, ResultLines(results, 48));
    try {
      LoadStandingsPool(run.files);
      // Reached only when loading did not throw; the failure is recorded and the remaining cases
      // still run.
      ADD_FAILURE() << "line " << c.line << " accepted";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.what(), "line " + std::to_string(c.line) + ": \"" + c.winner +
                                    "\" did not play in that game");
      EXPECT_EQ(failure.detail(), "dribloto.dat");
    }
  }
}

}  // namespace
}  // namespace dribloto::standings
