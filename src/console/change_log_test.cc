/*
 * Writes and reads the change log in a memory file system, and parses hand-made log text to check
 * which lines count as corrections.
 */
#include "console/change_log.h"

#include <gtest/gtest.h>

#include "support/memory_file_system.h"

namespace dribloto {
namespace {

TEST(ChangeLog, LinesAreAddedAtTheEndAndTheCorrectionsReadBack) {
  MemoryFileSystem fs;
  AppendChange(fs, "2025-03-20 10:00:00", "enter", "Round 1 (games 1-32)");
  AppendChange(fs, "2025-03-21 14:02:11", "correct", "game 12: East Owls, was West Bison");
  EXPECT_EQ(fs.Get(kChangeLogFile),
            "2025-03-20 10:00:00 enter: Round 1 (games 1-32)\n"
            "2025-03-21 14:02:11 correct: game 12: East Owls, was West Bison\n");
  EXPECT_EQ(
      ReadCorrections(fs),
      (std::vector<Correction>{{"2025-03-21 14:02:11", "game 12: East Owls, was West Bison"}}));
  EXPECT_FALSE(fs.Exists("dribloto.log.new"));
}

TEST(ChangeLog, OnlyWellFormedCorrectionLinesCount) {
  // The line without a time happens to have a space at index 19 too, and fails because "game 2: A"
  // stands where "correct: " is looked for. The 08:00:00 line is exactly 29 characters long, so it
  // has no text and is passed over.
  const std::string log =
      "2025-03-21 14:02:11 correct: game 1: A, was B\r\n"  // a CR LF from an editor
      "2025-03-21 14:02:11 enter: Round 2 (games 33-48)\n"
      "someone's note\n"
      "2025-03-21 correct: game 2: A, was B\n"
      "2025-03-22 08:00:00 correct: \n"
      "2025-03-22 09:00:00 correct: game 3: C, was D";  // no line end at the end
  EXPECT_EQ(CorrectionsIn(log),
            (std::vector<Correction>{{"2025-03-21 14:02:11", "game 1: A, was B"},
                                     {"2025-03-22 09:00:00", "game 3: C, was D"}}));
  MemoryFileSystem fs;
  // This file system holds no log, which counts as no corrections rather than a failure.
  EXPECT_TRUE(ReadCorrections(fs).empty());
}

}  // namespace
}  // namespace dribloto
