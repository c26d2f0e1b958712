#include "scoring/scoring.h"

#include <gtest/gtest.h>

namespace dribloto {
namespace {

TEST(FitToLine, CutsAtTheLineWidthInColumns) {
  const std::string e_acute = "\xc3\xa9";
  std::string accented_80;
  for (int i = 0; i < 80; ++i) accented_80 += e_acute;
  struct Case {
    std::string line;
    bool utf8;
    std::string fitted;
  };
  const Case cases[] = {
      {std::string(80, 'a'), true, std::string(80, 'a')},
      {std::string(81, 'a'), true, std::string(80, 'a')},
      // Under UTF-8 a character is one column, however many bytes it takes.
      {accented_80, true, accented_80},
      {accented_80 + "b", true, accented_80},
      {std::string(79, 'a') + e_acute + "b", true, std::string(79, 'a') + e_acute},
      // Otherwise a valid UTF-8 character still goes whole, as one column.
      {std::string(80, 'a'), false, std::string(80, 'a')},
      {std::string(79, 'a') + e_acute + "b", false, std::string(79, 'a') + e_acute},
      {std::string(80, 'a') + e_acute, false, std::string(80, 'a')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitToLine(c.line, c.utf8), c.fitted) << c.line.size() << " utf8 " << c.utf8;
  }
}

}  // namespace
}  // namespace dribloto
