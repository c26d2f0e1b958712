// dribloto-pool import killed with SIGKILL at random moments: whatever the
// moment, the folder is a pool both programs read, and the members it gained
// are the first k of the import, each whole.
#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>

#include "console/file_system.h"
#include "organiser/inspection.h"
#include "process.h"
#include "support/season_script.h"

namespace dribloto {
namespace {

using namespace test_support;
using reliability::ProcessOptions;
using reliability::ProcessResult;
using reliability::TempFolder;

constexpr int kAlready = 2;    // members before the import
constexpr int kImported = 13;  // fills the pool to 15

// An unset or empty variable gives the fallback, but text without leading digits gives 0, as
// strtol does.
long EnvNumber(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::strtol(value, nullptr, 10) : fallback;
}

// A fixed formula, so the expected picks can be recomputed at any time instead of stored. For
// member 3, slot 1 gives 16 % 5 = 1 and so choice 2, while slot 2 gives 23 % 5 = 3 and so choice
// 1. Members five apart, such as 3 and 8, pick alike and differ only in name.
Choices ChoicesOf(int member) {
  return ChoicesFrom([member](int slot) { return (slot * 7 + member * 3) % 5 < 2 ? 2 : 1; });
}

// The comma is deliberate: it makes the name need quotes in the CSV, which ImportCsv adds.
std::string MemberName(int member) {
  return "Member " + std::to_string(member) + ", imported";
}

// Run before each import, so that members, log lines and temporary files found afterwards come
// from that import alone.
void StartPool(const TempFolder& folder) {
  folder.Clear();
  const Lines teams = TeamNames();
  folder.Write("dribloto.mas", MasterFile(teams, kAlready));
  for (int k = 1; k <= kAlready; ++k) {
    folder.Write(PicksFileName(k),
                 PicksFile("Old " + std::to_string(k), Winners(teams, ChoicesOf(k))));
  }
  folder.Write("dribloto.dat", "");
  folder.Write("dribloto.wgt", WeightsFile({1, 1, 1, 1, 1, 1}));
}

std::string ImportCsv() {
  const Lines teams = TeamNames();
  std::string csv = "Name";
  for (int slot = 1; slot <= 63; ++slot) csv += ",Game " + std::to_string(slot);
  csv += "\r\n";
  for (int member = kAlready + 1; member <= kAlready + kImported; ++member) {
    const Lines winners = Winners(teams, ChoicesOf(member));
    csv += "\"" + MemberName(member) + "\"";
    // Winners are indexed from 1 like the slots, so each column lines up with its "Game" heading.
    for (int slot = 1; slot <= 63; ++slot) csv += "," + winners[slot];
    csv += "\r\n";
  }
  return csv;
}

// The members the import added, after checking that the folder is a whole
// pool whose added members are the import's first ones; -1 when it is not.
int AddedMembers(const TempFolder& folder, std::string* why) {
  RealFileSystem fs(folder.path());
  const organiser::Inspection inspection = organiser::Inspect(fs, folder.List());
  if (const organiser::Problem* problem = inspection.Blocking()) {
    *why = organiser::ProblemLine(*problem);
    return -1;
  }
  const Lines teams = TeamNames();
  // A pool that lost one of its old members gives a negative number here, such as 1 - 2 = -1; the
  // loop is then skipped and the caller's test for >= 0 fails.
  const int added = static_cast<int>(inspection.pool.members.size()) - kAlready;
  for (int member = kAlready + 1; member <= kAlready + added; ++member) {
    const Member& found = inspection.pool.members[member - 1];
    const Lines winners = Winners(teams, ChoicesOf(member));
    // Element 0 belongs to no game and is left out. This form of std::equal reads as many winners
    // as there are picks, so winners must be at least as long.
    if (found.name != MemberName(member) ||
        !std::equal(found.picks.begin() + 1, found.picks.end(), winners.begin() + 1)) {
      *why = "member " + std::to_string(member) + " is not the import's";
      return -1;
    }
  }
  return added;
}

// Counts newlines, so a missing log gives 0 and a last line cut short is not counted.
int LogLines(const TempFolder& folder) {
  const std::string log = folder.Read("dribloto.log").value_or("");
  return static_cast<int>(std::count(log.begin(), log.end(), '\n'));
}

TEST(ImportKill, KilledAtRandomMomentsThePoolHoldsTheFirstMembersOfTheImportWhole) {
  const long kills_wanted = std::max(1L, EnvNumber("DRIBLOTO_KILLS", 250) / 5);
  const unsigned seed = static_cast<unsigned>(EnvNumber("DRIBLOTO_KILL_SEED", 20261224));
  std::mt19937 rng(seed);
  TempFolder folder, mail;
  mail.Write("members.csv", ImportCsv());
  ProcessOptions options;
  options.folder = folder.path();
  options.program = DRIBLOTO_POOL_BINARY;
  options.args = {"import", mail / "members.csv"};

  // A whole run first: how long an import takes, and that it adds them all.
  StartPool(folder);
  const ProcessResult whole = reliability::RunDribloto(options);
  ASSERT_TRUE(whole.exited && whole.exit_status == 0) << whole.output;
  std::string why;
  ASSERT_EQ(AddedMembers(folder, &why), kImported) << why;
  const long span = std::max(whole.elapsed_us, 1000L);

  long kills = 0, runs = 0, mid_write = 0;
  std::set<int> counts_seen;
  // Where starting a process costs most of an import (a loaded machine, a
  // folder in memory), the first kills can all land before the first member;
  // a few more runs then find the import's middle instead of failing on luck.
  while (kills < kills_wanted || (counts_seen.size() < 2 && kills < kills_wanted * 4)) {
    ++runs;
    StartPool(folder);
    options.kill_after_us = static_cast<long>(rng() % static_cast<unsigned long>(span * 6 / 5));
    const ProcessResult result = reliability::RunDribloto(options);
    const std::string where = "run " + std::to_string(runs) + " (seed " + std::to_string(seed) +
                              ", kill after " + std::to_string(options.kill_after_us) + " us)";
    const int added = AddedMembers(folder, &why);
    ASSERT_GE(added, 0) << where << ": " << why;
    // A member is logged once counted: a kill between the two leaves one unlogged.
    const int logged = LogLines(folder);
    ASSERT_TRUE(logged == added || logged == added - 1) << where << ": " << logged << " logged";
    if (result.signal == SIGKILL) {
      ++kills;
      counts_seen.insert(added);
      for (const std::string& name : folder.List()) {
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".new") == 0) {
          ++mid_write;
          break;
        }
      }
    } else {
      ASSERT_TRUE(result.exited && result.exit_status == 0) << where << "\n" << result.output;
      ASSERT_EQ(added, kImported) << where;
    }
  }
  std::printf(
      "import kills survived: %ld (%ld in the middle of a file write), %zu different member "
      "counts after a kill, %ld runs in all, seed %u\n",
      kills, mid_write, counts_seen.size(), runs, seed);
  EXPECT_GT(counts_seen.size(), 1u) << "every kill came at the same point of the import";
}

}  // namespace
}  // namespace dribloto
