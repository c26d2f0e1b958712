// Members' picks as a spreadsheet holds them (RFC 4180): a header row, then
// one row per member, the name and the winners of games 1 to 63 by team
// name. Fields with a comma, a double quote, a line break or a blank at
// either end are quoted, a double quote inside doubled; rows end in CR LF.
// Names are bytes and pass unchanged, UTF-8 included, except that a name a
// spreadsheet would take for a formula is written with a leading "'"
// (GuardCell), which the reader takes off again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bracket/pool_model.h"
#include "organiser/import_entry.h"

namespace dribloto::organiser {

// One CSV field as written.
std::string CsvField(std::string_view text);

// The header row and one row per member, in the order given.
std::string WritePicksCsv(const std::vector<Member>& members);

// One record of a CSV text: its fields and the line it starts on.
struct CsvRecord {
  std::vector<std::string> fields;
  int line = 0;
};

struct CsvParse {
  std::vector<CsvRecord> records;
  std::string error;  // "line N: what"; "" when the whole text was read
};

// Splits `text` into records by RFC 4180, LF, CR LF or a lone CR ending a
// record, a byte order mark at the start skipped. Stops at the first quoting
// error.
CsvParse ParseCsv(std::string_view text);

// Reads a CSV file called `source` of the import's form, handing each
// member's row to `take` as it is read and each problem to `problems`. The
// first row must be the header "Name,Game 1,...,Game 63" (blanks at a
// field's ends and the case of letters aside); rows whose fields are all
// empty (a spreadsheet's trailing rows) are skipped; a row of another width
// is an error of its own, and so is a file with no member's row.
void ReadPicksCsv(std::string_view text, const std::string& source, const TeamList& teams,
                  Problems& problems, const EntrySink& take);

// The same, the members kept in the outcome.
ReadOutcome ReadPicksCsv(std::string_view text, const std::string& source, const TeamList& teams);

}  // namespace dribloto::organiser
