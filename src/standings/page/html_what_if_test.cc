// The what-if's part of the page: its buttons, its table, the data its script
// reads and the policy that allows that script alone, on a pool whose names
// are markup and script.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>

#include "publish/text_forms.h"
#include "standings/page/embedded.h"
#include "standings/page/html_report.h"
#include "standings/page/what_if_script.h"
#include "support/bracket_pool.h"
#include "support/text_search.h"

namespace dribloto::standings {
namespace {

using test_support::Count;
using test_support::NumberedTeams;
using test_support::RuledPool;

// A few bytes that stand for the module: the page only carries them.
const std::string kModule("\0asm\x01\0\0\0<\"/script>", 17);

PageFacts WithModule() {
  PageFacts facts;
  facts.what_if_module = kModule;
  return facts;
}

// Round 1 on file. Team 1 (who won game 1) and a member are named to end the
// page's script; a member's name holds a line separator, which ends a
// string in older script.
class HtmlWhatIfTest : public testing::Test {
 protected:
  HtmlWhatIfTest() {
    teams[1] = "</script><script>alert('team')</script>";
    teams[3] = "<!-- Owls & \"Co\"";
    standings = Analyze(RuledPool(teams,
                                  {{"</SCRIPT>\u2028<b>Ann</b>", [](int) { return 0; }},
                                   {"Bob & Co", [](int s) { return s % 2; }},
                                   {"Cy", [](int) { return 1; }}},
                                  32),
                        {.samples = 0, .threads = 2, .progress = {}});
    html = HtmlReport(standings, WithModule());
    const size_t open = html.find("<script>");
    script = html.substr(open + 8, html.find("</script>", open) - open - 8);
  }

  // The data the script reads, as JSON.
  nlohmann::json Data() const {
    const std::string head = "const WHAT_IF = ";
    const size_t at = script.find(head);
    return nlohmann::json::parse(
        script.substr(at + head.size(), script.find("};\n", at) + 1 - at - head.size()));
  }

  TeamList teams = NumberedTeams();
  Standings standings;
  std::string html;
  std::string script;
};

TEST_F(HtmlWhatIfTest, TheOneScriptIsThePagesOwnAndNoNameEndsIt) {
  EXPECT_EQ(Count(html, "<script"), 1u);
  EXPECT_EQ(Count(html, "</script"), 1u);
  EXPECT_EQ(Count(html, "<!--"), 0u);
  EXPECT_EQ(script.find("\u2028"), std::string::npos);
  EXPECT_EQ(html.rfind("<script>const WHAT_IF = {"), html.find("<script"));
}

// The policy names the script by its digest: nothing else runs, nothing is
// fetched or sent, and the worker comes from the page itself.
TEST_F(HtmlWhatIfTest, ThePolicyAllowsThatScriptAndNoNetwork) {
  const std::string policy =
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src "
      "'none'; script-src " +
      ScriptHashSource(script) +
      " 'wasm-unsafe-eval'; worker-src blob:; style-src 'unsafe-inline'; "
      "img-src data:; base-uri 'none'; form-action 'none'\">\n";
  EXPECT_EQ(Count(html, policy), 1u);
  EXPECT_LT(html.find(policy), html.find("<title>"));
  EXPECT_EQ(html.find("unsafe-eval'"), html.find("wasm-unsafe-eval'") + 5);
}

TEST_F(HtmlWhatIfTest, NamesAndTheModuleReachTheScriptExactly) {
  const nlohmann::json data = Data();
  EXPECT_EQ(data["teams"][1], teams[1]);
  EXPECT_EQ(data["teams"][3], teams[3]);
  EXPECT_EQ(data["members"][0], "</SCRIPT>\u2028<b>Ann</b>");
  EXPECT_EQ(data["state"].size(), static_cast<size_t>(kStateSize));
  EXPECT_EQ(data["state"].get<std::vector<int32_t>>(), StateOf(standings));
  EXPECT_EQ(data["module"], Base64(kModule));
  EXPECT_EQ(data["worker"], kWhatIfWorker);
}

// Only the games still to play are offered, each round 2 game with the two
// winners that reach it; every name is text.
TEST_F(HtmlWhatIfTest, OffersTheGamesToPlayWithTheirContenders) {
  EXPECT_EQ(Count(html, "class=\"wi-game\""), 31u);
  EXPECT_EQ(Count(html, "<div class=\"wi-game\" data-slot=\"32\""), 0u);
  EXPECT_EQ(Count(html, "<button type=\"button\" dir=\"auto\" data-slot=\""), 32u);
  EXPECT_NE(html.find("<button type=\"button\" dir=\"auto\" data-slot=\"33\" data-team=\"" +
                      HtmlText(teams[standings.winners[1]]) + "\" data-n=\"" +
                      std::to_string(standings.winners[1]) + "\""),
            std::string::npos);
  EXPECT_EQ(html.find("<script>alert"), std::string::npos);
  EXPECT_NE(html.find("data-team=\"&lt;!-- Owls &amp; &quot;Co&quot;\""), std::string::npos);
}

// A game given its winner on the command line is no longer offered, and the
// module's state holds that winner as it holds the results.
TEST_F(HtmlWhatIfTest, AGameGivenOnTheCommandLineIsNotOffered) {
  const Standings given =
      Analyze(RuledPool(teams, {{"Ann", [](int) { return 0; }}}, 32),
              {.samples = 0, .threads = 1, .progress = {}}, {}, {{40, standings.winners[16]}});
  const std::string page = HtmlReport(given, WithModule());
  EXPECT_EQ(Count(page, "class=\"wi-game\""), 30u);
  EXPECT_EQ(Count(page, "<div class=\"wi-game\" data-slot=\"40\""), 0u);
  EXPECT_EQ(Count(page, "<div class=\"wi-game\" data-slot=\"39\""), 1u);
  EXPECT_EQ(StateOf(given)[kStateWinners + 40 - 1], standings.winners[16]);
}

// The table before any choice: the standings' own figures, a row a member,
// the chance to the last bit.
TEST_F(HtmlWhatIfTest, TheTableStartsAsTheStandingsStand) {
  const std::regex row("<tr data-member=\"([0-9]+)\" data-win-chance=\"([^\"]+)\"");
  int rows = 0;
  for (std::sregex_iterator it(html.begin(), html.end(), row), end; it != end; ++it, ++rows) {
    const MemberStanding& m = standings.members[std::stoi((*it)[1]) - 1];
    EXPECT_EQ(std::stod((*it)[2]), m.win_chance) << m.number;
  }
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(Count(html, "id=\"what-if-table\" data-state=\"done\""), 1u);
  EXPECT_EQ(
      Count(html, "<td class=\"name\"><bdi>&lt;/SCRIPT&gt;\u2028&lt;b&gt;Ann&lt;/b&gt;</bdi>"),
      2u);  // the standings' table and this one
  EXPECT_EQ(Count(html, "id=\"what-if-reset\""), 1u);
}

// Without the module the page says why there is no what-if, and holds no
// script at all; a finished season or an empty pool has none to offer.
TEST_F(HtmlWhatIfTest, WithoutTheModuleOrAGameLeftThereIsNoScript) {
  const std::string without = HtmlReport(standings);
  EXPECT_EQ(Count(without, "id=\"what-if-missing\""), 1u);
  EXPECT_EQ(Count(without, "<script"), 0u);
  EXPECT_EQ(Count(without, "script-src 'none'; worker-src 'none'"), 1u);
  Standings finished = Analyze(RuledPool(teams, {{"Ann", [](int) { return 0; }}}, 63),
                               {.samples = 0, .threads = 1, .progress = {}});
  EXPECT_EQ(Count(HtmlReport(finished, WithModule()), "id=\"what-if\""), 0u);
  Standings empty = standings;
  empty.members.clear();
  EXPECT_EQ(Count(HtmlReport(empty, WithModule()), "id=\"what-if\""), 0u);
}

}  // namespace
}  // namespace dribloto::standings
