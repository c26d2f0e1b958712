// A whole season driven by dribloto-pool alone, from the team file to the
// final, and the dialogue afterwards: it finds the same files as a season
// it ran itself, and prints the same sheets, summary and consensus report.
#include <nlohmann/json.hpp>

#include "command.h"
#include "harness.h"
#include "support/season_script.h"

namespace dribloto::e2e {

using namespace test_support;
namespace {

const Lines kTeams = TeamNames();
const std::vector<Entrant> kMembers = {
    {"Ann", ChoicesFrom([](int) { return 1; })},
    {"Bo Li", ChoicesFrom([](int s) { return s % 2 + 1; })},
    {"Zo\xC3\xAB \xC3\x85ngstr\xC3\xB6m", ChoicesFrom([](int s) { return s * 5 % 7 < 3 ? 1 : 2; })},
};
const Choices kOutcome = ChoicesFrom([](int s) { return s * 3 % 4 == 0 ? 2 : 1; });
const std::array<int, 6> kWeights = {1, 2, 4, 8, 16, 32};

FileMap DataFilesOf(FileMap files) {
  files.erase("dribloto.log");
  files.erase("dribloto.cfg");
  return files;
}

// The same season, the dialogue's own: teams, members, every round, weights.
FileMap DialogueSeason() {
  Lines script = {"", "y"};
  Append(script, TeamEntryAnswers(kTeams));
  Append(script, AddMembersAnswers(0, kMembers));
  Append(script, {"n", "n"});
  for (int round = 1; round <= 6; ++round) Append(script, RoundAnswers(round, kOutcome));
  Append(script, {"n", "1", "2", "4", "8", "16", "32", "y", "n", "s"});
  const PlainResult run = PlainRun(script);
  EXPECT_EQ(run.exit.code, 0) << run.transcript.substr(run.transcript.size() - 400);
  return run.files;
}

std::string PicksText(const std::string& digest, const Entrant& member) {
  const Lines winners = Winners(kTeams, member.picks);
  std::string text = "dribloto picks 1\npool " + digest + "\nname " + member.name + "\n";
  for (int slot = 1; slot <= 63; ++slot) {
    text += "game " + std::to_string(slot) + ": " + winners[slot] + "\n";
  }
  return text;
}

CommandResult Tool(const std::vector<std::string>& args, const TempFolder& pool) {
  CommandResult run = RunPoolTool(args, pool.path());
  EXPECT_EQ(run.exit.code, 0) << args[0] << ": " << run.err;
  return run;
}

// The standings after `rounds` rounds agree with the scores worked out here,
// and the page is made, its bracket under the regions' names.
void ExpectStandings(const TempFolder& pool, const TempFolder& elsewhere, int rounds,
                     const Lines& actual = Winners(kTeams, kOutcome)) {
  SCOPED_TRACE(rounds);
  const CommandResult json =
      RunStandings({"--json", "--html", elsewhere / "page.html"}, pool.path());
  ASSERT_EQ(json.exit.code, 0) << json.err;
  const nlohmann::json report = nlohmann::json::parse(json.out);
  ASSERT_EQ(report["members"].size(), kMembers.size());
  for (size_t k = 0; k < kMembers.size(); ++k) {
    const nlohmann::json& member = report["members"][k];
    EXPECT_EQ(member["name"], kMembers[k].name);
    EXPECT_EQ(member["score"], Score(Winners(kTeams, kMembers[k].picks), actual, rounds, kWeights));
  }
  const std::string page = *elsewhere.Read("page.html");
  EXPECT_NE(page.find("<h1>Office pool 2027</h1>"), std::string::npos);
  EXPECT_NE(page.find("<figcaption>Midwest</figcaption>"), std::string::npos);
}

void EnterRound(const TempFolder& pool, int round) {
  const Lines winners = Winners(kTeams, kOutcome);
  std::vector<std::string> args = {"enter"};
  // In any order: last game first.
  for (int slot = kRoundEnd[round]; slot > kRoundEnd[round - 1]; --slot) {
    args.push_back(winners[slot]);
  }
  Tool(args, pool);
  EXPECT_EQ(*pool.Read("dribloto.dat"), ResultsFile(winners, round));
}

TEST(SeasonByTool, FromTheTeamFileToTheFinalAndTheDialogueAgrees) {
  TempFolder pool, elsewhere;
  std::string csv = "region,team\r\n";
  const char* const regions[] = {"East", "South", "Midwest", "West"};
  for (int team = 1; team <= 64; ++team) {
    csv += std::string(regions[(team - 1) / 16]) + "," + kTeams[team - 1] + "\r\n";
  }
  elsewhere.Write("teams.csv", csv);
  Tool({"new", "--yes", elsewhere / "teams.csv"}, pool);
  Tool({"weights", "1", "2", "4", "8", "16", "32"}, pool);
  Tool({"config", "title", "Office pool 2027"}, pool);

  const CommandResult form = Tool({"form", elsewhere / "form.html"}, pool);
  EXPECT_NE(elsewhere.Read("form.html")->find("<h2>Midwest</h2>"), std::string::npos);
  const std::string marker = "the pick form of pool ";
  const std::string digest = form.out.substr(form.out.find(marker) + marker.size(), 16);
  std::vector<std::string> import = {"import"};
  for (size_t k = 0; k < kMembers.size(); ++k) {
    const std::string name = "member" + std::to_string(k + 1) + ".picks";
    elsewhere.Write(name, PicksText(digest, kMembers[k]));
    import.push_back(elsewhere / name);
  }
  Tool(import, pool);
  ExpectStandings(pool, elsewhere, 0);

  const Lines winners = Winners(kTeams, kOutcome);
  for (int round = 1; round <= 6; ++round) {
    EnterRound(pool, round);
    if (round == 3) {
      // Game 33 given to its loser and given back: the rounds it took out
      // come in again.
      const Lines contenders = {winners[1], winners[2]};
      const std::string loser = contenders[0] == winners[33] ? contenders[1] : contenders[0];
      Tool({"correct", "--yes", "33", loser}, pool);
      Lines corrected = winners;
      corrected[33] = loser;
      // Game 49 is the next game of game 33's winner.
      const int kept = winners[49] == winners[33] ? 2 : 3;
      EXPECT_EQ(*pool.Read("dribloto.dat"), ResultsFile(corrected, kept));
      ExpectStandings(pool, elsewhere, kept, corrected);
      Tool({"correct", "--yes", "33", winners[33]}, pool);
      if (*pool.Read("dribloto.dat") != ResultsFile(winners, 3)) EnterRound(pool, 3);
    }
    ExpectStandings(pool, elsewhere, round);
  }

  // Kept in one file and made again elsewhere.
  Tool({"export", "-o", elsewhere / "pool.json"}, pool);
  TempFolder restored;
  Tool({"restore", elsewhere / "pool.json"}, restored);
  EXPECT_EQ(DataFilesOf(restored.Files()), DataFilesOf(pool.Files()));

  const FileMap twin = DialogueSeason();
  EXPECT_EQ(DataFilesOf(pool.Files()), twin);
  // Consensus, weights kept, sheets, the summary on screen and printer.
  const Lines report = {"", "n", "y", "y", "y", "b"};
  PlainSession tool_season(restored.Files()), dialogue_season(twin);
  const PlainResult by_tool = tool_season.Run(report);
  const PlainResult by_dialogue = dialogue_season.Run(report);
  ASSERT_EQ(by_tool.exit.code, 0) << by_tool.transcript;
  EXPECT_NE(by_tool.printed.find("DRIBLOTO Results"), std::string::npos);
  EXPECT_EQ(by_tool.printed, by_dialogue.printed);
  EXPECT_EQ(by_tool.transcript, by_dialogue.transcript);
}

}  // namespace
}  // namespace dribloto::e2e
