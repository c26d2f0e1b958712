/*
 * Runs the `new` command against folders, documents and terminals held by ToolRun, and compares
 * exit status, output and resulting files. The tests cover a plain list and a CSV, folders that
 * must be refused or taken over, and the question on a terminal. FirstRunFiles is the common
 * yardstick: the tests add to it or take from it to build what a folder should hold or starts
 * with.
 */
#include "organiser/new_pool.h"

#include <gtest/gtest.h>

#include "support/organiser_run.h"

namespace dribloto::organiser {
namespace {

using test_support::Lines;
using test_support::MasterFile;
using test_support::SmallPool;
using test_support::TeamNames;
using test_support::ToolRun;
using test_support::WeightsFile;

using Files = std::map<std::string, std::string>;

// Counted from 0, so team n is kTeams[n - 1].
const Lines kTeams = TeamNames();

// The plain form of a TEAMS file: one name a line, no header.
std::string TeamLines() {
  std::string text;
  for (const std::string& team : kTeams) text += team + "\n";
  return text;
}

// What the dialogue's first run leaves once the teams are entered.
Files FirstRunFiles() {
  return {{"dribloto.mas", MasterFile(kTeams, 0)},
          {"dribloto.dat", ""},
          {"dribloto.wgt", WeightsFile({1, 1, 1, 1, 1, 1})}};
}

// Runs the same 64 names through both forms of TEAMS. The master file must come out the same; the
// CSV adds the settings file and the regions in the log line.
TEST(New, WritesTheFirstRunsFilesAndTheRegionsOfACsv) {
  ToolRun run;
  run.documents["teams.txt"] = TeamLines();
  ASSERT_EQ(run.Run({"new", "--yes", "teams.txt"}), 0) << run.complaint();
  Files expected = FirstRunFiles();
  expected["dribloto.log"] = "2025-03-21 14:02:11 new: 64 teams from teams.txt\n";
  // The whole folder is compared, so a settings file written for a plain list would fail here.
  EXPECT_EQ(run.files(), expected);
  EXPECT_TRUE(run.out().starts_with("Division 1:\n   1  East Bears\n   2  East Hawks\n"))
      << run.out();
  EXPECT_NE(run.out().find("\nDivision 4:\n  49  West Bears\n"), std::string::npos);
  EXPECT_TRUE(
      run.out().ends_with("  64  West Red Wings\nmade a pool of 64 teams, no members, "
                          "no results\n"));

  std::string csv = "region,team\n";
  const char* const regions[] = {"North, upper", "South", "Midwest", "West"};
  for (int team = 1; team <= 64; ++team) {
    // Teams 1 to 16 give index 0 and team 17 gives index 1. The region is quoted since "North,
    // upper" holds a comma.
    csv += "\"" + std::string(regions[(team - 1) / 16]) + "\"," + kTeams[team - 1] + "\n";
  }
  ToolRun named;
  named.documents["teams.csv"] = csv;
  ASSERT_EQ(named.Run({"new", "--yes", "teams.csv"}), 0) << named.complaint();
  EXPECT_EQ(named.files()["dribloto.mas"], expected["dribloto.mas"]);
  // The settings file takes the text after the equals sign unquoted, comma included.
  EXPECT_EQ(named.files()["dribloto.cfg"],
            "region1=North, upper\nregion2=South\nregion3=Midwest\nregion4=West\n");
  EXPECT_TRUE(named.out().starts_with("North, upper:\n   1  East Bears\n"));
  EXPECT_EQ(named.files()["dribloto.log"],
            "2025-03-21 14:02:11 new: 64 teams from teams.csv; regions \"North, upper\" "
            "\"South\" \"Midwest\" \"West\"\n");
}

TEST(New, OnlyInAFolderThatHoldsNoPoolFile) {
  // A cut-short run's files, without the master file, are taken over.
  Files partial = FirstRunFiles();
  // The master file is written last, so a folder without it stands for a run that stopped before
  // its end.
  partial.erase("dribloto.mas");
  ToolRun resumed(partial);
  resumed.documents["t"] = TeamLines();
  EXPECT_EQ(resumed.Run({"new", "--yes", "t"}), 0) << resumed.complaint();

  Files changed_weights = partial;
  changed_weights["dribloto.wgt"] = WeightsFile({1, 2, 4, 8, 16, 32});
  // Four folders to refuse: a whole pool, a lone .prn file, a lone settings file, and a cut-short
  // run whose weights are not the starting ones.
  for (const Files& files : {SmallPool(0), Files{{"dribloto.prn", "x"}},
                             Files{{"dribloto.cfg", "title=T\n"}}, changed_weights}) {
    ToolRun run(files);
    run.documents["t"] = TeamLines();
    EXPECT_EQ(run.Run({"new", "--yes", "t"}), 1);
    EXPECT_NE(run.complaint().find(": the folder holds a pool file already; new makes a pool "
                                   "only where there is none"),
              std::string::npos)
        << run.complaint();
    // A refused run leaves the folder as it was, without even a log line.
    EXPECT_EQ(run.files(), files);
  }
  // A short list is refused with the document's name in front, and nothing is written.
  ToolRun bad;
  bad.documents["t"] = "Only one\n";
  EXPECT_EQ(bad.Run({"new", "--yes", "t"}), 1);
  EXPECT_EQ(bad.complaint(), "t: 1 teams; the bracket needs 64");
  EXPECT_TRUE(bad.files().empty());
}

TEST(New, AsksOnATerminalAndNeedsYesElsewhere) {
  // The empty string is input that ends before any answer; it must count as no.
  for (const char* answer : {"n\n", ""}) {
    ToolRun run({}, answer);
    run.terminal = true;
    run.documents["t"] = TeamLines();
    EXPECT_EQ(run.Run({"new", "t"}), 1);
    // The question has no newline of its own, so the reply text follows it directly.
    EXPECT_TRUE(run.out().ends_with("Make the pool with these teams (y or n)? not made\n"));
    EXPECT_TRUE(run.files().empty());
  }
  ToolRun yes({}, "y\n");
  yes.terminal = true;
  yes.documents["t"] = TeamLines();
  EXPECT_EQ(yes.Run({"new", "t"}), 0);
  EXPECT_EQ(yes.files()["dribloto.mas"], MasterFile(kTeams, 0));

  // Without a terminal the run gives status 2, for wrong usage, where a declined question gives 1.
  ToolRun run;
  run.documents["t"] = TeamLines();
  EXPECT_EQ(run.Run({"new", "t"}), 2);
  EXPECT_EQ(run.complaint(),
            "not made: without a terminal to ask on, new needs --yes (try 'dribloto-pool new "
            "--help')");
  // An argument fault is found before any document is read, so --yes with no operand fails the
  // same way.
  EXPECT_EQ(run.Run({"new", "--yes"}), 2);
  EXPECT_EQ(run.complaint(), "new needs one TEAMS file (try 'dribloto-pool new --help')");
  EXPECT_TRUE(run.files().empty());
}

}  // namespace
}  // namespace dribloto::organiser
