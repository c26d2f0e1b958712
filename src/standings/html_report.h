// The standings page: one self-contained HTML file (inline CSS and SVG, no
// script, nothing fetched) with the standings table, the bracket and the
// champion picks. It depends on nothing but its arguments, so two reports
// of the same pool are byte for byte the same.
#pragma once

#include <string>
#include <vector>

#include "console/change_log.h"
#include "pool/pool_model.h"
#include "standings/analysis.h"

namespace dribloto::standings {

// The corrections of results from the change log close the page.
std::string HtmlReport(const Pool& pool, const Standings& standings,
                       const std::vector<Correction>& corrections = {});

}  // namespace dribloto::standings
