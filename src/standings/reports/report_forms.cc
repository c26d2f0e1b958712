/*
 * Turns figures into text and puts members into table order for the reports.
 */
#include "standings/reports/report_forms.h"

#include <algorithm>
#include <charconv>

namespace dribloto::standings {
namespace {

std::string Fixed(double value, int decimals) {
  char buffer[64];
  // to_chars writes no terminating null, so the string is cut at end; a value too long for the
  // buffer gives "?".
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return ec == std::errc() ? std::string(buffer, end) : "?";
}

}  // namespace

std::string PercentText(double chance) {
  if (chance <= 0) return "0%";
  if (chance >= 1) return "100%";
  // The exact ends are settled above, so a rounded end here is a near miss: 0.0004 becomes 0.04,
  // prints as "0.0" and is shown as "<0.1%".
  const std::string shown = Fixed(chance * 100, 1);
  if (shown == "0.0") return "<0.1%";
  if (shown == "100.0") return ">99.9%";
  return shown + "%";
}

std::string ShortestNumber(double value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : "0";
}

std::vector<const MemberStanding*> ByRank(const Standings& standings) {
  std::vector<const MemberStanding*> order;
  // The pointers lead into standings.members, so they last only while that vector is neither
  // changed nor destroyed.
  for (const MemberStanding& member : standings.members) order.push_back(&member);
  std::stable_sort(order.begin(), order.end(), [](const auto* a, const auto* b) {
    return a->rank != b->rank ? a->rank < b->rank : a->number < b->number;
  });
  return order;
}

bool Tied(const Standings& standings, const MemberStanding& member) {
  // The count includes the member itself, hence more than 1.
  return std::count_if(standings.members.begin(), standings.members.end(),
                       [&](const MemberStanding& other) { return other.rank == member.rank; }) > 1;
}

}  // namespace dribloto::standings
