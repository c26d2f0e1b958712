/*
 * Checks the text forms against literal expectations. The cases sit at the edges: broken or
 * forbidden UTF-8 sequences, chances just short of 0 and 1, bytes that HTML text cannot carry, and
 * equal ranks. The table-driven tests print the failing input with the mismatch.
 */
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
