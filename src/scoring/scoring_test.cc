#include "scoring/scoring.h"

#include <gtest/gtest.h>

namespace dribloto {
namespace {

TEST(FitToLine, CutsAtTheLineWidthButNeverInsideACharacter) {
  const std::string e_acute = "\xc3\xa9";
  struct Case {
    std::string line;
    std::string fitted;
  };
  const Case cases[] = {
      {std::string(80, 'a'), std::string(80, 'a')},
      {std::string(81, 'a'), std::string(80, 'a')},
      {std::string(79, 'a') + e_acute + "b", std::string(79, 'a')},
      {std::string(78, 'a') + e_acute + "b", std::string(78, 'a') + e_acute},
  };
  for (const Case& c : cases) EXPECT_EQ(FitToLine(c.line), c.fitted) << c.line.size();
}

}  // namespace
}  // namespace dribloto
