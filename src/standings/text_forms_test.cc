#include "standings/text_forms.h"

#include <gtest/gtest.h>

namespace dribloto::standings {
namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";

TEST(ToUtf8, KeepsValidSequencesAndReplacesEveryOtherByte) {
  struct Case {
    std::string bytes, expected;
  };
  const std::string r = kReplacement;
  // Each rejected byte earns its own mark, so the three-byte surrogate expects three and the
  // four-byte value above the range expects four.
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

TEST(PercentText, NeverRoundsAChanceToCertainOrNothing) {
  struct Case {
    double chance;
    const char* text;
  };
  // 0.9996 is 99.96 percent, which one decimal rounds to 100.0; the expected text must still stay
  // below certainty.
  const Case cases[] = {
      {0, "0%"},         {1, "100%"},        {0.412, "41.2%"},      {0.0004, "<0.1%"},
      {1e-12, "<0.1%"},  {0.9996, ">99.9%"}, {1 - 1e-12, ">99.9%"}, {0.5, "50.0%"},
      {1.0 / 3, "33.3%"}};
  for (const Case& c : cases) EXPECT_EQ(PercentText(c.chance), c.text) << c.chance;
}

TEST(HtmlText, EscapesMarkupAndQuotesAndReplacesWhatHtmlCannotHold) {
  EXPECT_EQ(HtmlText("<script>alert('x')</script>"),
            "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;");
  EXPECT_EQ(HtmlText("A & \"B\""), "A &amp; &quot;B&quot;");
  // The literal is split after \x01 because a hex escape takes in every hex digit that follows,
  // and "b" is one.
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

TEST(ByRank, OrdersByRankThenNumberAndMarksTies) {
  Standings standings;
  // Members 1 and 3 share rank 3, so they come last, in number order, after member 2 at rank 1 and
  // member 4 at rank 2.
  for (auto [number, rank] : {std::pair{1, 3}, {2, 1}, {3, 3}, {4, 2}}) {
    MemberStanding member;
    member.number = number;
    member.rank = rank;
    standings.members.push_back(member);
  }
  std::vector<int> order;
  for (const MemberStanding* member : ByRank(standings)) order.push_back(member->number);
  EXPECT_EQ(order, (std::vector<int>{2, 4, 1, 3}));
  EXPECT_TRUE(Tied(standings, standings.members[0]));
  EXPECT_FALSE(Tied(standings, standings.members[1]));
}

}  // namespace
}  // namespace dribloto::standings
