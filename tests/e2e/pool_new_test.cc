// A pool begun with dribloto-pool rather than the dialogue: `new` writes the
// files of the dialogue's first run byte for byte, and the weights and the
// settings it sets reach the standings, the page and the form at once.
#include "command.h"
#include "harness.h"
#include "support/season_script.h"

namespace dribloto::e2e {

using namespace test_support;
namespace {

// The season scripts' teams with accents, apostrophes and commas among them.
Lines AwkwardTeams() {
  Lines teams = TeamNames();
  teams[0] = "Saint Mary's";
  teams[5] =
      "Z\xC3\xB6"
      "e's, K\xC3\xB6ln";
  teams[40] = "Universit\xC3\xA9 Laval";
  teams[63] = "North, Upper";
  return teams;
}

std::string TeamLines(const Lines& teams) {
  std::string text;
  for (const std::string& team : teams) text += team + "  \r\n";
  return text;
}

FileMap WithoutLog(FileMap files) {
  files.erase("dribloto.log");
  return files;
}

TEST(PoolNew, MakesTheFilesOfTheDialoguesFirstRunByteForByte) {
  const Lines teams = AwkwardTeams();
  Lines typed;  // a name with a comma is typed inside double quotes
  for (const std::string& team : teams) {
    typed.push_back(team.find(',') == std::string::npos ? team : "\"" + team + "\"");
  }
  Lines script = {"", "y"};
  Append(script, TeamEntryAnswers(typed));
  Append(script, {"n", "n"});
  const PlainResult dialogue = PlainRun(script);
  ASSERT_EQ(dialogue.exit.code, 0) << dialogue.transcript;

  TempFolder pool, elsewhere;
  elsewhere.Write("teams.txt", TeamLines(teams));
  const CommandResult made = RunPoolTool({"new", "--yes", elsewhere / "teams.txt"}, pool.path());
  ASSERT_EQ(made.exit.code, 0) << made.err;
  EXPECT_EQ(WithoutLog(pool.Files()), dialogue.files);
  EXPECT_NE(made.out.find("Division 1:\n   1  Saint Mary's\n"), std::string::npos) << made.out;
  EXPECT_NE(pool.Read("dribloto.log")->find(" new: 64 teams from "), std::string::npos);

  // The dialogue goes on with it as with its own: the members come next.
  PlainSession session(pool.Files());
  const PlainResult next = session.Run({"", "n", "n"});
  EXPECT_NE(next.transcript.find("Do you wish to add members to the pool"), std::string::npos)
      << next.transcript;

  // Once there is a pool, there is no second one over it.
  const FileMap before = pool.Files();
  const CommandResult again = RunPoolTool({"new", "--yes", elsewhere / "teams.txt"}, pool.path());
  EXPECT_EQ(again.exit.code, 1);
  EXPECT_NE(again.err.find("the folder holds a pool file already"), std::string::npos);
  EXPECT_EQ(pool.Files(), before);
  // Without a terminal to ask on, nothing is made without --yes.
  TempFolder other;
  const CommandResult unasked = RunPoolTool({"new", elsewhere / "teams.txt"}, other.path());
  EXPECT_EQ(unasked.exit.code, 2);
  EXPECT_TRUE(other.Files().empty());
}

TEST(PoolNew, WeightsAndSettingsReachTheStandingsThePageAndTheForm) {
  TempFolder pool, elsewhere;
  std::string csv = "region,team\n";
  const char* const regions[] = {"East", "West", "South", "Midwest"};
  const Lines teams = TeamNames();
  for (int team = 1; team <= 64; ++team) {
    csv += std::string(regions[(team - 1) / 16]) + "," + teams[team - 1] + "\n";
  }
  elsewhere.Write("teams.csv", csv);
  ASSERT_EQ(RunPoolTool({"new", "--yes", elsewhere / "teams.csv"}, pool.path()).exit.code, 0);
  // Before Round 1: the standings' maximum is that of the weights set.
  const CommandResult set = RunPoolTool({"weights", "1", "2", "4", "8", "16", "32"}, pool.path());
  ASSERT_EQ(set.exit.code, 0) << set.err;
  EXPECT_EQ(*pool.Read("dribloto.wgt"), WeightsFile({1, 2, 4, 8, 16, 32}));
  EXPECT_EQ(RunPoolTool({"weights"}, pool.path()).out, "1 2 4 8 16 32\n");
  ASSERT_EQ(RunPoolTool({"config", "title", "Office pool 2027"}, pool.path()).exit.code, 0);

  FileMap files = pool.Files();
  PlainSession session(files);
  Lines script = {""};
  Append(script, AddMembersAnswers(0, {{"Ann", ChoicesFrom([](int) { return 1; })}}));
  Append(script, {"n", "n", "n"});
  const PlainResult added = session.Run(script);
  ASSERT_EQ(added.exit.code, 0) << added.transcript.substr(added.transcript.size() - 400);
  for (const auto& [name, bytes] : session.folder().Files()) pool.Write(name, bytes);

  const CommandResult standings = RunStandings({"--html", elsewhere / "page.html"}, pool.path());
  ASSERT_EQ(standings.exit.code, 0) << standings.err;
  EXPECT_NE(standings.out.find("Points for a correct pick, rounds 1 to 6: 1 2 4 8 16 32"),
            std::string::npos)
      << standings.out;
  const std::string page = *elsewhere.Read("page.html");
  EXPECT_NE(page.find("<h1>Office pool 2027</h1>"), std::string::npos);
  EXPECT_NE(page.find("<figcaption>Midwest</figcaption>"), std::string::npos);
  // The standings' own --title still wins.
  ASSERT_EQ(
      RunStandings({"--html", elsewhere / "p2.html", "--title", "Mine"}, pool.path()).exit.code, 0);
  EXPECT_NE(elsewhere.Read("p2.html")->find("<h1>Mine</h1>"), std::string::npos);

  ASSERT_EQ(RunPoolTool({"form", elsewhere / "form.html"}, pool.path()).exit.code, 0);
  const std::string form = *elsewhere.Read("form.html");
  EXPECT_NE(form.find("<title>Office pool 2027</title>"), std::string::npos);
  EXPECT_NE(form.find("<h2>South</h2>"), std::string::npos);
  const CommandResult check = RunPoolTool({"check"}, pool.path());
  EXPECT_NE(check.out.find("regions:  \"East\" \"West\" \"South\" \"Midwest\"\n"),
            std::string::npos)
      << check.out;
  EXPECT_NE(pool.Read("dribloto.log")->find(" weights: 1 2 4 8 16 32, were 1 1 1 1 1 1\n"),
            std::string::npos);
}

}  // namespace
}  // namespace dribloto::e2e
