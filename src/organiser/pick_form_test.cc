/*
 * Builds pages with PickForm and searches their text, without running the script. The tests check
 * the hooks that the script and other tools rely on, that names survive escaping in both markup
 * and script, that each name is isolated for text direction, and where region names appear.
 * NumberedTeams gives plain names; AwkwardTeams replaces the first five with ones that would break
 * careless quoting.
 */
#include "organiser/pick_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>

#include "organiser/picks_format.h"
#include "support/bracket_pool.h"
#include "support/text_search.h"

namespace dribloto::organiser {
namespace {

using test_support::Count;

using test_support::NumberedTeams;
using testing::HasSubstr;
using testing::Not;

// The names try, in turn: a tag, both kinds of quote with an ampersand, characters of several
// bytes, a line separator with a closing script tag and a comment opener, and a backslash with a
// tab.
TeamList AwkwardTeams() {
  TeamList teams = NumberedTeams();
  teams[1] = "<script>alert(1)</script>";
  teams[2] = "O'Neil \"Owls\" & Co";
  teams[3] = "Zoë's, Köln 東京";
  teams[4] = "line\u2028sep</SCRIPT><!--";
  teams[5] = "back\\slash\ttab";
  return teams;
}

TEST(PickForm, EveryGameIsThereOnceAndRoundOneHoldsItsTwoTeams) {
  const std::string page = PickForm(NumberedTeams(), "Office pool");
  for (int slot = 1; slot <= bracket::kSlots; ++slot) {
    const std::string hook = "data-slot=\"" + std::to_string(slot) + "\"";
    EXPECT_EQ(Count(page, hook), 1u) << slot;
    // The piece from the hook to the next closing div is the whole game, since a game holds no div
    // inside it.
    const std::string game =
        page.substr(page.find(hook), page.find("</div>", page.find(hook)) - page.find(hook));
    // Games 1 to 32 are round 1 and start with two buttons; later games start with none.
    EXPECT_EQ(Count(game, "<button"), slot <= 32 ? 2u : 0u) << slot;
    if (slot <= 32) {
      EXPECT_THAT(game, HasSubstr("data-team=\"Team " + std::to_string(2 * slot - 1) + "\""));
      EXPECT_THAT(game, HasSubstr("data-team=\"Team " + std::to_string(2 * slot) + "\""));
    }
  }
  for (const char* hook : {"id=\"member-name\"", "id=\"save\"", "id=\"picks-text\""}) {
    EXPECT_EQ(Count(page, hook), 1u) << hook;
  }
  // A second build from the same input must give the same bytes.
  EXPECT_EQ(PickForm(NumberedTeams(), "Office pool"), page);
}

TEST(PickForm, NothingIsFetchedOrKept) {
  const std::string page = PickForm(NumberedTeams(), "Office pool");
  // Ways a page could load something from elsewhere or store something in the browser.
  for (const char* outside :
       {"http:", "https:", "src=", "<link", "@import", "localStorage", "sessionStorage",
        "indexedDB", "cookie", "fetch(", "XMLHttpRequest"}) {
    EXPECT_THAT(page, Not(HasSubstr(outside))) << outside;
  }
  EXPECT_THAT(page, HasSubstr("@page{size:landscape"));
}

TEST(PickForm, AwkwardNamesShowAsTextAndReachTheScriptUnchanged) {
  const TeamList teams = AwkwardTeams();
  const std::string page = PickForm(teams, "Pool <b>& \"Co\"</b>");
  // Only the page's own script element may be there; a name that got through unescaped would add
  // to these counts.
  EXPECT_EQ(Count(page, "<script"), 1u);
  EXPECT_EQ(Count(page, "</script"), 1u);
  EXPECT_EQ(Count(page, "<!--"), 0u);
  EXPECT_EQ(Count(page, "<b>"), 0u);
  EXPECT_THAT(page, HasSubstr("<title>Pool &lt;b&gt;&amp; &quot;Co&quot;&lt;/b&gt;</title>"));
  EXPECT_THAT(page, HasSubstr("data-team=\"O&#39;Neil &quot;Owls&quot; &amp; Co\""));
  EXPECT_THAT(page, HasSubstr(">&lt;script&gt;alert(1)&lt;/script&gt;</button>"));
  // The backslash means nothing in HTML and stays, while the tab becomes a reference.
  EXPECT_THAT(page, HasSubstr("data-team=\"back\\slash&#9;tab\""));

  std::smatch match;
  // The array is written on one line, so the match stops at that line's end. It is then parsed as
  // JSON, which undoes the escapes and gives the names to compare.
  ASSERT_TRUE(std::regex_search(page, match, std::regex("const FORM_TEAMS = (\\[[^\\n]*\\]);")));
  const nlohmann::json names = nlohmann::json::parse(match[1].str());
  ASSERT_EQ(names.size(), 64u);
  for (int team = 1; team <= bracket::kTeams; ++team)
    EXPECT_EQ(names[team - 1], teams[team]) << team;
  EXPECT_THAT(page, HasSubstr("const FORM_POOL = \"" + PoolDigest(teams) + "\";"));
}

// A right-to-left name, or one holding bidi controls, cannot reorder what
// stands beside it: on the screen's buttons, those the script makes, and the
// paper bracket.
TEST(PickForm, EveryTeamNameIsIsolated) {
  TeamList teams = AwkwardTeams();
  // U+202E turns the direction of the text after it, so it would spill over without isolation.
  teams[2] = "\u202EniW I";
  const std::string page = PickForm(teams, "Pool");
  // One button for each team in round 1; later buttons are made by the script, whose own dir
  // setting is checked below.
  EXPECT_EQ(Count(page, "<button type=\"button\" dir=\"auto\" data-team="), 64u);
  EXPECT_EQ(Count(page, "<button type=\"button\" data-team="), 0u);
  EXPECT_THAT(page, HasSubstr("b.dir = \"auto\";"));
  EXPECT_EQ(Count(page, "<bdi>"), 64u);
  EXPECT_THAT(page, HasSubstr("<bdi>\u202EniW I</bdi>"));
}

TEST(PickForm, ATeamNameThatIsNotUtf8IsNamed) {
  TeamList teams = NumberedTeams();
  EXPECT_EQ(FormProblem(teams), "");
  // 0x82 can only continue a UTF-8 character, so it is invalid after a plain letter.
  teams[12] = "Caf\x82";  // code page 437 e acute
  EXPECT_EQ(FormProblem(teams), "team 12's name is not UTF-8 text");
  // These bytes follow the three-byte pattern but encode U+D800, which UTF-8 does not allow.
  teams[12] = "\xED\xA0\x80";  // a surrogate half
  EXPECT_EQ(FormProblem(teams), "team 12's name is not UTF-8 text");
}

TEST(PickForm, RegionsAreNamedOnTheTabsAndTheSheet) {
  const std::string plain = PickForm(NumberedTeams(), "Pool");
  EXPECT_THAT(plain, HasSubstr("<h2>Division 2</h2>"));
  EXPECT_THAT(plain, HasSubstr("data-label=\"Division 4\">Division 4 (15)</button>"));
  // The fallback word is "Division"; no heading or tab may say "Region".
  EXPECT_THAT(plain, Not(HasSubstr("Region ")));
  const std::string named =
      PickForm(NumberedTeams(), "Pool", {"East", "West & Co", "South", "Midwest"});
  EXPECT_THAT(named, HasSubstr("<h2>West &amp; Co</h2>"));
  EXPECT_THAT(named, HasSubstr("data-label=\"East\">East (15)</button>"));
  EXPECT_THAT(named, HasSubstr("Left: East above, West &amp; Co below &#160; Right: South above, "
                               "Midwest below"));
  EXPECT_THAT(named, Not(HasSubstr("Division ")));
}

}  // namespace
}  // namespace dribloto::organiser
