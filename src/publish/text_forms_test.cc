#include "publish/text_forms.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace dribloto {
namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";

TEST(ToUtf8, KeepsValidSequencesAndReplacesEveryOtherByte) {
  struct Case {
    std::string bytes, expected;
  };
  const std::string r = kReplacement;
  const Case cases[] = {
      {"plain", "plain"},
      {"Z\xC3\xBCrich \xE2\x82\xAC \xF0\x9F\x8F\x80",
       "Z\xC3\xBCrich \xE2\x82\xAC \xF0\x9F\x8F\x80"},
      {"\xB2", r},                          // a code page byte
      {"\xC3", r},                          // cut short at the end
      {"\xC3(", r + "("},                   // cut short inside
      {"\xC0\xAF", r + r},                  // overlong
      {"\xED\xA0\x80", r + r + r},          // a surrogate
      {"\xF4\x90\x80\x80", r + r + r + r},  // above U+10FFFF
      {"\xE2\x82", r + r},
  };
  for (const Case& c : cases) EXPECT_EQ(ToUtf8(c.bytes), c.expected) << c.bytes;
}

TEST(HtmlText, EscapesMarkupAndQuotesAndReplacesWhatHtmlCannotHold) {
  EXPECT_EQ(HtmlText("<script>alert('x')</script>"),
            "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;");
  EXPECT_EQ(HtmlText("A & \"B\""), "A &amp; &quot;B&quot;");
  EXPECT_EQ(HtmlText("a\x01"
                     "b\x7F\xB2"),
            std::string("a") + kReplacement + "b" + kReplacement + kReplacement);
  EXPECT_EQ(HtmlText("Köln"), "Köln");
}

TEST(GuardCell, NoTextCellStartsAsAFormulaAndTheGuardComesOffExactly) {
  struct Case {
    std::string text, cell;
  };
  const Case cases[] = {
      {"=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0"},
      {"+1", "'+1"},
      {"-5", "'-5"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\tTab", "'\tTab"},
      {"\rCR", "'\rCR"},
      {"=", "'="},
      // Text that looks guarded already gets one apostrophe more.
      {"'=x", "''=x"},
      {"''-x", "'''-x"},
      // Anything else stays as it is, an apostrophe of its own included.
      {"'plain", "'plain"},
      {"'", "'"},
      {"a=b", "a=b"},
      {" =x", " =x"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GuardCell(c.text), c.cell) << c.text;
    EXPECT_EQ(UnguardCell(GuardCell(c.text)), c.text) << c.text;
  }
  // A hand-made sheet's guard is read as one.
  EXPECT_EQ(UnguardCell("'@Home"), "@Home");
}

TEST(HtmlName, IsolatesANameSoItCannotReorderWhatStandsBesideIt) {
  EXPECT_EQ(HtmlName("\u202EniW I"), "<bdi>\u202EniW I</bdi>");
  EXPECT_EQ(HtmlName("<b>Ann</b>"), "<bdi>&lt;b&gt;Ann&lt;/b&gt;</bdi>");
  // Where no markup can go: the name's own controls as marks, so that a PDI
  // in it cannot end the isolate.
  const std::string r = kReplacement;
  EXPECT_EQ(IsolatedText("\u202EniW I"), "\u2068" + r + "niW I\u2069");
  EXPECT_EQ(IsolatedText("a\u2069\u202Ab\u2066\u202C"), "\u2068a" + r + r + "b" + r + r + "\u2069");
  EXPECT_EQ(IsolatedText("Zoë & \u200F"), "\u2068Zoë &amp; \u200F\u2069");
}

TEST(ScriptString, IsJsonThatCannotEndTheScript) {
  struct Case {
    std::string text;
    std::string literal;
  };
  const std::vector<Case> cases = {
      {"plain", "\"plain\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"</script>", "\"\\u003c/script\\u003e\""},
      {"<!--&", "\"\\u003c!--\\u0026\""},
      {"\t\x01\x7F", "\"\\u0009\\u0001\\u007f\""},
      {"a\u2028b\u2029c", "\"a\\u2028b\\u2029c\""},
      {"Zoë 🦉", "\"Zoë 🦉\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScriptString(c.text), c.literal) << c.text;
    EXPECT_EQ(nlohmann::json::parse(ScriptString(c.text)), c.text) << c.text;
  }
}

}  // namespace
}  // namespace dribloto
