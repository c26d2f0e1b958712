/*
 * Runs short shell scripts through RunProcess and checks their output, how they ended and, where a
 * sleep is involved, the time taken. Most tests go through Shell; the file size one builds its own
 * ExecArgs, because the limit must be set before the run.
 */
#include "support/process.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace dribloto::test_support {
namespace {

using namespace std::chrono_literals;

ProcessOutcome Shell(const std::string& script, ProcessRequest request = {}) {
  TempFolder folder;
  if (request.folder.empty()) request.folder = folder.path();
  ExecArgs args({"/bin/sh", "-c", script}, Environment({{"PATH", "/usr/bin:/bin"}}));
  return RunProcess(args, request);
}

TEST(RunProcess, FeedsTheInputAndKeepsEachOutputApart) {
  struct Case {
    const char* script;
    std::string input;
    bool merge_errors;
    std::string out, err;
    int code;
  };
  // The input "a\nb" has no final newline, so cat's "b" runs straight into "end"; the expected
  // text shows that nothing was added to the input.
  const Case cases[] = {
      {"echo out; echo err >&2; exit 3", "", false, "out\n", "err\n", 3},
      {"echo out; echo err >&2", "", true, "out\nerr\n", "", 0},
      {"cat; echo end", "a\nb", false, "a\nbend\n", "", 0},
      // Far more input than a pipe holds, read slowly from the start.
      {"wc -c", std::string(1 << 20, 'x'), false, "1048576\n", "", 0},
  };
  for (const Case& c : cases) {
    ProcessRequest request;
    request.input = c.input;
    request.merge_errors = c.merge_errors;
    const ProcessOutcome outcome = Shell(c.script, request);
    EXPECT_EQ(outcome.out, c.out) << c.script;
    EXPECT_EQ(outcome.err, c.err) << c.script;
    EXPECT_TRUE(outcome.exit.finished) << c.script;
    EXPECT_EQ(outcome.exit.code, c.code) << c.script;
  }
}

TEST(RunProcess, EndsAProgramThatRunsTooLongOrIsToBeKilled) {
  ProcessRequest timeout;
  timeout.timeout = 100ms;
  ProcessRequest killed;
  killed.kill_after = 50ms;
  for (const ProcessRequest& request : {timeout, killed}) {
    const ProcessOutcome outcome = Shell("exec sleep 30", request);
    // Both runs end by SIGKILL, but a timeout leaves finished false, whereas kill_after counts as
    // an end the request asked for.
    EXPECT_EQ(outcome.exit.finished, request.kill_after.has_value());
    EXPECT_EQ(outcome.exit.signal, SIGKILL);
    EXPECT_LT(outcome.elapsed, 10s);
  }
}

TEST(RunProcess, SignalsTheProgramOnceItsOutputShowsTheText) {
  ProcessRequest request;
  request.signal_when = "ready";
  request.signal = SIGTERM;
  const ProcessOutcome outcome = Shell("echo ready; exec sleep 30", request);
  EXPECT_TRUE(outcome.exit.finished);
  EXPECT_EQ(outcome.exit.signal, SIGTERM);
  EXPECT_LT(outcome.elapsed, 10s);
}

// The background sleep inherits the output pipe and holds it for 5 s after the shell has exited;
// the bound of 4 s shows that the run did not wait for it.
TEST(RunProcess, DoesNotWaitForACommandThatStillHoldsTheOutput) {
  const ProcessOutcome outcome = Shell("sleep 5 & echo done", {});
  EXPECT_EQ(outcome.out, "done\n");
  EXPECT_EQ(outcome.exit.code, 0);
  EXPECT_LT(outcome.elapsed, 4s);
}

TEST(RunProcess, AFileSizeLimitStopsTheWrites) {
  TempFolder folder;
  // The semicolon lets wc run although head fails after 10 of its 100 bytes; wc itself writes to a
  // pipe, which the limit does not touch.
  ExecArgs args({"/bin/sh", "-c", "head -c 100 /dev/zero > f; wc -c < f"},
                Environment({{"PATH", "/usr/bin:/bin"}}));
  args.LimitFileSize(10);
  ProcessRequest request;
  request.folder = folder.path();
  EXPECT_EQ(RunProcess(args, request).out, "10\n");
}

}  // namespace
}  // namespace dribloto::test_support
