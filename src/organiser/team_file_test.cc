#include "organiser/team_file.h"

#include <gtest/gtest.h>

#include "console/failure.h"
#include "support/season_script.h"

namespace dribloto::organiser {
namespace {

using test_support::Lines;
using test_support::TeamNames;

const Lines kTeams = TeamNames();
const char* const kRegions[] = {"East", "South", "Midwest", "West"};

std::string Joined(const Lines& names, const std::string& end) {
  std::string text;
  for (const std::string& name : names) text += name + end;
  return text;
}

// The season scripts' teams as CSV rows, team `changed` (1-based) given as
// `row` instead.
std::string Csv(int changed = 0, const std::string& row = "") {
  std::string text = "region,team\r\n";
  for (int team = 1; team <= 64; ++team) {
    text += team == changed ? row : std::string(kRegions[(team - 1) / 16]) + "," + kTeams[team - 1];
    text += "\r\n";
  }
  return text;
}

Lines Names(const TeamFile& file) {
  // Slot 0 of the list is skipped, as teams count from 1.
  return Lines(file.teams.begin() + 1, file.teams.end());
}

TEST(TeamFile, ReadsOneNameALineOrCsvInBracketOrder) {
  // The mark, trailing blanks, carriage returns and empty lines must leave no trace in the names.
  const TeamFile lines = ParseTeamFile("\xEF\xBB\xBF" + Joined(kTeams, "  \r\n\n"));
  EXPECT_EQ(Names(lines), kTeams);
  EXPECT_TRUE(lines.regions.empty());

  // Quotes keep the comma inside one field, but the blanks they enclose are still trimmed. The row
  // added after the 64 teams must not count as a 65th.
  std::string quoted = Csv(3, "East,\" Smith, Jr. \"") + ",\r\n";  // a spreadsheet's empty row
  const TeamFile csv = ParseTeamFile(quoted);
  Lines expected = kTeams;
  expected[2] = "Smith, Jr.";
  EXPECT_EQ(Names(csv), expected);
  EXPECT_EQ(csv.regions, (std::vector<std::string>{"East", "South", "Midwest", "West"}));
  // Accents, apostrophes and commas are all a name may hold.
  Lines awkward = kTeams;
  awkward[0] = "Saint Mary's";
  // The literal is cut where an a or b follows \xA9, because those are hex digits and would join
  // the escape.
  awkward[63] =
      "Universit\xC3\xA9 de Montr\xC3\xA9"
      "al, Qu\xC3\xA9"
      "bec";
  EXPECT_EQ(Names(ParseTeamFile(Joined(awkward, "\n"))), awkward);
}

TEST(TeamFile, RefusesWhatNoPoolCanHoldNamingTheLine) {
  Lines quote = kTeams, twice = kTeams, control = kTeams, longest = kTeams;
  quote[4] = "East \"Lions\"";
  twice[20] = kTeams[3];
  control[9] = "East\x01Rams";
  longest[0] = std::string(256, 'a');
  struct Case {
    std::string text;
    std::string error;
  };
  // Csv(8, ...) breaks in after 7 East rows, hence "7 of its sixteen". Teams 17 and 33 each open a
  // region, so an empty name or one already used is caught there.
  const std::vector<Case> cases = {
      {Joined(Lines(kTeams.begin(), kTeams.end() - 1), "\n"), "63 teams; the bracket needs 64"},
      {Joined(kTeams, "\n") + "Extra\n", "line 65: a 65th team; the bracket has 64"},
      {Joined(quote, "\n"),
       "line 5: the team's name \"East \"Lions\"\" holds a double quote, which the pool's files "
       "cannot hold"},
      {Joined(twice, "\n"),
       "line 21: \"East Foxes\" is team 4 already; every team needs a name of its own"},
      {Joined(control, "\n"),
       "line 10: the team's name \"East\xE2\x98\xBARams\" holds a control character"},
      {Joined(longest, "\n"), "line 1: the team's name has 256 characters; at most 255"},
      {Csv(5, "East,"), "line 6: the team's name is empty"},
      {Csv(17, ",South Bears"), "line 18: the region needs a name"},
      {Csv(8, "South,East Comets"),
       "line 9: region \"South\" where \"East\" has 7 of its sixteen teams; each region's rows "
       "come together"},
      {Csv(33, "East,Midwest Bears"), "line 34: region \"East\" has its sixteen teams already"},
      {Csv(2, "East,Hawks,2"), "line 3: not two fields (region,team)"},
      {Csv(2, "East,\"Hawks"), "line 3: a quoted field is not closed"},
  };
  for (const Case& c : cases) {
    try {
      ParseTeamFile(c.text);
      // A text that parses without a throw would otherwise pass unnoticed.
      ADD_FAILURE() << "taken: " << c.error;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.what(), c.error);
    }
  }
}

}  // namespace
}  // namespace dribloto::organiser
