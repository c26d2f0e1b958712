/*
 * Checks the whole line DescribeFailure gives for a table of failures, each with the folder the
 * user named.
 */
#include "standings/failure_message.h"

#include <gtest/gtest.h>

namespace dribloto::standings {
namespace {

TEST(DescribeFailure, NamesTheFileInTheFolderAndWhatIsWrong) {
  struct Case {
    Failure failure;
    std::string folder;
    std::string line;
  };
  // The folders cover the three ways a path is joined: "pool" gains a slash, "/tmp/p/" already
  // ends in one, and "." adds nothing. "participant 16" is a count rather than a file, so the line
  // names the master file instead. The last case has no detail, so its folder is left out and only
  // the message's first letter changes.
  const Case cases[] = {
      {Failure("File not found", "dribloto.003"), "pool", "pool/dribloto.003: file not found"},
      {Failure("File not found", "dribloto.mas"), ".", "dribloto.mas: file not found"},
      {Failure("Input past end of file", "dribloto.wgt"), "/tmp/p/",
       "/tmp/p/dribloto.wgt: ends early (a value is missing)"},
      {Failure("Overflow", "dribloto.wgt"), "p",
       "p/dribloto.wgt: holds a number out of range (-32768 to 32767)"},
      {Failure("Bad file name", "participant 16"), "p",
       "p/dribloto.mas: the participant count, 16, is above 15"},
      {Failure("Permission denied", "dribloto.dat"), "p", "p/dribloto.dat: permission denied"},
      {Failure("line 40: \"Owls\" did not play in that game", "dribloto.dat"), "p",
       "p/dribloto.dat: line 40: \"Owls\" did not play in that game ('dribloto-pool check' lists "
       "every problem)"},
      {Failure("Disk full", "page.html"), "out", "out/page.html: disk full"},
      {Failure("Disk I/O error"), "p", "disk I/O error"},
  };
  for (const Case& c : cases) EXPECT_EQ(DescribeFailure(c.failure, c.folder), c.line);
}

}  // namespace
}  // namespace dribloto::standings
