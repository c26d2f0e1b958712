/*
 * Checks the change log over an in-memory file system: AppendChange writes lines, and
 * ReadCorrections, CorrectionsIn and ChangesIn pick the well-formed ones back out. FullLog builds
 * logs of an exact size, so that the tests can stand on either side of kLargestReadableFile, where
 * an append moves the full log to a free OldLogName and starts a new one. The tests share no
 * state; each makes its own MemoryFileSystem.
 */
#include "console/change_log.h"

#include <gtest/gtest.h>

#include "console/failure.h"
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
  std::vector<std::string> unread;
  EXPECT_EQ(
      ReadCorrections(fs, &unread),
      (std::vector<Correction>{{"2025-03-21 14:02:11", "game 12: East Owls, was West Bison"}}));
  EXPECT_FALSE(fs.Exists("dribloto.log.new"));
  EXPECT_TRUE(unread.empty());
}

TEST(ChangeLog, OnlyWellFormedCorrectionLinesCount) {
  const std::string log =
      "2025-03-21 14:02:11 correct: game 1: A, was B\r\n"  // a CR LF from an editor
      "2025-03-21 14:02:11 enter: Round 2 (games 33-48)\n"
      "someone's note\n"
      "2025-03-21 14:02:11 correctly: game 9: A, was B\n"
      "2025-03-21 correct: game 2: A, was B\n"
      "2025-03-22 08:00:00 correct: \n"
      "2025-03-22 09:00:00 correct: game 3: C, was D";  // no line end at the end
  // Two of the seven lines count. The second is another kind, the third has no time stamp,
  // "correctly" is not the exact word, the fifth lacks the time of day and the sixth has no text
  // after its colon.
  EXPECT_EQ(CorrectionsIn(log),
            (std::vector<Correction>{{"2025-03-21 14:02:11", "game 1: A, was B"},
                                     {"2025-03-22 09:00:00", "game 3: C, was D"}}));
  EXPECT_EQ(ChangesIn(log, "enter"),
            (std::vector<Correction>{{"2025-03-21 14:02:11", "Round 2 (games 33-48)"}}));
  MemoryFileSystem fs;
  std::vector<std::string> unread;
  // With no log file at all the result is empty, and the absent file is not reported as unread.
  EXPECT_TRUE(ReadCorrections(fs, &unread).empty());
  EXPECT_TRUE(unread.empty());
}

// A log of `bytes` bytes ending in a line end, holding one correction.
std::string FullLog(const std::string& correction, size_t bytes) {
  std::string log = "2025-03-01 09:00:00 correct: " + correction + "\n";
  // `bytes` must exceed the length of the correction line, or the unsigned subtraction wraps. For
  // "game 1: A, was B" and 4096 the line takes 46 bytes, so 4049 '#' and a line end fill the rest.
  log += std::string(bytes - log.size() - 1, '#') + "\n";
  return log;
}

TEST(ChangeLog, AFullLogIsKeptBesideTheNewOneAndEveryCorrectionIsReadBack) {
  constexpr size_t kCap = kLargestReadableFile;
  const std::string line = "2025-03-02 09:00:00 correct: game 2: C, was D\n";
  struct Case {
    const char* what;
    size_t log_bytes;  // the log as found
    bool moves_aside;  // whether the line starts a new log
  };
  // The appended line is 46 bytes long, so a log of kCap - 46 grows to exactly kCap and stays,
  // while one byte more would pass it.
  const Case cases[] = {
      {"the line just fits", kCap - line.size(), false},
      {"the line would pass the cap", kCap - line.size() + 1, true},
      {"a log already past the cap", kCap + 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem fs;
    // The first old name is taken, so a log moved aside has to go to the second and leave this one
    // alone.
    fs.Set(OldLogName(1), FullLog("game 1: A, was B", 4096));
    fs.Set(kChangeLogFile, FullLog("game 3: E, was F", c.log_bytes));
    AppendChange(fs, "2025-03-02 09:00:00", "correct", "game 2: C, was D");
    EXPECT_EQ(fs.Exists(OldLogName(2)), c.moves_aside);
    EXPECT_LE(fs.Get(kChangeLogFile).size(), kCap);
    std::vector<std::string> unread;
    const std::vector<Correction> read = ReadCorrections(fs, &unread);
    // A log already past the cap (from before it had one) is kept as it is,
    // too large to read: the reader is told so.
    EXPECT_EQ(unread, c.log_bytes > kCap ? std::vector<std::string>{OldLogName(2)}
                                         : std::vector<std::string>{});
    // The corrections come oldest log first: game 1, game 3, then the new game 2. When the moved
    // log is too large to read, game 3 drops out and two remain.
    ASSERT_EQ(read.size(), c.log_bytes > kCap ? 2u : 3u);
    EXPECT_EQ(read.front().what, "game 1: A, was B");
    EXPECT_EQ(read.back().what, "game 2: C, was D");
  }
}

TEST(ChangeLog, EveryOldLogTakenRefusesTheLineAndAnUnreadablePartIsNamed) {
  MemoryFileSystem fs;
  // Empty files are enough: a name counts as taken because it exists, whatever it holds.
  for (int k = 1; k <= kOldLogs; ++k) fs.Set(OldLogName(k), "");
  const std::string full = FullLog("game 3: E, was F", kLargestReadableFile);
  fs.Set(kChangeLogFile, full);
  EXPECT_THROW(AppendChange(fs, "2025-03-02 09:00:00", "enter", "Round 2"), Failure);
  EXPECT_EQ(fs.Get(kChangeLogFile), full);

  fs.Set(OldLogName(2), std::string(kLargestReadableFile + 1, 'x'));
  std::vector<std::string> unread;
  // The one correction left is game 3 in the current log; an unreadable old log does not stop the
  // reading of the others.
  EXPECT_EQ(ReadCorrections(fs, &unread).size(), 1u);
  EXPECT_EQ(unread, std::vector<std::string>{OldLogName(2)});
}

}  // namespace
}  // namespace dribloto
