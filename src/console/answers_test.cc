/*
 * Feeds typed lines to the text and integer answer rules, and text to the number scanner, and
 * compares the results. Accepted lines sit in tables beside their expected answer; refused lines
 * have loops of their own. The integer rule is built on ScanNumber, so its tables exercise the
 * scanner's rounding and range as well, while the last test looks at where a number ends.
 */
#include "console/answers.h"

#include <gtest/gtest.h>

namespace dribloto {
namespace {

TEST(TextAnswer, AcceptedLines) {
  struct Case {
    const char* line;
    const char* answer;
  };
  const Case cases[] = {
      {"", ""},
      {"   \t ", ""},
      {"  Duke  ", "Duke"},
      {"\tSt. John's", "St. John's"},
      {"\"Texas, Austin\"", "Texas, Austin"},
      {"  \"  padded  \"   ", "  padded  "},
      {"\"no closing quote, here", "no closing quote, here"},
      {"say \"hi\"", "say \"hi\""},  // a quote inside an unquoted answer is kept
      {"MiXeD case", "MiXeD case"},
      // Tabs are skipped at the start only; blanks alone go from the end.
      {"Duke\t", "Duke\t"},
      {" \tDuke \t  ", "Duke \t"},
  };
  for (const Case& c : cases) {
    std::optional<std::string> got = ParseTextAnswer(c.line);
    // An assertion, because reading the value of an empty optional below would be undefined.
    ASSERT_TRUE(got.has_value()) << c.line;
    EXPECT_EQ(*got, c.answer) << c.line;
  }
}

TEST(TextAnswer, RefusedLines) {
  // An unquoted comma refuses the line, and after a closing quote only spaces may follow.
  for (const char* line : {"Texas, Austin", "a,", ",", "\"quoted\" tail", "\"q\"x"}) {
    EXPECT_FALSE(ParseTextAnswer(line).has_value()) << line;
  }
}

TEST(IntegerAnswer, RoundsHalfToEvenAndIgnoresBlanks) {
  struct Case {
    const char* line;
    int16_t value;
  };
  // The exponent moves the decimal point before rounding, so 15e-1 is 1.5 and gives 2, the even
  // neighbour.
  const Case cases[] = {
      {"", 0},
      {"   ", 0},
      {"1", 1},
      {"+7", 7},
      {"-5", -5},
      {"1 2", 12},
      {" \t3 ", 3},
      {"2.5", 2},
      {"1.5", 2},
      {"0.5", 0},
      {"1.6", 2},
      {"3.5", 4},
      {"-2.5", -2},
      {"-3.5", -4},
      {"0.51", 1},
      {".5", 0},
      {".7", 1},
      {"1.", 1},
      {"2.50001", 3},
      {"1e3", 1000},
      {"1E2", 100},
      {"5d1", 50},
      {"5D-1", 0},
      {"15e-1", 2},
      {"3.2767e4", 32767},
      {"-32768", -32768},
      {"32767", 32767},
      {"-32768.4", -32768},
      {"0001", 1},
      {"1e-99999", 0},
  };
  for (const Case& c : cases) {
    IntegerAnswer got = ParseIntegerAnswer(c.line);
    EXPECT_EQ(got.status, NumberStatus::kOk) << c.line;
    EXPECT_EQ(got.value, c.value) << c.line;
  }
}

TEST(IntegerAnswer, RefusedAndOverflow) {
  // An exponent letter needs digits after it, with or without a sign.
  for (const char* line : {"y", "12a", "1,2", "-", ".", "e5", "1e5x", "--1", "1..2", "12e", "12E-",
                           "1d+", "3.5D", "1e+-2", "1 e"}) {
    // Blanks go first, so "1 e" is scanned as "1e". In "1e5x" the leftover x decides, although 1e5
    // alone overflows.
    EXPECT_EQ(ParseIntegerAnswer(line).status, NumberStatus::kNotANumber) << line;
  }
  // The range is checked after rounding: 32767.5 is a tie next to an odd number, becomes 32768 and
  // overflows. The long row of nines is turned down by its digit count before any arithmetic.
  for (const char* line : {"40000", "32768", "-32769", "32767.5", "1e5", "99999999999999999999"}) {
    EXPECT_EQ(ParseIntegerAnswer(line).status, NumberStatus::kOverflow) << line;
  }
}

TEST(ScanNumber, StopsAtTheFirstCharacterAfterTheNumber) {
  NumberScan scan = ScanNumber("12abc");
  EXPECT_EQ(scan.status, NumberStatus::kOk);
  EXPECT_EQ(scan.value, 12);
  EXPECT_EQ(scan.length, 2u);
  EXPECT_EQ(ScanNumber("abc").status, NumberStatus::kNotANumber);
  // A letter and sign without digits are not part of the number.
  scan = ScanNumber("12e-x");
  EXPECT_EQ(scan.value, 12);
  EXPECT_EQ(scan.length, 2u);
  // Here a digit follows the sign, so all five characters belong to the number.
  EXPECT_EQ(ScanNumber("12e-3").length, 5u);
}

}  // namespace
}  // namespace dribloto
