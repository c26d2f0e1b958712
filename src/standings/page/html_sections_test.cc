// The page's sections on what can still happen and how the race went, drawn
// from figures set by hand on a small pool's standings.
#include <gtest/gtest.h>

#include <cstring>
#include <regex>

#include "standings/page/html_report.h"
#include "support/bracket_pool.h"
#include "support/text_search.h"

namespace dribloto::standings {
namespace {

using test_support::Count;

using test_support::NumberedTeams;
using test_support::RuledPool;

Chance Known(double value) {
  return {value, 0};
}

// Round 1 on file; three members, the first with a name that is markup.
// Team 17 is called "<i>Owls</i>".
class HtmlSectionsTest : public testing::Test {
 protected:
  HtmlSectionsTest() {
    TeamList teams = NumberedTeams();
    teams[17] = "<i>Owls</i>";
    standings = Analyze(RuledPool(teams,
                                  {{"<b>Ann</b>", [](int) { return 0; }},
                                   {"Bob & Co", [](int s) { return s % 2; }},
                                   {"Cy", [](int) { return 1; }}},
                                  32),
                        {.samples = 0, .threads = 2, .progress = {}});
    standings.next_games = {{.slot = 41,
                             .round = 2,
                             .teams = {17, 19},
                             .names = {"<i>Owls</i>", "Team 19"},
                             .chance_first = 0.5,
                             .picked = {1, 2}},
                            {.slot = 42,
                             .round = 2,
                             .teams = {21, 23},
                             .names = {"Team 21", "Team 23"},
                             .chance_first = 0.5,
                             .picked = {3, 0}}};
    standings.members[0].rooting = {{41, Known(0.5), Known(0.3)}, {42, Known(0.4), {}}};
    standings.members[1].rooting = {{41, Known(0.3), Known(0.4)}, {42, Known(0.35), Known(0.35)}};
    standings.members[2].rooting = {{41, Known(0), Known(0)}, {42, Known(0), Known(0)}};
    standings.title_scenarios = {{1, "Team 1", 0.3, {Known(0.6), Known(0.2), Known(0.2)}},
                                 {17, "<i>Owls</i>", 0.5, {Known(0.4), Known(0.4), Known(0.2)}},
                                 {33, "Team 33", 0.2, {Known(0), Known(1), Known(0)}}};
    standings.history = {{0, false, 1000, {{1, 0, 1, 0.2}, {2, 0, 1, 0.2}, {3, 0, 1, 0.6}}}};
    const double now[] = {0.5, 0.5, 0};
    for (size_t k = 0; k < 3; ++k) standings.members[k].win_chance = now[k];
    html = HtmlReport(standings);
  }

  Standings standings;
  std::string html;
};

TEST_F(HtmlSectionsTest, RootingGuideGivesEachSwingByItsSign) {
  EXPECT_EQ(html.find("<i>"), std::string::npos);
  EXPECT_EQ(html.find("<b>Ann"), std::string::npos);
  EXPECT_EQ(Count(html, "<th class=\"game\">"), 2u);
  EXPECT_NE(
      html.find(
          "<th class=\"game\"><span class=\"first\"><bdi>&lt;i&gt;Owls&lt;/i&gt;</bdi></span>"),
      std::string::npos);
  // The members by place: Ann, with every Round 1 pick right, first.
  EXPECT_NE(html.find("<th class=\"who\"><bdi>&lt;b&gt;Ann&lt;/b&gt;</bdi></th><th class=\"who\">"),
            std::string::npos);
  struct Case {
    std::string cell;
  };
  const Case cases[] = {
      // Names in an attribute, where no markup can go, between FSI and PDI.
      {"<td class=\"swing up\" title=\"\u2068&lt;b&gt;Ann&lt;/b&gt;\u2069: 50.0% if "
       "\u2068&lt;i&gt;Owls&lt;/i&gt;\u2069 win, 30.0% if \u2068Team 19\u2069 win\" "
       "style=\"background:rgba(47,109,181,0.40)\">+20.0</td>"},
      {"<td class=\"swing\" title=\"\u2068&lt;b&gt;Ann&lt;/b&gt;\u2069: 40.0% if \u2068Team "
       "21\u2069 win, unknown if \u2068Team 23\u2069 win\">?</td>"},
      {"style=\"background:rgba(217,130,43,0.25)\">−10.0</td>"},
      {"<td class=\"swing even\" title=\"\u2068Bob &amp; Co\u2069: 35.0% if \u2068Team "
       "21\u2069 win, 35.0% if \u2068Team 23\u2069 win\">0</td>"},
  };
  for (const Case& c : cases) EXPECT_NE(html.find(c.cell), std::string::npos) << c.cell;
  EXPECT_EQ(Count(html, "<td class=\"swing even\""), 1u);  // Bob's second
  // Cy, who picked every Round 1 loser, can no longer win: no column.
  EXPECT_EQ(html.find("<th class=\"who\"><bdi>Cy</bdi></th>"), std::string::npos);
  EXPECT_EQ(Count(html, "<th class=\"who\">"), 2u);
}

TEST_F(HtmlSectionsTest, RootingCardsGiveEachMemberTheTeamToRootForAndBothChances) {
  // A card for each member who can still win, the games that move the
  // chance at all, the larger swing first; Cy, who cannot win, has none.
  EXPECT_EQ(Count(html, "<li class=\"card\">"), 2u);
  EXPECT_NE(html.find("<li class=\"card\"><span class=\"who\"><bdi>&lt;b&gt;Ann&lt;/b&gt;</bdi>"
                      "</span> <span class=\"sum\">50.0% now</span><ul><li><span class=\"first\">"
                      "<bdi>&lt;i&gt;Owls&lt;/i&gt;</bdi></span> over <bdi>Team 19</bdi>: "
                      "<b>50.0%</b> against 30.0%</li></ul></li>"),
            std::string::npos);
  EXPECT_NE(
      html.find("<span class=\"who\"><bdi>Bob &amp; Co</bdi></span> <span class=\"sum\">"
                "50.0% now</span><ul><li><span class=\"second\"><bdi>Team 19</bdi></span> "
                "over <bdi>&lt;i&gt;Owls&lt;/i&gt;</bdi>: <b>40.0%</b> against 30.0%</li></ul>"),
      std::string::npos);
  Standings still = standings;
  for (MemberStanding& m : still.members) m.rooting = {{41, Known(0.2), Known(0.2)}, {42, {}, {}}};
  EXPECT_NE(HtmlReport(still).find("No game ready to play moves this chance."), std::string::npos);
}

TEST_F(HtmlSectionsTest, SwingsTooSmallForATenthKeepTheirSign) {
  const struct {
    double first, second;
    const char* shown;
  } cases[] = {{0.30004, 0.3, ">+0.0</td>"}, {0.3, 0.30004, ">−0.0</td>"}, {0.3, 0.3, ">0</td>"}};
  for (const auto& c : cases) {
    Standings tiny = standings;
    tiny.members[1].rooting[0] = {41, Known(c.first), Known(c.second)};
    const std::string page = HtmlReport(tiny);
    const size_t bob = page.find("title=\"\u2068Bob &amp; Co\u2069: ");
    ASSERT_NE(bob, std::string::npos);
    EXPECT_EQ(page.compare(page.find('>', bob), std::strlen(c.shown), c.shown), 0) << c.shown;
    EXPECT_EQ(page.find("&lt;0.1"), std::string::npos);
  }
}

TEST_F(HtmlSectionsTest, TitleScenariosMostLikelyChampionFirstWithWhoThenWins) {
  const size_t owls = html.find("<tr><td class=\"team\"><bdi>&lt;i&gt;Owls&lt;/i&gt;</bdi></td>");
  const size_t one = html.find("<tr><td class=\"team\"><bdi>Team 1</bdi></td>");
  const size_t other = html.find("<tr><td class=\"team\"><bdi>Team 33</bdi></td>");
  ASSERT_NE(owls, std::string::npos);
  EXPECT_LT(owls, one);
  EXPECT_LT(one, other);
  // Ann picked Team 1 to win it all, Cy Team 64 (out), Bob Team 3.
  EXPECT_NE(html.find("<td class=\"num\">30.0%</td><td class=\"num\">1</td><td><span "
                      "class=\"member-name\"><bdi>&lt;b&gt;Ann&lt;/b&gt;</bdi></span> 60.0%; "
                      "<span class=\"member-name\"><bdi>Bob &amp; Co</bdi></span>, <span "
                      "class=\"member-name\"><bdi>Cy</bdi></span> 20.0% each</td>"),
            std::string::npos);
  EXPECT_NE(html.find("&lt;b&gt;Ann&lt;/b&gt;</bdi></span>, <span class=\"member-name\"><bdi>Bob "
                      "&amp; Co</bdi></span> 40.0% each</td>"),
            std::string::npos);
  EXPECT_NE(html.find("<span class=\"member-name\"><bdi>Bob &amp; Co</bdi></span> 100%</td>"),
            std::string::npos);
}

TEST_F(HtmlSectionsTest, RaceChartHasALinePerMemberThroughEveryPoint) {
  ASSERT_NE(html.find("<svg class=\"chart\""), std::string::npos);
  EXPECT_EQ(Count(html, "<polyline points=\""), 3u);
  // The start and now: two points a line, each a dot.
  const std::regex line("<polyline points=\"([0-9.]+),([0-9.]+) ([0-9.]+),([0-9.]+)\">");
  std::smatch first;
  ASSERT_TRUE(std::regex_search(html, first, line));
  EXPECT_LT(std::stod(first[1]), std::stod(first[3]));
  EXPECT_EQ(Count(html, "<circle "), 6u);
  EXPECT_EQ(Count(html, ">start</text>"), 2u);  // the label and its short form
  EXPECT_NE(html.find("Estimated from random completions: start.</p>"), std::string::npos);
  EXPECT_EQ(Count(html, ">now</text>"), 2u);
  EXPECT_NE(html.find("<title>\u2068&lt;b&gt;Ann&lt;/b&gt;\u2069</title></polyline>"),
            std::string::npos);
  EXPECT_EQ(Count(html, "<li><span class=\"swatch\""), 3u);
  EXPECT_NE(html.find("<span class=\"member-name\"><bdi>&lt;b&gt;Ann&lt;/b&gt;</bdi></span> "),
            std::string::npos);
  // Cy falls from 60% at the start to 0 now: from the top of the chart
  // (60%, in steps of 15%) to its floor.
  const std::regex cy(
      "<polyline points=\"[0-9.]+,([0-9.]+) [0-9.]+,([0-9.]+)\"><title>\u2068Cy\u2069<");
  std::smatch fall;
  ASSERT_TRUE(std::regex_search(html, fall, cy));
  EXPECT_EQ(fall[1], "14.0");
  EXPECT_EQ(fall[2], "300.0");
  for (const char* tick :
       {">0%</text>", ">15%</text>", ">30%</text>", ">45%</text>", ">60%</text>"}) {
    EXPECT_NE(html.find(tick), std::string::npos) << tick;
  }
}

// The row of a member in the table of everyone's last rounds.
std::string LastRoundsRow(const std::string& html, const std::string& member) {
  const size_t at = html.find("<tr><th class=\"picker\"><bdi>" + member + "</bdi></th>");
  return at == std::string::npos ? "" : html.substr(at, html.find("</tr>", at) - at);
}

TEST(HtmlLastRoundsTest, EveryMembersSemiFinalistsFinalistsAndChampionInOrOut) {
  // Ann picks every first team, Cy every second, Bob the first in odd games.
  const auto pool_after = [](int games) {
    return Analyze(RuledPool(NumberedTeams(),
                             {{"Ann", [](int) { return 0; }},
                              {"Bob", [](int s) { return s % 2; }},
                              {"Cy", [](int) { return 1; }}},
                             games),
                   {.samples = 0, .threads = 1, .progress = {}});
  };
  const struct {
    int games;
    const char* member;
    std::vector<std::string> teams;  // semi-finalists, finalists, champion
    size_t in, made_it, out;
  } cases[] = {
      // After Round 1 the first teams are all still in, the second all out.
      {32,
       "Ann",
       {"Team 1", "Team 17", "Team 33", "Team 49", "Team 1", "Team 33", "Team 1"},
       7,
       0,
       0},
      {32,
       "Cy",
       {"Team 16", "Team 32", "Team 48", "Team 64", "Team 32", "Team 64", "Team 64"},
       0,
       0,
       7},
      // At the end Ann's picks all came true; Cy's team lost in Round 1.
      {63, "Ann", {"Team 1", "Team 49"}, 0, 7, 0},
      {63, "Cy", {"Team 64"}, 0, 0, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.games) + " " + c.member);
    const std::string row = LastRoundsRow(HtmlReport(pool_after(c.games)), c.member);
    ASSERT_NE(row, "");
    EXPECT_EQ(Count(row, "<li "), 7u);
    EXPECT_EQ(Count(row, "<span class=\"tag\">in</span>"), c.in);
    EXPECT_EQ(Count(row, "<span class=\"tag\">made it</span>"), c.made_it);
    EXPECT_EQ(Count(row, "<span class=\"tag\">out</span>"), c.out);
    size_t at = 0;
    for (const std::string& team : c.teams) {
      at = row.find("<bdi>" + team + "</bdi><span", at);
      EXPECT_NE(at, std::string::npos) << team << "\n" << row;
    }
  }
}

TEST_F(HtmlSectionsTest, SectionsWithoutFiguresAreLeftOut) {
  Standings bare = standings;
  bare.next_games.clear();
  bare.title_scenarios.clear();
  bare.history.clear();
  for (MemberStanding& m : bare.members) m.rooting.clear();
  const std::string page = HtmlReport(bare);
  for (const char* part : {"id=\"guide\"", "id=\"scenarios\"", "id=\"race\""}) {
    EXPECT_NE(html.find(part), std::string::npos) << part;
    EXPECT_EQ(page.find(part), std::string::npos) << part;
  }
}

}  // namespace
}  // namespace dribloto::standings
