/*
 * Checks that the pool stays readable at each step of AddMembers, not just at its end. One test
 * inspects the pool after each rename, the other makes the file operations fail one after the
 * other and inspects what is left. Both go through Readable, which turns a blocking problem, such
 * as a counted member without its picks file, into a test failure, and both compare the picks
 * files with what the dialogue would write.
 */
#include "organiser/import_write.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "console/failure.h"
#include "organiser/inspection.h"
#include "support/bracket_pool.h"
#include "support/memory_file_system.h"
#include "support/pool_builders.h"
#include "support/season_script.h"

namespace dribloto::organiser {
namespace {

using test_support::BracketOf;
using test_support::NumberedTeams;

// The pool as both programs read it; fails the test at any problem.
Pool Readable(MemoryFileSystem& fs) {
  // The names are needed to find leftover temporary files. Those are noted as not blocking, so an
  // interrupted save does not fail the test by its leftovers.
  std::vector<std::string> names;
  for (const auto& [name, bytes] : fs.files()) names.push_back(name);
  Inspection inspection = Inspect(fs, names);
  for (const Problem& problem : inspection.problems) {
    if (problem.blocks) ADD_FAILURE() << ProblemLine(problem);
  }
  return inspection.pool;
}

// Calls `look` after every rename, the moment a file changes on the disk.
class WatchedFileSystem : public MemoryFileSystem {
 public:
  std::function<void()> look;
  int Rename(const std::string& from, const std::string& to) override {
    // The rename is done before `look` runs, so the pool is seen with the new file in place.
    const int err = MemoryFileSystem::Rename(from, to);
    if (look) look();
    return err;
  }
};

std::vector<Member> Newcomers() {
  const TeamList teams = NumberedTeams();
  return {{"Ann, jr.", BracketOf(teams, [](int) { return 0; })},
          {"Bo", BracketOf(teams, [](int slot) { return slot % 2; })},
          {"Zoë", BracketOf(teams, [](int slot) { return slot > 32; })}};
}

// Starts from one member, "Old", so newcomer k, counted from 0, becomes member k + 2.
void StartPool(MemoryFileSystem& fs) {
  const test_support::Lines names = test_support::NumberedTeamNames();
  fs.Set("dribloto.mas", test_support::MasterFile(names, 1));
  fs.Set("dribloto.dat", "");
  fs.Set("dribloto.wgt", test_support::WeightsFile({1, 1, 1, 1, 1, 1}));
  fs.Set("dribloto.001",
         test_support::PicksFile("Old", test_support::Winners(names, test_support::Uniform(1))));
}

std::string DialoguePicksFile(const Member& member) {
  return test_support::PicksFile(member.name,
                                 test_support::Lines(member.picks.begin(), member.picks.end()));
}

TEST(ImportWrite, MembersGetTheDialoguesFilesAndACountedMemberAlwaysHasItsWholeFile) {
  WatchedFileSystem fs;
  StartPool(fs);
  DataFiles files(fs);
  int looks = 0;
  fs.look = [&] {
    ++looks;
    const Pool now = Readable(fs);
    // Index 0 is "Old", so members[k] belongs to Newcomers()[k - 1]. The loop covers whoever is
    // counted so far, which may be nobody new.
    for (size_t k = 1; k < now.members.size(); ++k) {
      EXPECT_EQ(now.members[k].name, Newcomers()[k - 1].name);
    }
  };
  std::vector<int> added;
  AddMembers(files, NumberedTeams(), 1, Newcomers(),
             [&](int number, const Member&) { added.push_back(number); });
  EXPECT_EQ(looks, 6);  // a picks file, then the master file, for each
  EXPECT_THAT(added, testing::ElementsAre(2, 3, 4));
  EXPECT_EQ(fs.Get("dribloto.mas"), test_support::MasterFile(test_support::NumberedTeamNames(), 4));
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(fs.Get(test_support::PicksFileName(k + 2)), DialoguePicksFile(Newcomers()[k]));
  }
}

TEST(ImportWrite, AFailureAtAnyFileOperationLeavesAPoolHoldingTheFirstMembers) {
  // Has no upper bound: `at` grows until a run ends without the planned failure, so the test
  // follows along if AddMembers needs more file operations.
  for (int64_t at = 1;; ++at) {
    MemoryFileSystem base;
    StartPool(base);
    // The failure sits in the wrapper while the pool is read back from `base`, so the inspection
    // itself cannot run into it.
    FaultyFileSystem faulty(base);
    faulty.FailAt(at, ENOSPC, true);
    DataFiles files(faulty);
    int logged = 0;
    try {
      AddMembers(files, NumberedTeams(), 1, Newcomers(), [&](int, const Member&) { ++logged; });
    } catch (const Failure& failure) {
      EXPECT_STREQ(failure.what(), "Disk full");
    }
    const Pool pool = Readable(base);
    // A member is logged once counted; a failure right after the count was
    // raised (forcing the folder) leaves one counted member unlogged.
    const int added = static_cast<int>(pool.members.size()) - 1;
    ASSERT_TRUE(added == logged || added == logged + 1) << "failing operation " << at;
    for (int k = 0; k < added; ++k) {
      EXPECT_EQ(base.Get(test_support::PicksFileName(k + 2)), DialoguePicksFile(Newcomers()[k]));
    }
    // Breaks after the checks, so the run without a failure is checked as well.
    if (!faulty.failed()) break;  // every operation has had its turn
  }
}

}  // namespace
}  // namespace dribloto::organiser
