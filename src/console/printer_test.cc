#include "console/printer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/failure.h"

namespace dribloto {
namespace {

// Real devices, files and commands in a folder of the test's own. SIGPIPE is
// ignored as the program does, so a dead printer command is a write error.
class PrinterChannel : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/printer-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    old_sigpipe_ = std::signal(SIGPIPE, SIG_IGN);
  }
  void TearDown() override {
    // NOLINTNEXTLINE(cert-err33-c): restoring a handler that was set
    std::signal(SIGPIPE, old_sigpipe_);
    std::filesystem::remove_all(folder_);
  }

  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // Prints `lines` lines to `target` and closes it; the failure's message, or
  // "" when everything went through.
  static std::string FaultOf(const std::string& target, int lines) {
    try {
      Printer printer(target);
      for (int i = 0; i < lines; ++i) printer.Write("A line of the result sheet");
      printer.Close();
    } catch (const Failure& failure) {
      return failure.what();
    }
    return "";
  }

  std::filesystem::path folder_;
  void (*old_sigpipe_)(int) = SIG_DFL;
};

TEST_F(PrinterChannel, FileGetsEachLineWhenItEndsAppendedAsBytes) {
  const std::string path = Path("printer.out");
  std::ofstream(path, std::ios::binary) << "earlier\r\n";
  Printer printer(path, /*utf8=*/true);
  printer.Write("Total:", Sep::kAdjacent);
  EXPECT_EQ(Contents(path), "earlier\r\n");  // a line goes out only once it ends
  printer.Write(17);
  EXPECT_EQ(Contents(path), "earlier\r\nTotal: 17 \r\n");
  printer.Write("\xB2");  // texts are bytes: no display conversion for the printer
  printer.Close();
  EXPECT_EQ(Contents(path), "earlier\r\nTotal: 17 \r\n\xB2\r\n");
}

TEST_F(PrinterChannel, CommandIsFedOnItsStandardInput) {
  const std::string path = Path("piped.out");
  Printer printer("|cat > '" + path + "'");
  printer.Write("first");
  printer.EmptyLine();
  printer.Write("last", Sep::kAdjacent);  // a pending partial line goes out at close
  printer.Close();
  EXPECT_EQ(Contents(path), "first\r\n\r\nlast");
}

TEST_F(PrinterChannel, NothingPrintedOpensNothing) {
  const std::string path = Path("never.out");
  {
    Printer printer(path);
    printer.Close();
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(PrinterChannel, FaultsEndWithThePrintersMessage) {
  struct Case {
    std::string target;
    int lines;
    const char* message;
  };
  const Case cases[] = {
      {"/dev/full", 1, "Out of paper"},
      {Path("no-such-folder/printer.out"), 1, "Device fault"},
      {"|exit 1", 1, "Device fault"},
      // Exits cleanly but reads nothing: the lines are lost, so it is a fault.
      {"|true", 10000, "Device fault"},
      {"|cat > /dev/full", 1, "Device fault"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(FaultOf(c.target, c.lines), c.message);
  }
  EXPECT_EQ(FaultOf("|cat > /dev/null", 10000), "");
}

TEST_F(PrinterChannel, AFailedCommandIsReportedWithTheFirstLineItWrote) {
  struct Case {
    std::string command;
    int lines;
    const char* detail;
  };
  const Case cases[] = {
      // Reads everything, then fails: found when the printer is closed.
      {"cat > /dev/null; echo 'lp: Error - no default destination available.' >&2; exit 1", 1,
       "printer: lp: Error - no default destination available."},
      {"cat > /dev/null; printf 'on stdout\\r\\nsecond\\n'; echo more >&2; exit 3", 1,
       "printer: on stdout"},
      // Stops reading at once: found by a write that cannot go through.
      {"echo 'lp: Error - gone' >&2; exit 1", 10000, "printer: lp: Error - gone"},
      {"exit 1", 1, "printer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    try {
      Printer printer("|" + c.command);
      for (int i = 0; i < c.lines; ++i) printer.Write("A line of the result sheet");
      printer.Close();
      ADD_FAILURE() << "no fault";
    } catch (const Failure& failure) {
      EXPECT_STREQ(failure.what(), "Device fault");
      EXPECT_EQ(failure.detail(), c.detail);
    }
  }
}

}  // namespace
}  // namespace dribloto
