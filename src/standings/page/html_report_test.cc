/*
 * Checks the text of the standings page by searching the returned HTML for exact fragments and
 * counting them. A shared fixture builds a small pool by rule, analyses it and renders it once
 * with default facts. Each test reads that string, and those that need a title, region names,
 * corrections, late members or a what-if render a second page and compare. The last test instead
 * analyses its own two-member pools and overwrites fields of the result before rendering. Since
 * the matches are literal, a change to the page's tags, classes or wording has to be made here
 * too.
 */
#include "standings/page/html_report.h"

#include <gtest/gtest.h>

#include <regex>

#include "publish/text_forms.h"
#include "standings/engine/analysis.h"
#include "support/bracket_pool.h"
#include "support/text_search.h"

namespace dribloto::standings {
namespace {

using test_support::Count;

using test_support::NumberedTeams;
using test_support::RuledPool;

// Round 1 and Division 1's Round 2 games on file; a member and a team whose
// names are markup.
class HtmlReportTest : public testing::Test {
 protected:
  HtmlReportTest() {
    // Game s pairs teams 2s-1 and 2s, so Team 5 is the first team of game 3. It wins there and
    // again in game 34, which puts the markup name among both beaten opponents' results and the
    // games still to play.
    teams[5] = "<script>alert('team')</script>";
    // Each member's rule gets a game's number and returns 0 for its first team or 1 for its
    // second. Results go to the first team throughout, so member 1 is right everywhere, Cy
    // nowhere, and Bob in the even games of Round 1. The 36 games are the 32 of Round 1 plus games
    // 33 to 36.
    pool = RuledPool(teams,
                     {{"<script>alert(\"member\")</script>", [](int) { return 0; }},
                      {"Bob & Co", [](int s) { return s % 2; }},
                      {"Cy", [](int) { return 1; }}},
                     36);
    standings = Analyze(pool, {.samples = 0, .threads = 2, .progress = {}});
    html = HtmlReport(standings);
  }

  // Kept beside the pool because the what-if test looks up a team's name here and analyses the
  // same pool again.
  TeamList teams = NumberedTeams();
  Pool pool;
  Standings standings;
  std::string html;
};

TEST_F(HtmlReportTest, MarkupInNamesStaysText) {
  // A page made with default facts is expected to hold no script element at all, so a match here
  // could only be a name that reached the page unescaped. Adding a script to such pages would
  // break this check and two later ones.
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_NE(html.find("&lt;script&gt;alert(&quot;member&quot;)&lt;/script&gt;"), std::string::npos);
  EXPECT_NE(html.find("&lt;script&gt;alert(&#39;team&#39;)&lt;/script&gt;"), std::string::npos);
  EXPECT_NE(html.find("Bob &amp; Co"), std::string::npos);
}

TEST_F(HtmlReportTest, SelfContainedDeterministicAndPrintable) {
  // A second rendering of the same standings has to match to the byte, so nothing on the page may
  // depend on the clock, on chance or on an unstable order.
  EXPECT_EQ(html, HtmlReport(standings));
  // Nothing that could make a browser fetch anything.
  for (const char* part : {"http:", "https:", "//", "src=", "href=", "url(", "@import", "<link",
                           "<img", "<iframe", "<object", "<script"}) {
    EXPECT_EQ(html.find(part), std::string::npos) << part;
  }
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test: not even a blank may come before the doctype.
  EXPECT_EQ(html.rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(html.find("<meta name=\"viewport\" content=\"width=device-width"), std::string::npos);
  EXPECT_NE(html.find("@page{size:landscape"), std::string::npos);
  EXPECT_NE(html.find("@media print{"), std::string::npos);
  EXPECT_NE(html.find(".scroll{overflow-x:auto"), std::string::npos);
}

TEST_F(HtmlReportTest, StandingsTableAndChampionPicks) {
  // The class value is left open, without its closing quote, so that rows of class "member" and of
  // class "member gone" both count. The next line closes it to count the latter alone.
  EXPECT_EQ(Count(html, "<tbody class=\"member"), 3u);
  EXPECT_EQ(Count(html, "<tbody class=\"member gone\">"), 1u);  // Cy picked every loser
  EXPECT_NE(html.find("<td class=\"name\"><bdi>Cy</bdi></td>"), std::string::npos);
  EXPECT_NE(html.find("can no longer win"), std::string::npos);
  // The first member won every game so far: alone at the top, most of the
  // chance drawn as the bar's length.
  const MemberStanding& leader = standings.members[0];
  // An assertion that stops the test, because the checks of the bar below take the first member in
  // the standings to be the one drawn first.
  ASSERT_EQ(leader.rank, 1);
  EXPECT_NE(html.find("<td class=\"num\">1</td><td class=\"name\"><bdi>&lt;script&gt;"),
            std::string::npos);
  // The first group takes the bar's width, which must have exactly one decimal, and the second the
  // text beside it. The search stops at the first bar on the page.
  const std::regex bar("<span style=\"width:([0-9]+\\.[0-9])%\"></span></span>([^<]*)</td>");
  std::smatch first;
  ASSERT_TRUE(std::regex_search(html, first, bar));
  // The chance is a fraction and the width a percentage, hence the factor 100. Rounding to one
  // decimal moves a value by at most 0.05: a chance of 0.9876 is drawn as 98.8, which is 0.04 off.
  EXPECT_NEAR(std::stod(first[1]), leader.win_chance * 100, 0.05);
  EXPECT_NE(html.find("needs: "), std::string::npos);
  // Champion picks: Team 1 (in) and Team 64, picked by Cy, out in Round 1.
  EXPECT_NE(html.find("<tr><td><bdi>Team 1</bdi></td><td class=\"num\">1</td><td>in</td></tr>"),
            std::string::npos);
  EXPECT_NE(
      html.find(
          "<tr><td class=\"out\"><bdi>Team 64</bdi></td><td class=\"num\">1</td><td>out</td>"),
      std::string::npos);
}

TEST_F(HtmlReportTest, TitleAndDateOfTheData) {
  EXPECT_NE(html.find("<title>Pool standings</title>"), std::string::npos);
  EXPECT_NE(html.find("<h1>Pool standings</h1>"), std::string::npos);
  EXPECT_EQ(html.find("<time>"), std::string::npos);  // no date known

  // 2025-03-20 18:30:59 UTC: the minute the data last changed, as UTC.
  const std::string titled = HtmlReport(
      standings,
      {.title = "Kim's <b>pool</b> & \"co\"", .data_time = 1742495459, .corrections = {}});
  const std::string shown = "Kim&#39;s &lt;b&gt;pool&lt;/b&gt; &amp; &quot;co&quot;";
  EXPECT_NE(titled.find("<title>" + shown + "</title>"), std::string::npos);
  EXPECT_NE(titled.find("<h1>" + shown + "</h1>"), std::string::npos);
  EXPECT_EQ(titled.find("<b>pool"), std::string::npos);
  // The 59 seconds are dropped, not rounded up, so the page says 18:30 and not 18:31.
  EXPECT_NE(titled.find("<time>2025-03-20 18:30 UTC</time>"), std::string::npos);
}

// The <details> of member `number`, from its start to its end.
std::string MemberPicks(const std::string& html, int number) {
  const size_t start = html.find("<details class=\"picks\" id=\"picks-" + std::to_string(number));
  // Without this, substr would throw for a member who is not on the page. The empty string makes
  // the caller's search for the summary fail instead, with a readable message.
  if (start == std::string::npos) return "";
  // The cut ends before the first closing tag after the start, so it holds one member's picks only
  // as long as no other details element is nested inside.
  return html.substr(start, html.find("</details>", start) - start);
}

TEST_F(HtmlReportTest, EveryMembersPicksMarked) {
  EXPECT_EQ(Count(html, "<details class=\"picks\""), 3u);
  // The first member picked every first team, as the results went: 36
  // right and 27 possible. Cy picked every second team: 36 wrong, and the
  // rest are teams already out.
  struct Case {
    int number;
    std::string name;
    // The four counts of a case add up to 63, one for each game of the bracket: 36 decided ones,
    // right or wrong, and 27 to come, still possible or already lost.
    size_t ok, miss, live, dead;
  };
  // Members are numbered from 1 in the order the pool lists them, not by place. Names are given in
  // their escaped form, as the page has them.
  const Case cases[] = {
      {1, "&lt;script&gt;alert(&quot;member&quot;)&lt;/script&gt;", 36, 0, 27, 0},
      {3, "Cy", 0, 36, 0, 27},
  };
  for (const Case& c : cases) {
    const std::string picks = MemberPicks(html, c.number);
    EXPECT_NE(picks.find("<summary><span class=\"who\"><bdi>" + c.name + "</bdi></span>"),
              std::string::npos)
        << picks.substr(0, 300);
    EXPECT_EQ(Count(picks, "<li class=\"ok\">"), c.ok) << c.name;
    EXPECT_EQ(Count(picks, "<li class=\"miss\">"), c.miss) << c.name;
    EXPECT_EQ(Count(picks, "<li class=\"live\">"), c.live) << c.name;
    EXPECT_EQ(Count(picks, "<li class=\"dead\">"), c.dead) << c.name;
  }
  // Bob picked the second team of every odd game and the first of every
  // even one: Team 3 in slot 33 (Team 1 won it), Team 19 in slot 37 (still
  // in) and Team 22 in slot 38 (out in Round 1).
  const std::string bob = MemberPicks(html, 2);
  EXPECT_NE(bob.find("<summary><span class=\"who\"><bdi>Bob &amp; Co</bdi></span>"),
            std::string::npos);
  // The second fragment runs across two list items, so it also checks that games 37 and 38 follow
  // each other. The 16 right picks are the even games of Round 1; in games 33 to 36 Bob has Teams
  // 3, 6, 11 and 14, and all four lost.
  for (const char* item :
       {"<li class=\"miss\"><span class=\"mark\">✗</span><bdi>Team 3</bdi><span "
        "class=\"won-by\"><bdi>Team 1</bdi> won",
        "<li class=\"live\"><span class=\"mark\">○</span><bdi>Team 19</bdi></li><li "
        "class=\"dead\"><span class=\"mark\">⊘</span><bdi>Team 22</bdi></li>",
        "<span class=\"ok\">✓ 16 right</span>"}) {
    EXPECT_NE(bob.find(item), std::string::npos) << item;
  }
}

TEST_F(HtmlReportTest, BracketPictures) {
  EXPECT_EQ(Count(html, "<svg class=\"bracket\""), 5u);
  EXPECT_EQ(Count(html, "aria-label=\"Division "), 4u);
  // 32 played games in Round 1 and 4 in Round 2: a winner and a beaten team each.
  EXPECT_EQ(Count(html, "<g class=\"e won\">"), 36u);
  EXPECT_EQ(Count(html, "<g class=\"e lost\">"), 36u);
  // Division 1's two Round 3 games and the other divisions' twelve Round 2
  // games are to play with both contenders known.
  EXPECT_EQ(Count(html, "<g class=\"e open\">"), 2u * (2 + 12));
  // An SVG title holds plain text, so the name stands between the Unicode isolate characters
  // U+2068 and U+2069, which do there what bdi does in HTML. Only the first member picked Team 9,
  // so the singular "member" is tested as well.
  EXPECT_NE(html.find("<title>\u2068Team 9\u2069 (1 member picked it to win this game)</title>"),
            std::string::npos);
  // The closing tag in the search keeps Team 1 from being found in Team 10.
  for (int team = 1; team <= bracket::kTeams; ++team) {
    if (team == 5) continue;
    EXPECT_NE(html.find(">Team " + std::to_string(team) + "</text>"), std::string::npos) << team;
  }
  EXPECT_NE(html.find("<figcaption>Division 3</figcaption>"), std::string::npos);
  PageFacts facts;
  facts.regions = {"East", "West <b>", "South", "Midwest"};
  const std::string named = HtmlReport(standings, facts);
  // With all four names given, the default must be gone from labels, captions and running text
  // alike.
  EXPECT_EQ(Count(named, "Division "), 0u);
  EXPECT_NE(named.find("<figcaption>West &lt;b&gt;</figcaption>"), std::string::npos);
  EXPECT_NE(named.find("aria-label=\"Midwest\""), std::string::npos);
  // The order of the names decides the pairing: the first region meets the second, and the third
  // meets the fourth.
  EXPECT_NE(named.find("(the winners of East and West &lt;b&gt; meet, and those of South and "
                       "Midwest)"),
            std::string::npos);
}

TEST_F(HtmlReportTest, CorrectionsFromTheChangeLogCloseThePage) {
  EXPECT_EQ(html.find("Corrected"), std::string::npos);
  const std::string page = HtmlReport(
      standings, {.title = "",
                  .data_time = 0,
                  .corrections = {{"2025-03-21 14:02:11", "game 12: <b>Owls</b>, was Bison"}}});
  // The fragment runs on to the end of the body, which proves that nothing follows the section.
  // The time loses its seconds, and the text from the log is escaped like a name.
  EXPECT_NE(
      page.find(
          "<section id=\"corrections\">\n<h2>Corrections</h2>\n<ul>\n<li>Corrected: "
          "<bdi>game 12: &lt;b&gt;Owls&lt;/b&gt;, was Bison</bdi> (2025-03-21 14:02)</li>\n</ul>\n"
          "</section>\n</body>"),
      std::string::npos)
      << page.substr(page.size() - 400);
}

TEST_F(HtmlReportTest, MembersAddedLateAreMarkedAndTheMarkExplained) {
  EXPECT_EQ(html.find(">late<"), std::string::npos);
  EXPECT_EQ(html.find("Late:"), std::string::npos);
  PageFacts facts;
  facts.late = {3};
  const std::string page = HtmlReport(standings, facts);
  EXPECT_NE(page.find("<td class=\"name\"><bdi>Cy</bdi><span class=\"tag\">late</span></td>"),
            std::string::npos);
  // "Co" is the end of Bob's name, so this shows that the mark goes to the listed member and not
  // to his neighbour.
  EXPECT_EQ(page.find("Co</bdi><span class=\"tag\">late"), std::string::npos);
  EXPECT_NE(page.find("Late: picks added after results were in."), std::string::npos);
}

TEST_F(HtmlReportTest, WhatIfsAreNamedUnderTheStateLine) {
  EXPECT_EQ(html.find("what-if-games"), std::string::npos);
  // Game 49 is between the winners of games 33 and 34, so the supposed winner has to be one of
  // these. Here it is Team 5, the one with the markup name, and the last check of this test covers
  // its escaping too.
  const int team = standings.winners[34];
  const Standings as_if =
      Analyze(pool, {.samples = 0, .threads = 2, .progress = {}}, {}, {{49, team}});
  const std::string page = HtmlReport(as_if);
  EXPECT_NE(page.find("to play. Points for a correct pick, rounds 1 to 6: 1, 2, 4, 8, 16, 32.</p>\n"
                      "<p class=\"what-if-games\">What if, not played yet: game 49 won by " +
                      HtmlName(teams[team]) + ".</p>\n"),
            std::string::npos);
  EXPECT_EQ(page.find("<script"), std::string::npos);
}

}  // namespace
}  // namespace dribloto::standings

namespace dribloto::standings {
namespace {

// What the page says of its chances: by the game model, whether they are
// counted or drawn, and at the season's end who won instead.
TEST(HtmlReportNotesTest, TheChancesNoteFollowsTheModelAndTheEndNamesTheWinners) {
  // Ann always takes the first team, as the results do, so Bob's rule alone decides whether the
  // pool ends with one winner or a tie.
  const auto analyzed = [](int games, auto rule_of_bob) {
    return Analyze(RuledPool(NumberedTeams(),
                             {{"Ann & Co", [](int) { return 0; }}, {"Bob", rule_of_bob}}, games),
                   {.samples = 0, .threads = 1, .progress = {}});
  };
  const auto first = [](int) { return 0; };
  const auto odd = [](int s) { return s % 2; };
  const struct {
    const char* label;
    Standings standings;
    std::string model;
    bool exact;
    // Fragments the page must contain, and fragments it must not. With 48 games on file, 63 - 48 =
    // 15 are left. A perfect bracket scores 192, since each of the six rounds is worth 32 points:
    // 32 x 1, 16 x 2, 8 x 4 and so on to 1 x 32.
    std::vector<std::string> said, unsaid;
  } cases[] = {
      {"equal, counted",
       analyzed(48, odd),
       "equal",
       true,
       {"every way the 15 games left can go counts as equally likely"},
       {"ratings", "class=\"winner\""}},
      {"ratings, counted",
       analyzed(48, odd),
       "ratings",
       true,
       {"every way the 15 games left can go is counted, each weighed by its chance under the "
        "teams' ratings"},
       {"equally likely"}},
      {"ratings, drawn",
       analyzed(48, odd),
       "ratings",
       false,
       {"random ways the 15 games left can go (the same ones every time), drawn by the teams' "
        "ratings;"},
       {"equally likely"}},
      {"the end, one winner",
       analyzed(63, odd),
       "ratings",
       true,
       {"<p class=\"winner\"><bdi>Ann &amp; Co</bdi> won the pool with 192 points; <bdi>Team "
        "1</bdi> won the tournament.</p>"},
       {"games left", "Win chances"}},
      {"the end, a tie",
       analyzed(63, first),
       "equal",
       true,
       {"<p class=\"winner\"><bdi>Ann &amp; Co</bdi> and <bdi>Bob</bdi> share first place in "
        "the pool with 192 points each; <bdi>Team 1</bdi> won the tournament.</p>"},
       {"games left", "Win chances"}},
  };
  // Taken by value because the cases are const and the loop changes the standings of each.
  for (auto c : cases) {
    SCOPED_TRACE(c.label);
    // The model and the way of counting are set on the finished analysis, so the wording is tested
    // without ratings or random draws; the chances themselves stay as they were computed.
    c.standings.model = c.model;
    c.standings.exact = c.exact;
    // Kept in step with the flag above: no samples when every way is counted, some when the ways
    // are drawn.
    c.standings.samples = c.exact ? 0 : 1000;
    const std::string page = HtmlReport(c.standings);
    for (const std::string& part : c.said) EXPECT_NE(page.find(part), std::string::npos) << part;
    for (const std::string& part : c.unsaid) EXPECT_EQ(page.find(part), std::string::npos) << part;
  }
}

}  // namespace
}  // namespace dribloto::standings
