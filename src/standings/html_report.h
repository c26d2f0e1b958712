// The standings page: one self-contained HTML file (inline CSS and SVG, no
// script, nothing fetched) with the standings table, the bracket and the
// champion picks. It depends on nothing but its arguments, so two reports
// of the same pool are byte for byte the same.
#pragma once

#include <string>

#include "standings/analysis.h"

namespace dribloto::standings {

std::string HtmlReport(const Standings& standings);

}  // namespace dribloto::standings
