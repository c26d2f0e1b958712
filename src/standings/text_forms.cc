/*
 * Turns raw bytes and numbers into the text that reports show, and reads order and ties from a
 * Standings without changing it. ToUtf8 walks its input one sequence at a time by Utf8Length, and
 * HtmlText escapes what ToUtf8 has already made valid. FitColumns expects text already in its
 * shown form, so conversion comes before cutting.
 */
#include "standings/text_forms.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "bracket/bracket.h"

namespace dribloto::standings {
namespace {

// Length of the valid UTF-8 sequence at the start of `s`, or 0 if none
// (overlong forms, surrogates and code points above U+10FFFF are not valid).
size_t Utf8Length(std::string_view s) {
  auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = b(0);
  const size_t n = lead < 0x80           ? 1
                   : (lead >> 5) == 0x6  ? 2
                   : (lead >> 4) == 0xE  ? 3
                   : (lead >> 3) == 0x1E ? 4
                                         : 0;
  // The size check has to come before the loop reads s[1] and on. Leads C0 and C1 could only spell
  // code points below U+0080, which one byte holds.
  if (n == 0 || n > s.size() || (n == 2 && lead < 0xC2)) return 0;
  for (size_t i = 1; i < n; ++i) {
    if ((b(i) & 0xC0) != 0x80) return 0;
  }
  // The second byte settles the range: E0 80..9F would be below U+0800, and ED A0..BF would be a
  // surrogate, as ED A0 80 is U+D800.
  if (n == 3 && lead == 0xE0 && b(1) < 0xA0) return 0;
  if (n == 3 && lead == 0xED && b(1) > 0x9F) return 0;
  if (n == 4 && (lead > 0xF4 || (lead == 0xF0 && b(1) < 0x90) || (lead == 0xF4 && b(1) > 0x8F))) {
    return 0;
  }
  return n;
}

std::string Fixed(double value, int decimals) {
  char buffer[64];
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return ec == std::errc() ? std::string(buffer, end) : "?";
}

}  // namespace

std::string ToUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    if (size_t n = Utf8Length(bytes.substr(i)); n > 0) {
      text.append(bytes.substr(i, n));
      i += n;
    } else {
      text += "\xEF\xBF\xBD";
      // One byte on, not a whole sequence, so good text after a bad lead survives: C3 28 gives
      // U+FFFD and then "(".
      ++i;
    }
  }
  return text;
}

std::string HtmlText(std::string_view bytes) {
  std::string html;
  for (char c : ToUtf8(bytes)) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '&':
        html += "&amp;";
        break;
      case '<':
        html += "&lt;";
        break;
      case '>':
        html += "&gt;";
        break;
      case '"':
        html += "&quot;";
        break;
      case '\'':
        html += "&#39;";
        break;
      default:
        // Compared as unsigned, since a signed char would put every byte of a multi-byte character
        // below 0x20. Tabs and line breaks are replaced too.
        if (byte < 0x20 || byte == 0x7F)
          html += "\xEF\xBF\xBD";
        else
          html += c;
    }
  }
  return html;
}

std::string FitColumns(std::string_view shown, int columns, bool utf8, bool pad) {
  size_t end = 0;
  int used = 0;
  while (end < shown.size()) {
    size_t next = end + 1;
    if (utf8) {
      // Continuation bytes go with their lead, so a cut never splits a character; each code point
      // counts as one column.
      while (next < shown.size() && (static_cast<unsigned char>(shown[next]) & 0xC0) == 0x80)
        ++next;
    }
    if (used + 1 > columns) break;
    ++used;
    end = next;
  }
  std::string fitted(shown.substr(0, end));
  if (pad && used < columns) fitted.append(static_cast<size_t>(columns - used), ' ');
  return fitted;
}

std::string PercentText(double chance) {
  if (chance <= 0) return "0%";
  if (chance >= 1) return "100%";
  // The rounded text decides, so the bounds agree with the rounding: 0.9996 gives "100.0", shown
  // as ">99.9%".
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
  // The pointers lead into standings.members, so they hold only while that vector lives unchanged.
  for (const MemberStanding& member : standings.members) order.push_back(&member);
  std::stable_sort(order.begin(), order.end(), [](const auto* a, const auto* b) {
    return a->rank != b->rank ? a->rank < b->rank : a->number < b->number;
  });
  return order;
}

bool Tied(const Standings& standings, const MemberStanding& member) {
  // The member itself is counted, so a tie needs a count of two or more.
  return std::count_if(standings.members.begin(), standings.members.end(),
                       [&](const MemberStanding& other) { return other.rank == member.rank; }) > 1;
}

std::string RoundName(int slot) {
  const int round = bracket::RoundOf(slot);
  if (round == bracket::kRounds) return "final";
  if (round == bracket::kRounds - 1) return "semi-final";
  return "round " + std::to_string(round);
}

}  // namespace dribloto::standings
