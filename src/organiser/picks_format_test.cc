#include "organiser/picks_format.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/bracket_pool.h"

namespace dribloto::organiser {
namespace {

using test_support::BracketOf;
using test_support::NumberedTeams;
using testing::ElementsAre;
using testing::HasSubstr;

// Odd games go to the second contender and even games to the first: for game 1 the choice is 1,
// which gives Team 2. The comma and the apostrophe must come through unchanged.
Member Kim() {
  return {"Kim O'Hara, jr.", BracketOf(NumberedTeams(), [](int slot) { return slot % 2; })};
}

std::string Text() {
  return WritePicksText(NumberedTeams(), Kim());
}

// Changes the first match alone. Patterns such as "game 1:" keep their colon so that they cannot
// hit "game 10:".
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

std::string CrLf(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

// The constant pins the hash itself, since a round trip would still succeed if writer and reader
// changed it together.
TEST(PicksFormat, TheDigestIsFnv1aOverTheNamesEachEndedByALineFeed) {
  // Worked out by hand from the documented definition, not by this code.
  EXPECT_EQ(PoolDigest(NumberedTeams()), "74c05a0a494810c3");
  TeamList other = NumberedTeams();
  other[64] = "Team 64 ";
  EXPECT_NE(PoolDigest(other), PoolDigest(NumberedTeams()));
  // The empty second name still adds its own line feed, so the hashed text has two in a row after
  // "Team 2" where the plain list has one.
  TeamList joined = NumberedTeams();
  joined[1] = "Team 1\nTeam 2";  // no two lists may run together into one text
  joined[2] = "";
  EXPECT_NE(PoolDigest(joined), PoolDigest(NumberedTeams()));
}

TEST(PicksFormat, WrittenTextReadsBackInAnyLineEndingAndWithAByteOrderMark) {
  const std::string text = Text();
  EXPECT_EQ(text.substr(0, text.find("game 2:")),
            "dribloto picks 1\npool 74c05a0a494810c3\nname Kim O'Hara, jr.\ngame 1: Team 2\n");
  for (const std::string& variant : {text, CrLf(text), "\xEF\xBB\xBF" + text, text + "\n\n  \n",
                                     Replace(text, "game 12:", "\ngame 12:")}) {
    const ReadOutcome read = ReadPicksText(variant, "kim.picks", NumberedTeams());
    // Fatal checks, because members[0] below does not exist when the file was refused.
    ASSERT_THAT(read.errors, ElementsAre());
    ASSERT_EQ(read.members.size(), 1u);
    EXPECT_EQ(read.members[0].name, Kim().name);
    EXPECT_EQ(read.members[0].picks, Kim().picks);
    EXPECT_EQ(read.members[0].source, "kim.picks");
    EXPECT_EQ(read.members[0].name_place, "line 3");
  }
  EXPECT_EQ(ReadPicksText(text, "k", NumberedTeams()).members[0].pick_places[63], "line 66");
}

TEST(PicksFormat, NamesKeepTheirBlanksAndGameLinesMayComeInAnyOrder) {
  TeamList teams = NumberedTeams();
  teams[1] = " Team 1 ";
  Member member = {"  Ann ", BracketOf(teams, [](int) { return 0; })};
  std::string text = WritePicksText(teams, member);
  text = Replace(text, "game 1:  Team 1 \n", "") + "game 1:  Team 1 \n";
  const ReadOutcome read = ReadPicksText(text, "ann.picks", teams);
  ASSERT_THAT(read.errors, ElementsAre());
  EXPECT_EQ(read.members[0].name, "  Ann ");
  EXPECT_EQ(read.members[0].picks[1], " Team 1 ");
  EXPECT_EQ(read.members[0].pick_places[1], "line 66");
}

TEST(PicksFormat, BadFilesAreRefusedWithTheLineAndWhatIsWrong) {
  TeamList other_pool = NumberedTeams();
  other_pool[17] = "Team Seventeen";
  const std::string other_text = WritePicksText(other_pool, Kim());
  struct Case {
    std::string what;
    std::string text;
    std::vector<std::string> errors;
  };
  const std::vector<Case> cases = {
      {"empty", "\n\n", {"f: empty: no picks in it"}},
      {"other format",
       "Name,Game 1\n",
       {"f: line 1: not a picks file: its first line is not \"dribloto picks 1\""}},
      {"later version",
       Replace(Text(), "picks 1", "picks 2"),
       {"f: line 1: picks of format version 2; this program reads version 1"}},
      {"no pool line",
       Replace(Text(), "pool ", "pol "),
       {"f: line 2: the line \"pool ...\" that names the pool should follow"}},
      {"other pool", other_text, {"f: line 2: made for another pool: the teams differ"}},
      {"no name line",
       Replace(Text(), "name ", "nam "),
       {"f: line 3: the line \"name ...\" with the member's name should follow"}},
      {"game 0",
       Replace(Text(), "game 1:", "game 0:"),
       {"f: line 4: not a line \"game N: TEAM\" with N from 1 to 63",
        "f: line 66: game 1 missing"}},
      {"game 64 and no colon",
       Replace(Replace(Text(), "game 5:", "game 64:"), "game 6:", "game 6"),
       {"f: line 8: not a line \"game N: TEAM\" with N from 1 to 63",
        "f: line 9: not a line \"game N: TEAM\" with N from 1 to 63",
        "f: line 66: games 5, 6 missing"}},
      {"repeated game",
       Replace(Text(), "game 40:", "game 39:"),
       {"f: line 43: game 39 again (first on line 42)", "f: line 66: game 40 missing"}},
      {"games cut off",
       Text().substr(0, Text().find("game 41:")),
       {"f: line 43: games 41-63 missing"}},
      {"stray line",
       Replace(Text(), "game 7:", "Regards, Kim\ngame 7:"),
       {"f: line 10: not a line \"game N: TEAM\" with N from 1 to 63"}},
  };
  for (const Case& c : cases) {
    const ReadOutcome read = ReadPicksText(c.text, "f", NumberedTeams());
    EXPECT_EQ(read.errors, c.errors) << c.what;
    EXPECT_TRUE(read.members.empty()) << c.what;
  }
}

TEST(PicksFormat, TwoRangesAndSingleGamesAreListedApart) {
  std::string text = Text();
  // The damaged lines give errors of their own first, so the list of missing games is the last.
  // Games 10 to 13 join into a range, while the pair 5, 6 above stayed apart.
  for (const char* game : {"game 3:", "game 10:", "game 11:", "game 12:", "game 13:"}) {
    text = Replace(text, game, "gone");
  }
  const ReadOutcome read = ReadPicksText(text, "f", NumberedTeams());
  EXPECT_THAT(read.errors.back(), HasSubstr("games 3, 10-13 missing"));
}

}  // namespace
}  // namespace dribloto::organiser
