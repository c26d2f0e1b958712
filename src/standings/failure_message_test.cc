#include "standings/failure_message.h"

#include <gtest/gtest.h>

namespace dribloto::standings {
namespace {

TEST(DescribeFailure, NamesTheFileInTheFolderAndWhatIsWrong) {
  using namespace std::string_literals;
  struct Case {
    Failure failure;
    std::string folder;
    std::string line;
  };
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
      {Failure("Input past end of file", "dribloto.mas"), "p",
       "p/dribloto.mas: the teams have not been entered yet (run dribloto to enter them)"},
      {Failure("Is a folder", "dribloto.001"), "p", "p/dribloto.001: is a folder"},
      {Failure("Too many levels of links", "dribloto.dat"), "p",
       "p/dribloto.dat: too many levels of links"},
      {Failure("Not a regular file", "dribloto.wgt"), "p",
       "p/dribloto.wgt: is not a regular file (a FIFO, a device or a socket)"},
      {Failure("File too large", "dribloto.002"), "p",
       "p/dribloto.002: is far larger than any pool file (over 1 MiB)"},
      // A NUL in a quoted name does not end the message.
      {Failure("line 4: \"Ab\0cd\" did not play in that game"s, "dribloto.dat"), "p",
       "p/dribloto.dat: line 4: \"Ab\0cd\" did not play in that game ('dribloto-pool check' lists "
       "every problem)"s},
  };
  for (const Case& c : cases) EXPECT_EQ(DescribeFailure(c.failure, c.folder), c.line);
}

}  // namespace
}  // namespace dribloto::standings
