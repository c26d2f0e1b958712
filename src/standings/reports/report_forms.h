// How the reports show a pool's figures: every output shows a chance the
// same way and lists the members in the same order.
#pragma once

#include <string>
#include <vector>

#include "publish/text_forms.h"
#include "standings/engine/analysis.h"

namespace dribloto::standings {

// A win chance as people read it: "41.2%", "100%", "0%", and "<0.1%" or
// ">99.9%" when rounding would hide that it is neither certain nor nothing.
std::string PercentText(double chance);

// A number in the shortest form that reads back as the same double.
std::string ShortestNumber(double value);

// The members ordered as every table lists them: by rank, then by number.
std::vector<const MemberStanding*> ByRank(const Standings& standings);

// Whether another member shares this member's rank.
bool Tied(const Standings& standings, const MemberStanding& member);

}  // namespace dribloto::standings
