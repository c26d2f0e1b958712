// A whole season driven by dribloto-pool alone, from the team file to the
// final, with members who fill in the pick form in a real browser and one
// who sends picks late, and the dialogue afterwards: it finds the same files
// as a season it ran itself, and prints the same sheets, summary and
// consensus report.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "command.h"
#include "harness.h"
#include "support/season_script.h"

namespace dribloto::e2e {

using namespace test_support;
namespace {

const Lines kTeams = TeamNames();
// The first two fill in the form in a browser; the last sends picks after
// Round 1 is in.
const std::vector<Entrant> kMembers = {
    {"Ann", ChoicesFrom([](int) { return 1; })},
    {"Zo\xC3\xAB \xC3\x85ngstr\xC3\xB6m", ChoicesFrom([](int s) { return s * 5 % 7 < 3 ? 1 : 2; })},
    {"Bo Li", ChoicesFrom([](int s) { return s % 2 + 1; })},
};
constexpr size_t kOnTime = 2;
const Choices kOutcome = ChoicesFrom([](int s) { return s * 3 % 4 == 0 ? 2 : 1; });
// The final as it stands once corrected: its other contender won.
const Choices kSettled = [] {
  Choices settled = kOutcome;
  settled[63] = 3 - kOutcome[63];
  return settled;
}();
const std::array<int, 6> kWeights = {1, 2, 4, 8, 16, 32};

FileMap DataFilesOf(FileMap files) {
  files.erase("dribloto.log");
  files.erase("dribloto.cfg");
  return files;
}

// The same season, the dialogue's own: teams, members, every round, weights.
// The dialogue keeps no mark of lateness, so the late member may as well be
// typed in with the others: the files come out the same.
FileMap DialogueSeason() {
  Lines script = {"", "y"};
  Append(script, TeamEntryAnswers(kTeams));
  Append(script, AddMembersAnswers(0, kMembers));
  Append(script, {"n", "n"});
  for (int round = 1; round <= 6; ++round) Append(script, RoundAnswers(round, kSettled));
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

// The form opened in headless Chromium, the first kOnTime members' picks
// clicked in and saved; returns the saved files' paths.
std::vector<std::string> FillInForm(const TempFolder& elsewhere) {
  std::vector<std::string> argv = {
      "/usr/bin/python3", std::string(DRIBLOTO_SOURCE_DIR) + "/tests/e2e/fill_pick_form.py",
      elsewhere / "form.html", elsewhere.path()};
  std::vector<std::string> saved;
  for (size_t k = 0; k < kOnTime; ++k) {
    std::string choices;
    for (int slot = 1; slot <= 63; ++slot) choices += std::to_string(kMembers[k].picks[slot]);
    argv.insert(argv.end(), {kMembers[k].name, choices});
    saved.push_back(elsewhere / (std::to_string(k + 1) + ".picks"));
  }
  const CommandResult run = RunCommand(argv, elsewhere.path(), std::chrono::seconds(50));
  EXPECT_EQ(run.exit.code, 0) << run.exit << run.err
                              << "\n(scripts/setup installs python3-selenium and chromium-driver)";
  return saved;
}

CommandResult Tool(const std::vector<std::string>& args, const TempFolder& pool) {
  CommandResult run = RunPoolTool(args, pool.path());
  EXPECT_EQ(run.exit.code, 0) << args[0] << ": " << run.err;
  return run;
}

// The standings after `rounds` rounds agree with the scores worked out here
// for the first `members`, and the page is made, its bracket under the
// regions' names.
void ExpectStandings(const TempFolder& pool, const TempFolder& elsewhere, int rounds,
                     const Lines& actual = Winners(kTeams, kOutcome),
                     size_t members = kMembers.size()) {
  SCOPED_TRACE(rounds);
  const CommandResult json =
      RunStandings({"--json", "--html", elsewhere / "page.html"}, pool.path());
  ASSERT_EQ(json.exit.code, 0) << json.err;
  const nlohmann::json report = nlohmann::json::parse(json.out);
  ASSERT_EQ(report["members"].size(), members);
  for (size_t k = 0; k < members; ++k) {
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

// The teams from a CSV file that names the regions, the weights and title.
void NewPool(const TempFolder& pool, const TempFolder& elsewhere) {
  std::string csv = "region,team\r\n";
  const char* const regions[] = {"East", "South", "Midwest", "West"};
  for (int team = 1; team <= 64; ++team) {
    csv += std::string(regions[(team - 1) / 16]) + "," + kTeams[team - 1] + "\r\n";
  }
  elsewhere.Write("teams.csv", csv);
  Tool({"new", "--yes", elsewhere / "teams.csv"}, pool);
  Tool({"weights", "1", "2", "4", "8", "16", "32"}, pool);
  Tool({"config", "title", "Office pool 2027"}, pool);
}

// Picks sent once results are in: refused, changing nothing, then taken
// with --late and marked so in the text and on the page.
void ImportLate(const TempFolder& pool, const TempFolder& elsewhere, const std::string& picks) {
  const FileMap before = pool.Files();
  const CommandResult refused = RunPoolTool({"import", picks}, pool.path());
  EXPECT_EQ(refused.exit.code, 1) << refused.out;
  EXPECT_NE(refused.err.find("--late"), std::string::npos) << refused.err;
  EXPECT_EQ(pool.Files(), before);
  Tool({"import", "--late", picks}, pool);
  const CommandResult text = RunStandings({"--html", elsewhere / "page.html"}, pool.path());
  EXPECT_NE(text.out.find("Added late, after results were in: \"Bo Li\""), std::string::npos)
      << text.out;
  const std::string page = *elsewhere.Read("page.html");
  EXPECT_NE(page.find("Bo Li</bdi><span class=\"tag\">late</span>"), std::string::npos);
}

// Game 33 given to its loser and given back: the rounds it took out come in
// again, and the standings tell of no correction.
void CorrectAndUndo(const TempFolder& pool, const TempFolder& elsewhere) {
  const Lines winners = Winners(kTeams, kOutcome);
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
  EXPECT_EQ(RunStandings({}, pool.path()).out.find("Corrected"), std::string::npos);
}

// A page without the time its pool's files last changed, which a restore
// sets anew.
std::string Undated(std::string page) {
  const size_t at = page.find("<p class=\"dated\">");
  if (at != std::string::npos) page.erase(at, page.find("</p>", at) + 4 - at);
  return page;
}

// Every file of the restored pool is the pool's, the log with one line more
// (the restore's own), and its standings, the corrections and the late mark
// among them, are the same in the text and on the page.
void ExpectRestoredTheSame(const TempFolder& pool, const TempFolder& restored,
                           const TempFolder& elsewhere) {
  const FileMap original = pool.Files();
  FileMap kept = restored.Files();
  std::string& log = kept["dribloto.log"];
  const std::string& original_log = original.at("dribloto.log");
  ASSERT_EQ(log.rfind(original_log, 0), 0u) << log;
  const std::string added = log.substr(original_log.size());
  EXPECT_NE(added.find("restore"), std::string::npos) << added;
  EXPECT_EQ(std::count(added.begin(), added.end(), '\n'), 1) << added;
  log = original_log;
  EXPECT_EQ(kept, original);

  const CommandResult before = RunStandings({"--html", elsewhere / "before.html"}, pool.path());
  const CommandResult after = RunStandings({"--html", elsewhere / "after.html"}, restored.path());
  EXPECT_NE(before.out.find("Added late"), std::string::npos);
  EXPECT_NE(before.out.find("Corrected: game 63: " + Winners(kTeams, kSettled)[63]),
            std::string::npos)
      << before.out;
  EXPECT_EQ(after.out, before.out);
  EXPECT_NE(elsewhere.Read("before.html")->find("<section id=\"corrections\">"), std::string::npos);
  EXPECT_EQ(Undated(*elsewhere.Read("after.html")), Undated(*elsewhere.Read("before.html")));
}

TEST(SeasonByTool, FromTheTeamFileToTheFinalAndTheDialogueAgrees) {
  TempFolder pool, elsewhere;
  NewPool(pool, elsewhere);
  const CommandResult form = Tool({"form", elsewhere / "form.html"}, pool);
  EXPECT_NE(elsewhere.Read("form.html")->find("<h2>Midwest</h2>"), std::string::npos);
  std::vector<std::string> import = {"import"};
  for (const std::string& saved : FillInForm(elsewhere)) import.push_back(saved);
  Tool(import, pool);
  ExpectStandings(pool, elsewhere, 0, Winners(kTeams, kOutcome), kOnTime);

  // The late member's picks, as the form would save them.
  const std::string marker = "the pick form of pool ";
  const std::string digest = form.out.substr(form.out.find(marker) + marker.size(), 16);
  elsewhere.Write("late.picks", PicksText(digest, kMembers[kOnTime]));
  for (int round = 1; round <= 6; ++round) {
    EnterRound(pool, round);
    if (round == 1) ImportLate(pool, elsewhere, elsewhere / "late.picks");
    if (round == 3) CorrectAndUndo(pool, elsewhere);
    ExpectStandings(pool, elsewhere, round);
  }
  // The final put right, and so it stays.
  const Lines settled = Winners(kTeams, kSettled);
  Tool({"correct", "--yes", "63", settled[63]}, pool);
  ExpectStandings(pool, elsewhere, 6, settled);
  const int winning = Score(Winners(kTeams, kMembers[0].picks), settled, 6, kWeights);
  EXPECT_NE(elsewhere.Read("page.html")
                ->find("<bdi>Ann</bdi> won the pool with " + std::to_string(winning) +
                       " points; <bdi>" + settled[63] + "</bdi> won the tournament."),
            std::string::npos);

  // Kept in one file and made again elsewhere.
  Tool({"export", "-o", elsewhere / "pool.json"}, pool);
  TempFolder restored;
  Tool({"restore", elsewhere / "pool.json"}, restored);
  ExpectRestoredTheSame(pool, restored, elsewhere);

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
