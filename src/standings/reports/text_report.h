// The standings as plain text for a terminal or a line printer: 80 columns
// at most, names cut to fit by columns.
#pragma once

#include <string>
#include <vector>

#include "console/change_log.h"
#include "standings/engine/analysis.h"

namespace dribloto::standings {

// Lines end in "\n". Texts are shown as the dialogue shows them (see
// DisplayText), as UTF-8 when `utf8`. The corrections of results from the
// change log close the report, so members see that a result was changed;
// the members in `late` (by number) were added after results were in, and a
// line under the table names them.
// Until Round 1 is in it lists only the next games that move the chances
// most and the likeliest champions, unless `all`.
std::string TextReport(const Standings& standings, bool utf8,
                       const std::vector<Correction>& corrections = {}, bool all = false,
                       const std::vector<int>& late = {});

}  // namespace dribloto::standings
