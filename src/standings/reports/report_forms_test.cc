/*
 * Checks that chances near 0 and 1 stay distinct from them in text, and that members sort by rank
 * with ties settled by number.
 */
#include "standings/reports/report_forms.h"

#include <gtest/gtest.h>

namespace dribloto::standings {
namespace {

TEST(PercentText, NeverRoundsAChanceToCertainOrNothing) {
  struct Case {
    double chance;
    const char* text;
  };
  // 0.9996 would round to 100.0 and 1e-12 to 0.0, while a plain 0 and 1 must still print as whole
  // percentages.
  const Case cases[] = {
      {0, "0%"},         {1, "100%"},        {0.412, "41.2%"},      {0.0004, "<0.1%"},
      {1e-12, "<0.1%"},  {0.9996, ">99.9%"}, {1 - 1e-12, ">99.9%"}, {0.5, "50.0%"},
      {1.0 / 3, "33.3%"}};
  for (const Case& c : cases) EXPECT_EQ(PercentText(c.chance), c.text) << c.chance;
}

TEST(ByRank, OrdersByRankThenNumberAndMarksTies) {
  Standings standings;
  // Members 1 and 3 share rank 3, so only their numbers decide their order.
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
