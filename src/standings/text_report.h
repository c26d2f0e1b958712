// The standings as plain text for a terminal or a line printer: 80 columns
// at most, names cut to fit by columns.
#pragma once

#include <string>

#include "standings/analysis.h"

namespace dribloto::standings {

// Lines end in "\n". Texts are shown as the dialogue shows them (see
// DisplayText), as UTF-8 when `utf8`.
std::string TextReport(const Standings& standings, bool utf8);

}  // namespace dribloto::standings
