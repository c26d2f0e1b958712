/*
 * Pins down how logged corrections are read one at a time and then merged into what members see.
 * The first test writes a whole log as text, takes it through CorrectionsIn and then
 * NetCorrections, and compares both the stamps and the wording. The second hands single texts
 * straight to ParseCorrection. Both walk a table of cases, so a new rule or form needs just a new
 * row.
 */
#include "standings/net_corrections.h"

#include <gtest/gtest.h>

namespace dribloto::standings {
namespace {

TEST(NetCorrections, OneLinePerGameAgainstTheWinnerFirstEntered) {
  struct Case {
    const char* name;
    std::string log;  // correct lines' texts, a minute apart
    int rounds_in;
    std::vector<Correction> shown;
  };
  // The enter line at the top is in none of the expected results, so each case also checks that it
  // is left out.
  auto log = [](std::initializer_list<const char*> whats) {
    std::string text = "2025-03-20 10:00:00 enter: Round 1 (games 1-32)\n";
    int minute = 0;
    for (const char* what : whats) {
      // The minute fills one digit after "14:0", so a case can hold at most ten texts before its
      // stamps go wrong.
      text += "2025-03-21 14:0" + std::to_string(minute++) + ":00 correct: " + what + "\n";
    }
    return text;
  };
  // Games 33 to 48 make up round 2, so in the case with game 40 the removal of rounds 2-3 ends
  // that game's first correction; its later line is then measured from "Lions", not from "Owls".
  const std::vector<Case> cases = {
      {"the older unquoted form",
       log({"game 12: East Owls, was West Bison"}),
       1,
       {{"2025-03-21 14:00:00", "game 12: East Owls, was West Bison"}}},
      {"rounds still out",
       log({R"(game 1: "East Hawks", was "East Bears"; rounds 2-4 removed)"}),
       1,
       {{"2025-03-21 14:00:00", "game 1: East Hawks, was East Bears; rounds 2-4 removed"}}},
      {"rounds partly in again",
       log({R"(game 1: "East Hawks", was "East Bears"; rounds 2-4 removed)"}),
       2,
       {{"2025-03-21 14:00:00", "game 1: East Hawks, was East Bears; rounds 3-4 removed"}}},
      {"rounds all in again",
       log({R"(game 1: "East Hawks", was "East Bears"; rounds 2-4 removed)"}),
       4,
       {{"2025-03-21 14:00:00", "game 1: East Hawks, was East Bears"}}},
      {"corrected back",
       log({"game 12: East Owls, was West Bison; rounds 3-4 removed",
            R"(game 12: "West Bison", was "East Owls")"}),
       4,
       {}},
      {"corrected twice",
       log({R"(game 2: "B", was "A")", R"(game 2: "C", was "B")"}),
       1,
       {{"2025-03-21 14:01:00", "game 2: C, was A"}}},
      {"taken out by a later correction, then entered afresh",
       log({R"(game 40: "Foxes", was "Owls")",
            R"(game 8: "Hawks", was "Bears"; rounds 2-3 removed)",
            R"(game 40: "Owls", was "Lions")"}),
       3,
       {{"2025-03-21 14:01:00", "game 8: Hawks, was Bears"},
        {"2025-03-21 14:02:00", "game 40: Owls, was Lions"}}},
      {"names with commas and the words themselves",
       log({R"(game 5: "Smith, was Jr.", was "Round 2 removed; x"; the final removed)"}),
       5,
       {{"2025-03-21 14:00:00",
         "game 5: Smith, was Jr., was Round 2 removed; x; the final removed"}}},
      {"a line that is no correction is kept",
       log({"game 99: A, was B", "something else", R"(game 3: "A", was "B)"}),
       1,
       {{"2025-03-21 14:00:00", "game 99: A, was B"},
        {"2025-03-21 14:01:00", "something else"},
        {"2025-03-21 14:02:00", R"(game 3: "A", was "B)"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NetCorrections(CorrectionsIn(c.log), c.rounds_in), c.shown);
  }
}

TEST(NetCorrections, ReadsBothFormsTheToolWrites) {
  struct Case {
    const char* what;
    std::optional<LoggedCorrection> read;
  };
  // Quotes decide where a name ends: in the game 49 row "; the final removed" belongs to the
  // winner's name, and only the semi-finals after the last quote count, giving 5 and 5. Games 0
  // and 64 sit just outside the range 1 to 63.
  const std::vector<Case> cases = {
      {R"(game 61: "South Bears", was "East Bears"; the final removed)",
       LoggedCorrection{61, "South Bears", "East Bears", 6, 6}},
      {R"(game 49: "A; the final removed", was "B"; the semi-finals removed)",
       LoggedCorrection{49, "A; the final removed", "B", 5, 5}},
      {"game 1: A, was B; Round 2 removed", LoggedCorrection{1, "A", "B", 2, 2}},
      {R"(game 63: "A", was "B")", LoggedCorrection{63, "A", "B", 0, 0}},
      {"game 0: A, was B", std::nullopt},
      {"game 64: A, was B", std::nullopt},
      {"game x: A, was B", std::nullopt},
      {"game 3: A and B", std::nullopt},
      {R"(game 3: "A" was "B")", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ParseCorrection(c.what), c.read);
  }
}

}  // namespace
}  // namespace dribloto::standings
