// The standings table as CSV (RFC 4180): a header row, then one row per
// member in table order, CR LF after every row. The columns carry the JSON
// report's figures under its names: rank, tied, number, name, score, behind,
// max_possible, its six correct counts as correct_round_1 .. correct_final,
// champion, champion_alive, can_win, win_chance.
#pragma once

#include <string>

#include "standings/engine/analysis.h"

namespace dribloto::standings {

// Texts as UTF-8 (bytes that are not UTF-8 as U+FFFD), control characters
// as the text report shows them under UTF-8, and a text a spreadsheet would
// take for a formula guarded (GuardCell); win_chance as a fraction of 1;
// yes/no columns as true or false.
std::string CsvReport(const Standings& standings);

// One field, quoted when it holds a comma, a double quote, CR or LF.
std::string CsvField(std::string_view text);

}  // namespace dribloto::standings
