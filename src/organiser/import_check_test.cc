/*
 * Runs hand-made entries through CheckImport and compares the whole text of each error, so a
 * change of wording in the checker shows up here. Most cases start from a valid bracket and spoil
 * one thing, which makes any further error a failure too.
 */
#include "organiser/import_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/bracket_pool.h"

namespace dribloto::organiser {
namespace {

using test_support::BracketOf;
using test_support::Favourites;
using test_support::NumberedTeams;
using testing::ElementsAre;
using testing::IsEmpty;

ImportEntry Entry(const std::string& name, const PickList& picks,
                  const std::string& source = "a.picks") {
  ImportEntry entry;
  entry.source = source;
  entry.name = name;
  entry.name_place = "line 3";
  entry.picks = picks;
  for (int slot = 1; slot <= bracket::kSlots; ++slot) {
    entry.pick_places[slot] = "line " + std::to_string(slot + 3);
  }
  return entry;
}

// The errors of one entry alone, in an empty pool, so that neither room nor a repeated name can
// add to them.
std::vector<std::string> Errors(const ImportEntry& entry) {
  const ImportCheck check = CheckImport(NumberedTeams(), {}, {entry}, false);
  return {check.errors.begin(), check.errors.end()};
}

TEST(ImportCheck, AMemberWhosePicksMakeABracketPassesAsItIs) {
  // Every third game goes to its second contender: game 3, Team 5 against Team 6, goes to Team 6.
  // Later picks thus depend on earlier upsets, which a bracket of first contenders would not test.
  const PickList picks = BracketOf(NumberedTeams(), [](int slot) { return slot % 3 == 0; });
  const ImportCheck check = CheckImport(NumberedTeams(), {}, {Entry("Kim", picks)}, false);
  EXPECT_THAT(check.errors, IsEmpty());
  ASSERT_EQ(check.members.size(), 1u);
  EXPECT_EQ(check.members[0].name, "Kim");
  EXPECT_EQ(check.members[0].picks, picks);
}

TEST(ImportCheck, APickThatDiffersOnlyByBlanksAtItsEndsIsTakenAsTheTeamsOwnName) {
  PickList picks = Favourites(NumberedTeams());
  // The checked member must hold "Team 1" here without the blanks. Were they kept, they would turn
  // up again in the names of game 33's contenders.
  picks[1] = " Team 1\t";
  // The final is checked against the picks of games 61 and 62, so blanks are trimmed in later
  // rounds as well.
  picks[63] = "Team 1  ";
  const ImportCheck check = CheckImport(NumberedTeams(), {}, {Entry("Kim", picks)}, false);
  EXPECT_THAT(check.errors, IsEmpty());
  EXPECT_EQ(check.members[0].picks, Favourites(NumberedTeams()));
}

TEST(ImportCheck, NamesAreCheckedAsTheDialogueTakesThem) {
  struct Case {
    std::string name;
    std::string error;  // "" when the name is fine
  };
  std::string utf8_255;
  // 255 characters but 510 bytes: the name passes only if characters are counted. One "x" more
  // makes 256 and is refused.
  for (int i = 0; i < 255; ++i) utf8_255 += "é";
  const std::vector<Case> cases = {
      {"K", ""},
      {"  Kim, jr. ", ""},
      {std::string(255, 'k'), ""},
      {utf8_255, ""},
      {"", "a.picks: line 3: the member's name is empty"},
      {std::string(256, 'k'), "a.picks: line 3: the member's name has 256 characters; at most 255"},
      {utf8_255 + "x", "a.picks: line 3: the member's name has 256 characters; at most 255"},
      {"Kim \"the Owl\"",
       "a.picks: line 3: the member's name \"Kim \"the Owl\"\" holds a double quote, which the "
       "pool's files cannot hold"},
      {"Kim\r\nO", "a.picks: line 3: the member's name holds a line break"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> errors = Errors(Entry(c.name, Favourites(NumberedTeams())));
    // The picks are valid, so the name's own error is the only one that can appear.
    EXPECT_EQ(errors, c.error.empty() ? std::vector<std::string>{} : std::vector{c.error})
        << c.name;
  }
}

// Covers a team from another game, an unknown team and no pick at all in round 1, then a team that
// this member has already put out in round 2 and in the final.
TEST(ImportCheck, EachPickMustBeAContenderGivenTheMembersOwnEarlierPicks) {
  struct Case {
    int slot;
    std::string pick;
    std::string error;
  };
  const std::vector<Case> cases = {
      {12, "Team 25",
       "a.picks: line 15: game 12 (round 1: \"Team 23\" or \"Team 24\"): \"Team 25\" "
       "does not play in this game"},
      {12, "Team 99",
       "a.picks: line 15: game 12 (round 1: \"Team 23\" or \"Team 24\"): \"Team 99\" "
       "is no team of this pool"},
      {12, "", "a.picks: line 15: game 12 (round 1: \"Team 23\" or \"Team 24\"): no winner given"},
      // Team 3 plays in game 33, but this member picked Team 1 and Team 4.
      {33, "Team 3",
       "a.picks: line 36: game 33 (round 2: \"Team 1\" or \"Team 4\", the member's "
       "picks of games 1 and 2): \"Team 3\" does not play in this game"},
      {63, "Team 2",
       "a.picks: line 66: game 63 (final: \"Team 1\" or \"Team 33\", the member's picks "
       "of games 61 and 62): \"Team 2\" does not play in this game"},
  };
  for (const Case& c : cases) {
    PickList picks = Favourites(NumberedTeams());
    // Set in every case, so game 33 is Team 1 against Team 4 by this member's picks. It is valid,
    // and since game 33 goes to Team 1 it upsets no later game.
    picks[2] = "Team 4";  // game 2 is Team 3 against Team 4
    picks[c.slot] = c.pick;
    // Exactly one error: a wrong pick in game 12 or 33 must stay silent in the games it feeds.
    EXPECT_THAT(Errors(Entry("Kim", picks)), ElementsAre(c.error)) << c.slot << " " << c.pick;
  }
}

TEST(ImportCheck, AWrongPickIsReportedOnceNotAgainInEveryGameItFeeds) {
  PickList picks = Favourites(NumberedTeams());
  // Game 1 is Team 1 against Team 2, so this pick cannot stand and the five games after it go
  // unchecked.
  picks[1] = "Team 3";   // wrong, and picks 33, 49, 57, 61, 63 carry Team 1 on
  // Games 15 and 16 are picked rightly, so game 40 is still checked and gives the second error.
  picks[40] = "Team 1";  // wrong on its own: game 40 is fed by games 15 and 16
  const std::vector<std::string> errors = Errors(Entry("Kim", picks));
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_THAT(errors[0], testing::StartsWith("a.picks: line 4: game 1 "));
  EXPECT_THAT(errors[1], testing::StartsWith("a.picks: line 43: game 40 "));
}

TEST(ImportCheck, APoolHoldsFifteenMembersAtMost) {
  // Twelve members share one name without complaint: only the import's names are checked, not the
  // pool's against each other.
  const std::vector<Member> twelve(12, Member{"Old", Favourites(NumberedTeams())});
  std::vector<ImportEntry> three;
  for (const char* name : {"A", "B", "C"})
    three.push_back(Entry(name, Favourites(NumberedTeams())));
  // 12 and 3 make 15, the last number that fits.
  EXPECT_THAT(CheckImport(NumberedTeams(), twelve, three, false).errors, IsEmpty());
  std::vector<ImportEntry> four = three;
  four.push_back(Entry("D", Favourites(NumberedTeams())));
  // The fourth entry is valid in itself, so the one error is about room and names the whole
  // import, not a file.
  EXPECT_THAT(
      CheckImport(NumberedTeams(), twelve, four, false).errors,
      ElementsAre("the pool has 12 members and the import adds 4: a pool holds at most 15"));
}

// Four entries, two errors: "Kim" clashes with the pool and the second "Ann" with the first, while
// the first "Ann" passes and "kim" differs by case.
TEST(ImportCheck, ANameAlreadyInThePoolOrTwiceInTheImportIsRefusedUnlessAllowed) {
  const std::vector<Member> existing = {{"Kim", Favourites(NumberedTeams())}};
  const std::vector<ImportEntry> entries = {
      Entry("Kim", Favourites(NumberedTeams()), "kim.picks"),
      Entry("Ann", Favourites(NumberedTeams()), "ann.picks"),
      Entry("Ann", Favourites(NumberedTeams()), "ann (1).picks"),
      Entry("kim", Favourites(NumberedTeams()), "other.picks")};
  EXPECT_THAT(
      CheckImport(NumberedTeams(), existing, entries, false).errors,
      ElementsAre("kim.picks: line 3: \"Kim\" is already a member of the pool (--allow-same-name "
                  "adds it all the same)",
                  "ann (1).picks: line 3: \"Ann\" comes twice in this import (--allow-same-name "
                  "adds both)"));
  const ImportCheck allowed = CheckImport(NumberedTeams(), existing, entries, true);
  EXPECT_THAT(allowed.errors, IsEmpty());
  // All four are kept, repeated names included: with the one member there already they make five,
  // well within room.
  EXPECT_EQ(allowed.members.size(), 4u);
}

}  // namespace
}  // namespace dribloto::organiser
