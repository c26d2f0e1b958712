// The standings table as CSV (RFC 4180): a header row, then one row per
// member in table order, CR LF after every row.
#pragma once

#include <string>

#include "standings/analysis.h"

namespace dribloto::standings {

// Texts as UTF-8 (bytes that are not UTF-8 as U+FFFD); win_chance as a
// fraction of 1; yes/no columns as true or false.
std::string CsvReport(const Standings& standings);

// One field, quoted when it holds a comma, a double quote, CR or LF.
std::string CsvField(std::string_view text);

}  // namespace dribloto::standings
