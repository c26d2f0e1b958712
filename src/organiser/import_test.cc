// The import and form commands on a pool in memory, from their arguments to
// the files they leave.
#include "organiser/import.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "console/failure.h"
#include "organiser/export.h"
#include "organiser/form.h"
#include "organiser/picks_csv.h"
#include "organiser/picks_format.h"
#include "organiser/restore.h"
#include "support/bracket_pool.h"
#include "support/memory_file_system.h"
#include "support/pool_builders.h"
#include "support/season_script.h"

namespace dribloto::organiser {
namespace {

using test_support::BracketOf;
using test_support::NumberedTeams;
using testing::HasSubstr;

// A pool in memory with all a command needs around it. The context refers to the members declared
// above it and its functions hold `this`, so those must be built first and a Harness must not be
// copied or moved.
struct Harness {
  MemoryFileSystem fs;
  std::map<std::string, std::string> documents;  // files outside the pool, by path
  std::ostringstream out;
  std::istringstream in;
  Context context{.fs = fs,
                  .folder = "pool",
                  .list =
                      [this] {
                        std::vector<std::string> names;
                        for (const auto& [name, bytes] : fs.files()) names.push_back(name);
                        return names;
                      },
                  .out = out,
                  .in = in,
                  .now = [] { return std::string("2026-03-01 10:00:00"); },
                  .read_document =
                      [this](const std::string& path) {
                        // Throws as a missing file would, where documents[path] would quietly make
                        // an empty one.
                        if (!documents.count(path)) throw Failure(path + ": file not found");
                        return documents.at(path);
                      },
                  .write_document = [this](const std::string& path, const std::string& bytes,
                                           std::string_view, bool) { documents[path] = bytes; }};

  // A pool of `teams` whose one member is "Old", or none.
  explicit Harness(const TeamList& teams = NumberedTeams(), bool old_member = true) {
    // Element 0 of a team list is no team, so the names start at 1.
    const test_support::Lines names(teams.begin() + 1, teams.end());
    fs.Set("dribloto.mas", test_support::MasterFile(names, old_member ? 1 : 0));
    if (old_member) {
      // Old picks the first contender of every game: Team 1 in game 1, and Team 1 again in the
      // final.
      fs.Set("dribloto.001",
             test_support::PicksFile("Old", Picks(BracketOf(teams, [](int) { return 0; }))));
    }
    // An empty results file means no game is in, so imports are taken without --late unless a test
    // sets results.
    fs.Set("dribloto.dat", "");
    fs.Set("dribloto.wgt", test_support::WeightsFile({1, 1, 1, 1, 1, 1}));
  }
  static test_support::Lines Picks(const PickList& picks) {
    return test_support::Lines(picks.begin(), picks.end());
  }
};

Member Kim() {
  // Odd games go to the second contender: Team 2 wins game 1, Team 3 wins game 2, and Team 3 then
  // wins game 33.
  return {"Kim", BracketOf(NumberedTeams(), [](int slot) { return slot % 2; })};
}
// The name holds a comma and a letter outside ASCII, so it tests quoting in CSV and UTF-8 on the
// way through. The second contender wins from game 41 on.
Member Ann() {
  return {"Ann, \u00e9", BracketOf(NumberedTeams(), [](int slot) { return slot > 40; })};
}
Member Bo() {
  // Game 15 goes to Team 30 and game 16 to Team 31, which are therefore the contenders of game 40
  // in the error expected below.
  return {"Bo", BracketOf(NumberedTeams(), [](int slot) { return slot % 3 == 0; })};
}

TEST(ImportCommand, MembersOfEveryFileAreAddedInOrderWithTheDialoguesFilesAndLogged) {
  Harness h;
  h.documents["kim.picks"] = WritePicksText(NumberedTeams(), Kim());
  h.documents["sheet.csv"] = WritePicksCsv({Ann(), Bo()});
  ASSERT_EQ(RunImport(h.context, {"kim.picks", "sheet.csv"}), 0);
  // Old is member 1, so the numbers start at 2. In the CSV the header is row 1 and the first
  // member row 2.
  EXPECT_EQ(h.out.str(),
            "added member 2: \"Kim\" (kim.picks, line 3)\n"
            "added member 3: \"Ann, \u00e9\" (sheet.csv, row 2 (line 2))\n"
            "added member 4: \"Bo\" (sheet.csv, row 3 (line 3))\n"
            "the pool has 4 members now\n");
  EXPECT_EQ(h.fs.Get("dribloto.mas"),
            test_support::MasterFile(test_support::NumberedTeamNames(), 4));
  const std::vector<Member> added = {Kim(), Ann(), Bo()};
  for (size_t k = 0; k < added.size(); ++k) {
    // Each member's file is the same, byte for byte, as one built by the test's own writer; k = 0
    // is member 2.
    EXPECT_EQ(h.fs.Get(test_support::PicksFileName(static_cast<int>(k) + 2)),
              test_support::PicksFile(added[k].name, Harness::Picks(added[k].picks)));
  }
  EXPECT_EQ(h.fs.Get("dribloto.log"),
            "2026-03-01 10:00:00 import: member 2 \"Kim\" from kim.picks\n"
            "2026-03-01 10:00:00 import: member 3 \"Ann, \u00e9\" from sheet.csv\n"
            "2026-03-01 10:00:00 import: member 4 \"Bo\" from sheet.csv\n");
}

TEST(ImportCommand, AnyProblemInAnyFileAddsNothingAndEveryProblemIsListed) {
  Harness h;
  Member wrong = Bo();
  // Team 1 cannot reach game 40, so this member fails the check although the CSV itself reads
  // well.
  wrong.picks[40] = "Team 1";
  h.documents["kim.picks"] = WritePicksText(NumberedTeams(), Kim());
  h.documents["sheet.csv"] = WritePicksCsv({Ann(), wrong});
  TeamList other = NumberedTeams();
  // One team named otherwise is enough for the .picks file to count as made for another pool.
  other[9] = "Team Nine";
  h.documents["old.picks"] = WritePicksText(other, Kim());
  const auto before = h.fs.files();
  try {
    RunImport(h.context, {"kim.picks", "sheet.csv", "old.picks"});
    ADD_FAILURE() << "imported";
  } catch (const Failure& failure) {
    EXPECT_STREQ(failure.what(), "2 problems above: nothing imported");
  }
  // old.picks was given last but is listed first, because the readers' problems go ahead of those
  // from the check. The good kim.picks is not mentioned.
  EXPECT_EQ(h.out.str(),
            "old.picks: line 2: made for another pool: the teams differ\n"
            "sheet.csv: row 3 (line 3): game 40 (round 2: \"Team 30\" or \"Team 31\", the member's "
            "picks of games 15 and 16): \"Team 1\" does not play in this game\n");
  // Compares every file in the pool, so a log line or a member file left behind would fail here
  // too.
  EXPECT_EQ(h.fs.files(), before);
}

TEST(ImportCommand, ADryRunListsTheMembersAndWritesNothing) {
  Harness h;
  h.documents["kim.picks"] = WritePicksText(NumberedTeams(), Kim());
  const auto before = h.fs.files();
  // The member is listed under the number a real import would give, but neither the files nor the
  // log may change.
  ASSERT_EQ(RunImport(h.context, {"--dry-run", "kim.picks"}), 0);
  EXPECT_EQ(h.out.str(),
            "would add member 2: \"Kim\" (kim.picks, line 3)\n"
            "nothing changed: a dry run writes nothing\n");
  EXPECT_EQ(h.fs.files(), before);
}

TEST(ImportCommand, OnceAResultIsInPicksAreTakenOnlyAsLate) {
  Harness h;
  // The whole first round is in, the 32 games that the refusal counts.
  h.fs.Set(
      "dribloto.dat",
      test_support::ResultsFile(
          test_support::Winners(test_support::NumberedTeamNames(), test_support::Uniform(1)), 1));
  h.documents["kim.picks"] = WritePicksText(NumberedTeams(), Kim());
  const auto before = h.fs.files();
  // The first pass is a dry run. The second has no flag and gives the same file twice; the
  // deadline is checked before any file is read, so the repeated name is not what stops it.
  for (const char* dry : {"--dry-run", "kim.picks"}) {
    try {
      RunImport(h.context, {dry, "kim.picks"});
      ADD_FAILURE() << "imported";
    } catch (const Failure& failure) {
      EXPECT_STREQ(failure.what(),
                   "not imported: 32 of 63 games are in, so picks sent now may know their "
                   "results; --late takes them all the same, marked as late in the log and on "
                   "the standings");
    }
    EXPECT_EQ(h.fs.files(), before);
  }
  // With the flag the same file goes in, and the lateness must show both in the output and in the
  // log, there with the count of games.
  ASSERT_EQ(RunImport(h.context, {"--late", "kim.picks"}), 0);
  EXPECT_EQ(h.out.str(),
            "added member 2: \"Kim\" (kim.picks, line 3), late\nthe pool has 2 members now\n");
  EXPECT_EQ(h.fs.Get("dribloto.log"),
            "2026-03-01 10:00:00 import: member 2 \"Kim\" (late: 32 of 63 games in) from "
            "kim.picks\n");
}

TEST(ImportCommand, TheSameFormTwiceIsRefusedUnlessAllowed) {
  Harness h;
  h.documents["kim.picks"] = WritePicksText(NumberedTeams(), Kim());
  ASSERT_EQ(RunImport(h.context, {"kim.picks"}), 0);
  // Nothing is left over from the first run but the pool's own files, so it is the member stored
  // there that brings about the refusal.
  EXPECT_THROW(RunImport(h.context, {"kim.picks"}), Failure);
  // The output of all runs gathers in one stream, so only a part of it is looked for.
  EXPECT_THAT(h.out.str(), HasSubstr("kim.picks: line 3: \"Kim\" is already a member of the pool"));
  ASSERT_EQ(RunImport(h.context, {"--allow-same-name", "kim.picks"}), 0);
  // The master file ends with the number of members: Old and Kim twice make 3, and the refused run
  // added none.
  EXPECT_THAT(h.fs.Get("dribloto.mas"), testing::EndsWith("\r\n3\r\n"));
}

TEST(ImportCommand, ExportedCsvImportsIntoAFreshPoolAsTheSameFiles) {
  Harness from;
  from.documents["in.csv"] = WritePicksCsv({Kim(), Ann(), Bo()});
  ASSERT_EQ(RunImport(from.context, {"in.csv"}), 0);
  ASSERT_EQ(RunExport(from.context, {"--csv", "-o", "out.csv"}), 0);
  // Starts without Old, because the export holds him too. All four then get the numbers they had,
  // and the files can be compared one by one.
  Harness to(NumberedTeams(), false);
  to.documents["out.csv"] = from.documents["out.csv"];
  ASSERT_EQ(RunImport(to.context, {"out.csv"}), 0);
  // The master file and all four members' files must match, so names and picks both survive the
  // trip through CSV. The logs are left out.
  for (const std::string name :
       {"dribloto.mas", "dribloto.001", "dribloto.002", "dribloto.003", "dribloto.004"}) {
    EXPECT_EQ(to.fs.Get(name), from.fs.Get(name)) << name;
  }
}

TEST(ImportCommand, AFileTooLargeForAnyPoolIsRefusedWhole) {
  Harness h;
  // Fine but for its size: empty rows are passed over.
  h.documents["big.csv"] = WritePicksCsv({Kim()}) + std::string(kMostDocumentBytes, '\n');
  const auto before = h.fs.files();
  // The picks are valid and the names new, so the size alone can cause this refusal.
  EXPECT_THROW(RunImport(h.context, {"big.csv"}), Failure);
  EXPECT_EQ(h.fs.files(), before);
}

// Wrong arguments give UsageError, and do so before the pool is read; a refusal over content gives
// Failure, as in the tests above.
TEST(ImportCommand, UsageErrorsAreToldApartFromRefusals) {
  Harness h;
  EXPECT_THROW(RunImport(h.context, {}), UsageError);
  EXPECT_THROW(RunImport(h.context, {"--no-such-flag", "a.csv"}), UsageError);
  EXPECT_THROW(RunForm(h.context, {}), UsageError);
  EXPECT_THROW(RunForm(h.context, {"a.html", "b.html"}), UsageError);
}

TEST(FormCommand, WritesThePoolsFormAndRefusesTeamsThatAreNotUtf8) {
  Harness h;
  ASSERT_EQ(RunForm(h.context, {"--title", "Office <pool>", "form.html"}), 0);
  // The title is text, not markup: its angle brackets must come out escaped in the page.
  EXPECT_THAT(h.documents["form.html"], HasSubstr("<h1>Office &lt;pool&gt;</h1>"));
  // The digest is made from the teams alone, so this value holds as long as the numbered teams and
  // the digest stay as they are.
  EXPECT_THAT(h.out.str(), HasSubstr("wrote form.html: the pick form of pool 74c05a0a494810c3"));
  TeamList teams = NumberedTeams();
  // 0x82 cannot stand alone in UTF-8, so team 7's name is not valid text for the page.
  teams[7] = "Caf\x82";
  Harness old(teams);
  try {
    RunForm(old.context, {"form.html"});
    ADD_FAILURE() << "written";
  } catch (const Failure& failure) {
    EXPECT_STREQ(failure.what(),
                 "pool/dribloto.mas: team 7's name is not UTF-8 text, and a page holds UTF-8 only");
  }
  // Uses count, since reading documents["form.html"] would create the entry whose absence is
  // tested.
  EXPECT_EQ(old.documents.count("form.html"), 0u);
}

}  // namespace
}  // namespace dribloto::organiser
