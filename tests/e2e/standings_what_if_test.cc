// dribloto-standings --what-if through the binary: every what-if that
// cannot be is a usage error naming it, and one that can is every report as
// if the game had been won so, marked where the reports say what they show.
#include <nlohmann/json.hpp>

#include "command.h"
#include "harness.h"
#include "support/season_script.h"

namespace dribloto::e2e {

using namespace test_support;
namespace {

// Round 1 on file, every game to its first contender: East Bears, East Owls,
// East Lions, East Storm, East Tigers win games 1 to 5, so game 33 is East
// Bears v East Owls and game 34 East Lions v East Storm.
FileMap RoundOnePool(int rounds = 1) {
  const Lines teams = TeamNames();
  return {{"dribloto.mas", MasterFile(teams, 3)},
          {"dribloto.dat", ResultsFile(Winners(teams, ChoicesFrom([](int) { return 1; })), rounds)},
          {"dribloto.wgt", WeightsFile({1, 2, 4, 8, 16, 32})},
          {"dribloto.001", PicksFile("Ann", Winners(teams, ChoicesFrom([](int) { return 1; })))},
          {"dribloto.002",
           PicksFile("Bo", Winners(teams, ChoicesFrom([](int s) { return s % 2 + 1; })))},
          {"dribloto.003",
           PicksFile("Cy", Winners(teams, ChoicesFrom([](int s) { return s % 3 ? 1 : 2; })))}};
}

TEST(StandingsWhatIf, WhatCannotBeIsAUsageErrorNamingIt) {
  TempFolder pool(RoundOnePool());
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const std::string malformed = "--what-if needs SLOT=TEAM, a game number and a team name ";
  const Case cases[] = {
      {{"--what-if", "33"}, malformed + "('33' is not)"},
      {{"--what-if", "=East Bears"}, malformed + "('=East Bears' is not)"},
      {{"--what-if", "x3=East Bears"}, malformed + "('x3=East Bears' is not)"},
      {{"--what-if", "-1=East Bears"}, malformed + "('-1=East Bears' is not)"},
      {{"--what-if", "33="}, malformed + "('33=' is not)"},
      {{"--what-if"}, "option '--what-if' needs a value"},
      {{"--what-if", "64=East Bears"},
       "--what-if 64=East Bears: there is no game 64 (games are 1 to 63)"},
      {{"--what-if", "0=East Bears"},
       "--what-if 0=East Bears: there is no game 0 (games are 1 to 63)"},
      {{"--what-if", "99999999999=East Bears"},
       "--what-if 99999999999=East Bears: there is no game 99999999999 (games are 1 to 63)"},
      {{"--what-if=33=East Bears", "--what-if", "33=East Owls"},
       "--what-if: game 33 is given twice"},
      {{"--what-if", "5=East Tigers"},
       "--what-if 5=East Tigers: game 5 is played already (won by \"East Tigers\")"},
      {{"--what-if", "33=East Hawks"},
       "--what-if 33=East Hawks: \"East Hawks\" does not play in game 33 (\"East Bears\" v "
       "\"East Owls\")"},
      {{"--what-if", "33=east bears"}, "--what-if 33=east bears: no team is named \"east bears\""},
      {{"--what-if", "33=East Bears "},
       "--what-if 33=East Bears : no team is named \"East Bears \""},
      {{"--what-if", "49=East Bears"},
       "--what-if 49=East Bears: game 49 has no two contenders yet (game 33 is to play)"},
      {{"--what-if", "33=East Bears", "--what-if", "49=East Lions"},
       "--what-if 49=East Lions: game 49 has no two contenders yet (game 34 is to play)"},
      {{"--what-if", "33=East Owls", "--what-if", "34=East Lions", "--what-if", "49=East Bears"},
       "--what-if 49=East Bears: \"East Bears\" does not play in game 49 (\"East Owls\" v "
       "\"East Lions\")"},
      {{"--what-if", "33=East\x1b[2J"},
       "--what-if 33=East\xE2\x86\x90[2J: no team is named \"East\xE2\x86\x90[2J\""},
  };
  for (const Case& c : cases) {
    const CommandResult run = RunStandings(c.args, pool.path());
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(run.exit.code, 2) << run.exit;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "dribloto-standings: " + c.error + " (try 'dribloto-standings --help')\n");
  }
  EXPECT_EQ(pool.Files(), RoundOnePool());
}

nlohmann::json JsonOf(const std::vector<std::string>& args, const TempFolder& pool) {
  std::vector<std::string> all = {"--json"};
  all.insert(all.end(), args.begin(), args.end());
  const CommandResult run = RunStandings(all, pool.path());
  EXPECT_EQ(run.exit.code, 0) << run.exit << run.err;
  return nlohmann::json::parse(run.out);
}

// In any order on the command line, a later round's game once the games
// under it are given; the text, the JSON and the page say which games.
TEST(StandingsWhatIf, TheReportsAreAsIfAndSaySo) {
  TempFolder pool(RoundOnePool()), out;
  const std::vector<std::string> args = {"--what-if", "49=East Lions", "--what-if", "33=East Owls",
                                         "--what-if=34=East Lions"};
  const nlohmann::json json = JsonOf(args, pool);
  EXPECT_EQ(json["games_played"], 35);
  EXPECT_EQ(json["what_if"], nlohmann::json::parse(R"([{"slot": 33, "team": "East Owls"},
      {"slot": 34, "team": "East Lions"}, {"slot": 49, "team": "East Lions"}])"));
  EXPECT_EQ(JsonOf({"--what-if", "34=East Lions", "--what-if", "49=East Lions", "--what-if",
                    "33=East Owls"},
                   pool),
            json);
  std::vector<std::string> with_page = args;
  with_page.insert(with_page.end(), {"--html", out / "page.html"});
  const CommandResult text = RunStandings(with_page, pool.path());
  ASSERT_EQ(text.exit.code, 0) << text.err;
  EXPECT_EQ(text.out.rfind(
                "Pool standings after 35 of 63 games, 28 to play\n"
                "What if, not played yet: game 33 won by \"East Owls\", game 34 won by \"East\n"
                "    Lions\", game 49 won by \"East Lions\"\n",
                0),
            0u)
      << text.out;
  const std::string page = out.Read("page.html").value_or("");
  EXPECT_NE(page.find("<p class=\"what-if-games\">What if, not played yet: game 33 won by "
                      "<bdi>East Owls</bdi>, game 34"),
            std::string::npos);
  EXPECT_EQ(JsonOf({}, pool)["what_if"], nlohmann::json::array());
  EXPECT_EQ(pool.Files(), RoundOnePool());
}

// Round 2 as what-ifs is Round 2 on file, figure for figure.
TEST(StandingsWhatIf, ARoundAsIfIsThatRoundEntered) {
  TempFolder pool(RoundOnePool()), entered(RoundOnePool(2));
  std::vector<std::string> args;
  const Lines winners = Winners(TeamNames(), ChoicesFrom([](int) { return 1; }));
  for (int slot = 33; slot <= 48; ++slot) {
    args.insert(args.end(), {"--what-if", std::to_string(slot) + "=" + winners[slot]});
  }
  nlohmann::json as_if = JsonOf(args, pool);
  EXPECT_EQ(as_if["what_if"].size(), 16u);
  as_if["what_if"] = nlohmann::json::array();
  EXPECT_EQ(as_if, JsonOf({}, entered));
}

}  // namespace
}  // namespace dribloto::e2e
