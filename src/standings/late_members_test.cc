/*
 * Checks which change log lines LateMembers takes as marked late, and that it returns the numbers
 * sorted and without repeats.
 */
#include "standings/late_members.h"

#include <gtest/gtest.h>

namespace dribloto::standings {
namespace {

TEST(LateMembers, OnlyTheMarkAfterTheQuotedNameCounts) {
  struct Case {
    std::string what;
    bool late;
  };
  // The rejected rows have the mark in a file name or inside the quotes, a number that does not
  // parse, a name without quotes, or no member at all.
  const std::vector<Case> cases = {
      {R"(member 4 "Kim" (late: 32 of 63 games in) from kim.picks)", true},
      {R"(member 12 "Smith, Liz (late) Jr." (late: 48 of 63 games in) from a.csv)", true},
      {R"(member 5 "Bo" from bo (late: 32 of 63 games in).picks)", false},
      {R"(member 6 "Ann (late" from ann.picks)", false},
      {R"(member x "Kim" (late: 32 of 63 games in) from kim.picks)", false},
      {R"(member 7 Kim (late: 32 of 63 games in))", false},
      {R"(from pool.json: 64 teams, 3 members)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<int> late = LateMembers({{"2026-03-01 10:00:00", c.what}});
    EXPECT_EQ(!late.empty(), c.late);
  }
  // Member 9 comes first and twice, so both the sorting and the removal of repeats show.
  EXPECT_EQ(LateMembers({{"", R"(member 9 "A" (late: 32 of 63 games in) from a)"},
                         {"", R"(member 3 "B" (late: 48 of 63 games in) from b)"},
                         {"", R"(member 9 "A" (late: 56 of 63 games in) from a)"}}),
            (std::vector<int>{3, 9}));
}

}  // namespace
}  // namespace dribloto::standings
