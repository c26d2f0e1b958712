// How the reports turn a pool's texts and numbers into what they show: the
// pool's files hold bytes, while JSON, CSV and the page need UTF-8, and every
// output shows a chance the same way.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "standings/analysis.h"

namespace dribloto::standings {

// `bytes` with every byte that does not start a valid UTF-8 sequence
// replaced by U+FFFD; valid sequences pass unchanged.
std::string ToUtf8(std::string_view bytes);

// Appends c's character reference to `html` when c is one of & < > " ',
// the characters that markup or a quoted attribute would read; false (and
// nothing appended) for any other.
bool AppendHtmlReference(char c, std::string& html);

// `bytes` as HTML text: UTF-8 as ToUtf8 gives it, control characters as
// U+FFFD, and & < > " ' as character references, so it is safe in element
// content and in a quoted attribute alike.
std::string HtmlText(std::string_view bytes);

// A win chance as people read it: "41.2%", "100%", "0%", and "<0.1%" or
// ">99.9%" when rounding would hide that it is neither certain nor nothing.
std::string PercentText(double chance);

// A number in the shortest form that reads back as the same double.
std::string ShortestNumber(double value);

// The members ordered as every table lists them: by rank, then by number.
std::vector<const MemberStanding*> ByRank(const Standings& standings);

// Whether another member shares this member's rank.
bool Tied(const Standings& standings, const MemberStanding& member);

// "round 1" .. "round 4", "semi-final", "final": the round of a slot.
std::string RoundName(int slot);

}  // namespace dribloto::standings
