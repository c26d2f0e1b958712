#include "standings/late_members.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace dribloto::standings {

std::vector<int> LateMembers(const std::vector<Correction>& imports) {
  constexpr std::string_view kMember = "member ", kLate = " (late";
  std::vector<int> late;
  for (const Correction& line : imports) {
    std::string_view what = line.what;
    if (!what.starts_with(kMember)) continue;
    what.remove_prefix(kMember.size());
    int number = 0;
    const auto [end, ec] = std::from_chars(what.data(), what.data() + what.size(), number);
    if (ec != std::errc() || number < 1) continue;
    what.remove_prefix(static_cast<size_t>(end - what.data()));
    // A member's name never holds a double quote: the mark follows the
    // closing one, where no name can imitate it.
    if (!what.starts_with(" \"")) continue;
    const size_t close = what.find('"', 2);
    if (close == std::string_view::npos || !what.substr(close + 1).starts_with(kLate)) continue;
    late.push_back(number);
  }
  std::sort(late.begin(), late.end());
  late.erase(std::unique(late.begin(), late.end()), late.end());
  return late;
}

}  // namespace dribloto::standings
