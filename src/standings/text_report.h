// The standings as plain text for a terminal or a line printer: 80 columns
// at most, names cut to fit by columns.
#pragma once

#include <string>
#include <vector>

#include "console/change_log.h"
#include "pool/pool_model.h"
#include "standings/analysis.h"

namespace dribloto::standings {

// Lines end in "\n". Texts are shown as the dialogue shows them (see
// DisplayText), as UTF-8 when `utf8`. The corrections of results from the
// change log close the report, so members see that a result was changed.
std::string TextReport(const Pool& pool, const Standings& standings, bool utf8,
                       const std::vector<Correction>& corrections = {});

}  // namespace dribloto::standings
