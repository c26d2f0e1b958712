// The sections of the standings page, each a piece of HTML that HtmlReport
// puts together; every name in them passes through HtmlText.
#pragma once

#include <string>

#include "standings/analysis.h"

namespace dribloto::standings {

// Every member's own bracket, a <details> each in place order: each pick
// marked right, wrong, still possible or already impossible.
std::string MemberBrackets(const Standings& standings);

}  // namespace dribloto::standings
