/*
 * Runs EnterPicks against a scripted screen and checks both the stored picks and the text shown.
 * Each test builds a list of answers, hands it to the fixture's Enter, which plays the whole
 * dialogue, and then inspects the picks and transcript that Enter leaves in the fixture. Slots 1
 * to 32 hold round 1, 33 to 48 round 2, and so on up to the final in slot 63. A script must fit
 * the dialogue exactly, since answers left over fail the test.
 */
#include "pool/pick_entry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/memory_screen.h"
#include "support/pool_builders.h"

namespace dribloto {
namespace {

using test_support::Append;
using test_support::PartAnswers;
using test_support::TeamName;
using test_support::UniformPick;
using testing::HasSubstr;

// The search resumes one character after each hit, so overlapping matches would be counted
// separately.
int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

struct PickEntryTest : testing::Test {
  void Enter(const std::vector<std::string>& answers) {
    MemoryScreen screen(answers);
    Console console(screen);
    for (int team = 1; team <= 64; ++team) teams[team] = TeamName(team);
    EnterPicks(console, teams, picks, "Ann");
    shown = screen.transcript();
    // An answer left unread means that the dialogue asked fewer questions than the script expects.
    EXPECT_EQ(screen.pending_input(), 0u);
  }
  TeamList teams{};
  PickList picks{};
  std::string shown;
};

TEST_F(PickEntryTest, SixtyThreeGamesInBracketOrder) {
  Enter(test_support::PickAnswers("2"));
  // Answering 2 throughout takes the second team of every game: slot 1 gets Team 2, slot 33 (Team
  // 2 against Team 4) gets Team 4, and slot 63 gets Team 64.
  for (int slot = 1; slot <= 63; ++slot) EXPECT_EQ(picks[slot], UniformPick(slot, 2)) << slot;
  EXPECT_EQ(Occurrences(shown, "1 or 2? "), 63);
  // Position 0 requires the transcript to open with this screen, with nothing shown before it.
  EXPECT_EQ(shown.find("\fDivision 1 Contests; Round 1\nContestant: Ann\n\x1b[4H"
                       "Who is picked in the following game:\n"
                       "1             Team 1\nversus\n2             Team 2\n\n1 or 2? 2\n\f"),
            0u);
  EXPECT_THAT(shown, HasSubstr("\fThe winners selected in the first two divisions of Round 1 are:\n"
                               "Team 2\nTeam 4\n"));
  // Entry part 2 lists only its own sixteen picks.
  EXPECT_THAT(shown, HasSubstr("\fThe Round 1 winners selected are: \nTeam 34\nTeam 36\nTeam 38\n"
                               "Team 40\nTeam 42\nTeam 44\nTeam 46\nTeam 48\nTeam 50\nTeam 52\n"
                               "Team 54\nTeam 56\nTeam 58\nTeam 60\nTeam 62\nTeam 64\n"
                               "Is this correct (y or n)? y\n"));
  // This is slot 45, which pairs the winners of slots 25 and 26. Those games were Team 49 against
  // 50 and Team 51 against 52, so Teams 50 and 52 meet.
  EXPECT_THAT(shown, HasSubstr("\fDivision 4 Contests; Round 2\nContestant: Ann\n\x1b[4H"
                               "Who is picked in the following game:\n"
                               "1             Team 50\nversus\n2             Team 52\n"));
  EXPECT_THAT(shown, HasSubstr("\fThe Semi Final round winners selected are:\nTeam 32\nTeam 64\n"));
  EXPECT_THAT(shown, testing::EndsWith("\fFINALS\nContestant: Ann\n\x1b[4H"
                                       "Who is picked in the following game:\n"
                                       "1             Team 32\nversus\n2             Team 64\n\n"
                                       "1 or 2? 2\n\f"
                                       "The Final winner selected is:\nTeam 64\n"
                                       "Is this correct (y or n)? y\n"));
}

// Part 3 covers the sixteen games of round 2. Refusing it must repeat those games only, with the
// round 1 winners still supplying the teams.
TEST_F(PickEntryTest, NoAtRoundTwoAsksItsGamesAgainOverTheKeptRoundOne) {
  std::vector<std::string> answers;
  Append(answers, PartAnswers(1, "1"));
  Append(answers, PartAnswers(2, "1"));
  std::vector<std::string> first_try = PartAnswers(3, "1");
  // The last answer of a part is its confirmation, so this turns the closing yes into a refusal.
  first_try.back() = "n";
  Append(answers, first_try);
  std::vector<std::string> second_try = PartAnswers(3, "2");
  // Inserted just before the final "y", the word reaches the confirmation question and not a game
  // question.
  second_try.insert(second_try.end() - 1, "yes");
  Append(answers, second_try);
  for (int part = 4; part <= 7; ++part) Append(answers, PartAnswers(part, "1"));
  Enter(answers);

  for (int slot = 1; slot <= 32; ++slot) EXPECT_EQ(picks[slot], UniformPick(slot, 1)) << slot;
  EXPECT_EQ(picks[33], "Team 3");  // the second of slots 1 and 2
  // Slot 48 joins slots 31 and 32, which hold Teams 61 and 63; the second try picks the latter.
  EXPECT_EQ(picks[48], "Team 63");
  // From round 3 on every answer is 1, so the winner of slot 33 is carried through slots 49, 57
  // and 61 to the final.
  EXPECT_EQ(picks[57], "Team 3");
  EXPECT_EQ(picks[63], "Team 3");
  EXPECT_EQ(Occurrences(shown, "1 or 2? "), 63 + 16);
  EXPECT_THAT(shown, HasSubstr("Is this correct (y or n)? n\n"
                               "\fDivision 1 Contests; Round 2\nContestant: Ann\n\x1b[4H"
                               "Who is picked in the following game:\n"
                               "1             Team 1\nversus\n2             Team 3\n"));
  // Any other answer asks again under the list, which stays.
  EXPECT_THAT(shown,
              HasSubstr("Team 63\nIs this correct (y or n)? yes\nIs this correct (y or n)? y\n"
                        "\fDivision 1 Contests; Round 3\n"));
}

TEST_F(PickEntryTest, NoAtTheFinalAsksTheFinalAgain) {
  std::vector<std::string> answers = test_support::PickAnswers("1");
  // The last scripted answer confirms the final, so only part 7 has to be played again.
  answers.back() = "n";
  Append(answers, PartAnswers(7, "2"));
  Enter(answers);
  // The finalist in slot 62 comes from part 6 and must survive the refusal; the repeated final
  // then picks that same team.
  EXPECT_EQ(picks[62], "Team 33");
  EXPECT_EQ(picks[63], "Team 33");
  EXPECT_EQ(Occurrences(shown, "FINALS\n"), 2);
  EXPECT_THAT(shown,
              testing::EndsWith("The Final winner selected is:\nTeam 1\n"
                                "Is this correct (y or n)? n\n\fFINALS\n"
                                "Contestant: Ann\n\x1b[4HWho is picked in the following game:\n"
                                "1             Team 1\nversus\n2             Team 33\n\n"
                                "1 or 2? 2\n\fThe Final winner selected is:\nTeam 33\n"
                                "Is this correct (y or n)? y\n"));
}

}  // namespace
}  // namespace dribloto
