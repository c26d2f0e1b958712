/*
 * Drives a Console through scripted answers and checks what the operator would see. Most tests use
 * MemoryScreen, which supplies the input lines and records the rows and a transcript. The
 * PlainMode tests go through PlainSession instead, which joins a real PlainTerminal to a pipe and
 * a temporary file and returns the raw output.
 */
#include "console/console.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "console/plain_terminal.h"
#include "support/memory_screen.h"

namespace dribloto {
namespace {

TEST(ConsoleQuestions, TextRefusedLineIsAskedAgain) {
  // The bare comma gets the first line refused; inside quotes the same text is one answer,
  // returned without the quotes.
  MemoryScreen screen({"a, b", "\"a, b\""});
  Console console(screen);
  EXPECT_EQ(console.AskText("Name"), "a, b");
  EXPECT_EQ(screen.Row(1), "Name? a, b");
  EXPECT_EQ(screen.Row(2), "Redo from start");
  EXPECT_EQ(screen.Row(3), "Name? \"a, b\"");
}

TEST(ConsoleQuestions, IntegerOverflowThenRedo) {
  // 40000 does not fit an int16_t and gets an "Overflow" line before the redo, "y" gets the redo
  // alone, and 2.5 rounds half to even, to 2.
  MemoryScreen screen({"40000", "y", "2.5"});
  Console console(screen);
  EXPECT_EQ(console.AskInteger("How many"), 2);
  EXPECT_EQ(screen.transcript(),
            "How many? 40000\nOverflow\nRedo from start\nHow many? y\nRedo from start\n"
            "How many? 2.5\n");
}

TEST(ConsoleQuestions, YesNoTakesOnlyOneLetter) {
  // The first four answers are refused, even "y" with a tab, but blanks around the letter are
  // dropped. No redo line comes between the prompts, so the fifth stands on row 5; "N" answers the
  // second question.
  MemoryScreen screen({"yes", "Y.", "", "y\t", "  y  ", "N"});
  Console console(screen);
  EXPECT_TRUE(console.AskYesNo("Go on (y or n)"));
  EXPECT_FALSE(console.AskYesNo("Again (y or n)"));
  EXPECT_EQ(screen.Row(5), "Go on (y or n)?   y");
  EXPECT_EQ(screen.reads(), 6);
}

TEST(ConsoleQuestions, EndOfInputIsAFailure) {
  MemoryScreen screen;
  Console console(screen);
  EXPECT_THROW(console.AskText("Name"), Failure);
  EXPECT_THROW(console.WaitForKey(), Failure);
}

TEST(ConsoleQuestions, PromptSeenByTheLineEditorIsTheWholeCurrentLine) {
  MemoryScreen screen({"x"});
  Console console(screen);
  console.Write("Contestant: ", Sep::kAdjacent);
  console.AskText("Name");
  EXPECT_EQ(screen.last_prompt(), "Contestant: Name? ");
}

TEST(ConsoleOutput, RowsScrollAtTheBottom) {
  MemoryScreen screen;
  Console console(screen);
  for (int i = 1; i <= 30; ++i) console.Write("line " + std::to_string(i));
  EXPECT_EQ(console.row(), kScreenRows);
  EXPECT_EQ(screen.Row(1), "line 7");
  EXPECT_EQ(screen.Row(24), "line 30");
}

TEST(ConsoleOutput, FatalReportStartsOnANewLine) {
  MemoryScreen screen({"any key"});
  Console console(screen);
  console.Write("partial", Sep::kAdjacent);
  console.FatalReport(Failure("Disk full"), "pool phase");
  EXPECT_EQ(screen.transcript(),
            "partial\nDisk full in pool phase\nHit any key to return to system\n");
  EXPECT_EQ(screen.pending_input(), 0u);
}

// Runs the console over a real PlainTerminal: `input` on a pipe, the output
// read back from a temporary file.
std::string PlainSession(const std::string& input, void (*dialogue)(Console&)) {
  int in[2];
  EXPECT_EQ(pipe(in), 0);
  // All input is written before anything reads it, so it must fit in the pipe's buffer or this
  // call would block.
  EXPECT_EQ(write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
  // Without this close the terminal would wait for more input instead of seeing its end.
  close(in[1]);
  FILE* out = tmpfile();
  {
    PlainTerminal terminal(in[0], fileno(out), false);
    Console console(terminal);
    try {
      dialogue(console);
    } catch (const Failure& failure) {
      // Written to the same output, so that a test can compare the failure along with the
      // dialogue.
      console.Write(std::string("failed: ") + failure.what());
    }
    console.Flush();
  }
  close(in[0]);
  std::string text;
  rewind(out);
  for (int c; (c = fgetc(out)) != EOF;) text += static_cast<char>(c);
  // NOLINTNEXTLINE(cert-err33-c): a stream only read back
  fclose(out);
  return text;
}

TEST(PlainMode, EchoClearAndCursorByLineEnds) {
  std::string out = PlainSession("Ann\r\n7\n", [](Console& console) {
    console.Clear();
    console.Write("top");
    console.PlaceCursor(4);
    console.Write("row four");
    console.AskText("Name");
    console.PlaceCursor(6);  // at row 6 already: nothing
    console.PlaceCursor(2);  // above: only ends the line if needed
    console.Write("x", Sep::kAdjacent);
    console.PlaceCursor(2);
    console.AskInteger("");
    console.AskText("past the end");
  });
  // After "top" the cursor is on row 2, so reaching row 4 takes two line ends. The CR of the first
  // answer is not echoed, and the failure text follows the last prompt directly, because no answer
  // ended that line.
  EXPECT_EQ(
      out,
      "\ftop\n\n\nrow four\nName? Ann\nx\n? 7\npast the end? failed: Input past end of file\n");
}

TEST(PlainMode, LongInputLinesKeep255Characters) {
  std::string out = PlainSession(std::string(300, 'a') + "\n", [](Console& console) {
    std::string answer = console.AskText("");
    console.Write(std::to_string(answer.size()));
  });
  EXPECT_NE(out.find("\n255\n"), std::string::npos);
}

}  // namespace
}  // namespace dribloto
