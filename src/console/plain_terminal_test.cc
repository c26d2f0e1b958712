#include "console/plain_terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

#include "console/failure.h"
#include "console/signals.h"

namespace dribloto {
namespace {

// A termination signal that lands after the prompt but before the read
// (here, before the read is even called) still ends the wait for an
// answer, with the input kept open and nothing on it. The signal's flag
// lasts for the process, so the run is a child's; a read that blocked would
// end it by the alarm instead.
TEST(PlainTerminalDeathTest, TerminationJustBeforeTheReadEndsTheWait) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        alarm(10);
        InstallSignalHandlers();
        int input[2];
        if (pipe(input) != 0) _exit(1);
        PlainTerminal terminal(input[0], open("/dev/null", O_WRONLY), false);
        // NOLINTNEXTLINE(cert-err33-c): the signal's effect is what the test checks
        raise(SIGTERM);
        try {
          terminal.ReadLine("");
        } catch (const Terminated& terminated) {
          _exit(terminated.signal() == SIGTERM ? 3 : 4);
        }
        _exit(0);
      },
      ::testing::ExitedWithCode(3), "");
}

}  // namespace
}  // namespace dribloto
