/*
 * Checks the CSV picks code from both ends: fields and tables that CsvField and WritePicksCsv
 * write are read back through ParseCsv and ReadPicksCsv, and malformed texts must give exact error
 * messages. The round trips use names and teams full of quotes, commas, blanks and line breaks, so
 * writer and reader have to agree on quoting. The bad files are built from the writer's own header
 * and row with one thing changed, so each case differs from a good file in a single respect.
 */
#include "organiser/picks_csv.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/bracket_pool.h"

namespace dribloto::organiser {
namespace {

using test_support::BracketOf;
using test_support::NumberedTeams;
using testing::ElementsAre;

// Gives the first record only. The EXPECT lets the test go on after a parse error, so the empty
// case is needed to keep records[0] from being read when there is no record.
std::vector<std::string> Fields(std::string_view text) {
  const CsvParse parse = ParseCsv(text);
  EXPECT_EQ(parse.error, "");
  return parse.records.empty() ? std::vector<std::string>{} : parse.records[0].fields;
}

TEST(PicksCsv, FieldsAreQuotedWhenTheyMustBeAndReadBackAsWritten) {
  struct Case {
    std::string text;
    std::string field;
  };
  const std::vector<Case> cases = {
      {"plain", "plain"},
      {"", ""},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\r\nlf", "\"cr\r\nlf\""},
      {" padded ", "\" padded \""},
      {"Zoë 東京", "Zoë 東京"},
      // First in a file, a byte order mark left bare would be taken for the file's.
      {"\xEF\xBB\xBF"
       "Owls",
       "\"\xEF\xBB\xBF"
       "Owls\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CsvField(c.text), c.field) << c.text;
    // The field is read back once at the start of a row and once at its end. The first place is
    // where a bare byte order mark would be skipped; in the second, the row's CR LF follows the
    // closing quote directly.
    EXPECT_THAT(Fields(c.field + ",x\r\n"), ElementsAre(c.text, "x")) << c.text;
    EXPECT_THAT(Fields("x," + c.field + "\r\n"), ElementsAre("x", c.text)) << c.text;
  }
}

TEST(PicksCsv, ARoundTripKeepsAwkwardNamesAndTeams) {
  TeamList teams = NumberedTeams();
  teams[1] = "Owls, \"the\" Best";
  teams[2] = "Line\nBreak";
  teams[3] = " Spaced ";
  teams[4] = "Ünïcödé 🦉";
  const std::vector<Member> members = {
      {"O'Hara, \"Kim\"", BracketOf(teams, [](int) { return 0; })},
      {"Zoë\r\nSecond line", BracketOf(teams, [](int slot) { return slot % 2; })},
      {" lead", BracketOf(teams, [](int slot) { return slot > 40; })},
  };
  const std::string csv = WritePicksCsv(members);
  // The 24 characters are "Name," (5), "Game 1," and "Game 2," (7 each) and "Game " (5).
  EXPECT_EQ(csv.substr(0, 24), "Name,Game 1,Game 2,Game ");
  const ReadOutcome read = ReadPicksCsv(csv, "pool.csv", teams);
  // ASSERT here and on the size below, since the loop and the checks after it index read.members.
  ASSERT_THAT(read.errors, ElementsAre());
  ASSERT_EQ(read.members.size(), members.size());
  for (size_t i = 0; i < members.size(); ++i) {
    EXPECT_EQ(read.members[i].name, members[i].name);
    EXPECT_EQ(read.members[i].picks, members[i].picks);
  }
  // Rows are counted as a spreadsheet does, lines as an editor does: the
  // second member's row takes three lines (its name and one pick hold a
  // line break).
  EXPECT_EQ(read.members[0].name_place, "row 2 (line 2)");
  EXPECT_EQ(read.members[1].name_place, "row 3 (line 3)");
  EXPECT_EQ(read.members[2].name_place, "row 4 (line 6)");
}

TEST(PicksCsv, LineFeedsAloneAByteOrderMarkAndEmptyTrailingRowsAreFine) {
  const TeamList teams = NumberedTeams();
  std::string csv = WritePicksCsv({{"Ann", BracketOf(teams, [](int) { return 1; })}});
  std::string lf;
  for (char c : csv) {
    if (c != '\r') lf += c;
  }
  // 63 commas make 64 empty fields, the full width of a row. The first such row ends in LF, the
  // second at the end of the text, so both endings are tried.
  lf = "\xEF\xBB\xBF" + lf + std::string(63, ',') + "\n" + std::string(63, ',');
  const ReadOutcome read = ReadPicksCsv(lf, "f.csv", teams);
  ASSERT_THAT(read.errors, ElementsAre());
  ASSERT_EQ(read.members.size(), 1u);
  // Choosing 1 in every game lets the second contender through each time, which leaves the last
  // team of the list as winner of game 63.
  EXPECT_EQ(read.members[0].picks[63], "Team 64");
}

TEST(PicksCsv, BadFilesAreRefusedWithTheRowOrLine) {
  const TeamList teams = NumberedTeams();
  const std::string header = WritePicksCsv({});
  // WritePicksCsv({}) gives the header row alone, so cutting off its length leaves just Ann's row
  // with its CR LF.
  const std::string row =
      WritePicksCsv({{"Ann", BracketOf(teams, [](int) { return 0; })}}).substr(header.size());
  struct Case {
    std::string what;
    std::string text;
    std::vector<std::string> errors;
  };
  const std::vector<Case> cases = {
      {"nothing", "", {"f: no header row (Name, Game 1, ..., Game 63)"}},
      {"unclosed quote",
       header + row + "\"Bob,Team 1\r\n",
       {"f: line 3: a quoted field is not closed"}},
      {"quote inside a plain field",
       header + "Bo\"b" + row.substr(3),
       {"f: line 2: a double quote inside a field that does not start with one (quote the whole "
        "field and write the quote twice)"}},
      {"text after the closing quote",
       header + "\"Bob\" jr" + row.substr(3),
       {"f: line 2: after a quoted field's closing quote comes something other than a comma or "
        "the row's end (a double quote inside a field is written twice)"}},
      {"short row",
       header + "Bob,Team 1\r\n" + row,
       {"f: row 2 (line 2): 2 fields; a row has 64: the name, then the winners of games 1 to 63"}},
      {"semicolons",
       header + "Bob;Team 1;Team 3\r\n",
       {"f: row 2 (line 2): 1 field; a row has 64: the name, then the winners of games 1 to 63 "
        "(fields are separated by commas, not semicolons)"}},
      {"no header row",
       row + row,
       {"f: row 1 (line 1): a member's row where the header row (Name, Game 1, ..., Game 63) "
        "should be"}},
  };
  for (const Case& c : cases) {
    const ReadOutcome read = ReadPicksCsv(c.text, "f", teams);
    // The whole list is compared, so a second message for the same fault fails the case too.
    EXPECT_EQ(read.errors, c.errors) << c.what;
  }
}

}  // namespace
}  // namespace dribloto::organiser
