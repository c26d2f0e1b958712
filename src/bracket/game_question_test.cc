/*
 * Drives AskGame through a Console on an in-memory screen with scripted answers and compares the
 * output with exact text. One test lets the answers run out; the other follows refused numbers to
 * an accepted one.
 */
#include "bracket/game_question.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/memory_screen.h"

namespace dribloto {
namespace {

const GameTexts kTexts{"Division 1 Contests; Round 1", "Contestant: Ann",
                       "Who is picked in the following game:"};

TEST(GameQuestion, ScreenRows) {
  MemoryScreen screen;  // no answer: the screen stays as the question left it
  Console console(screen);
  // The Failure leaves AskGame before its final Clear, which would wipe the rows compared below.
  EXPECT_THROW(AskGame(console, kTexts, "Team 7", "Team 8"), Failure);
  EXPECT_EQ(screen.Screen(),
            "Division 1 Contests; Round 1\n"
            "Contestant: Ann\n"
            "\n"
            "Who is picked in the following game:\n"
            "1             Team 7\n"
            "versus\n"
            "2             Team 8\n"
            "\n"
            "1 or 2?\n");
  EXPECT_EQ(screen.last_prompt(), "1 or 2? ");
}

TEST(GameQuestion, OtherNumbersAreAskedAgainOverRowNine) {
  // 3 and 0 lie on either side of the accepted range; 2 ends the loop and selects the second name.
  MemoryScreen screen({"3", "0", "2"});
  Console console(screen);
  EXPECT_EQ(AskGame(console, kTexts, "Team 7", "Team 8"), "Team 8");
  EXPECT_THAT(screen.transcript(),
              testing::EndsWith("\n1 or 2? 3\n"
                                "\x1b[9HYou must input either a 1 or a 2? 0\n"
                                "\x1b[9HYou must input either a 1 or a 2? 2\n\f"));
  EXPECT_EQ(screen.Screen(), "\n");  // cleared for whatever comes next
}

}  // namespace
}  // namespace dribloto
