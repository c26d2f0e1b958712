/*
 * Drives ProgressLine with made-up time points, so that it need not sleep, and gives
 * ProgressReporter a pipe to show that it stays silent away from a terminal.
 */
#include "standings/progress.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace dribloto::standings {
namespace {

using std::chrono::milliseconds;

TEST(ProgressLine, ShowsOnlyWorkThatOutlastsTheDelayAndWipesItself) {
  const ProgressClock::time_point start{};
  ProgressLine line(start);
  EXPECT_EQ(line.Update(start + milliseconds(100), 0.2), "");
  EXPECT_EQ(line.Update(start + milliseconds(499), 0.3), "");
  EXPECT_EQ(line.Update(start + milliseconds(500), 0.42), "\rWorking out the standings... 42%");
  // Not redrawn more often than the interval.
  EXPECT_EQ(line.Update(start + milliseconds(550), 0.5), "");
  // Exactly one interval after the draw at 500; the refused update at 550 did not restart the
  // count.
  EXPECT_EQ(line.Update(start + milliseconds(600), 1.0), "\rWorking out the standings... 100%");
  EXPECT_EQ(line.Update(start + milliseconds(700), 1.0), "");  // nothing new to show
  // A shorter text blanks what the longer one left.
  EXPECT_EQ(line.Update(start + milliseconds(800), -1), "\rWorking out the standings...     ");
  // The wipe covers the widest text drawn, 28 characters plus the 5 of " 100%", though the last
  // one was shorter.
  EXPECT_EQ(line.Finish(), "\r" + std::string(33, ' ') + "\r");
  EXPECT_EQ(line.Finish(), "");
}

TEST(ProgressLine, QuickWorkLeavesNoTrace) {
  const ProgressClock::time_point start{};
  ProgressLine line(start);
  EXPECT_EQ(line.Update(start + milliseconds(300), 0.99), "");
  EXPECT_EQ(line.Finish(), "");
}

TEST(ProgressReporter, NothingWhenNotATerminal) {
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  {
    ProgressReporter reporter(pipe_ends[1]);
    EXPECT_FALSE(reporter.Callback());
  }
  // The write end must be closed first, or the read below would wait instead of meeting the end of
  // the file.
  close(pipe_ends[1]);
  char byte;
  EXPECT_EQ(read(pipe_ends[0], &byte, 1), 0);  // end of file: nothing was written
  close(pipe_ends[0]);
}

}  // namespace
}  // namespace dribloto::standings
