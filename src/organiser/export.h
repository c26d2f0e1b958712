// `export`: the whole pool as one JSON document, or the members' picks as CSV.
#pragma once

#include <string>
#include <vector>

#include "bracket/pool_model.h"
#include "organiser/command.h"
#include "organiser/pool_document.h"

namespace dribloto::organiser {

// The layout told here is the one ExportDocument writes, with the version spelled out as 2 where
// the code takes kDocumentVersion. A change to the keys or the version has to be made in both, and
// export_test.cc checks the number as well.
inline constexpr char kExportHelp[] =
    "Writes the whole pool as one JSON document, on standard output or, with -o, to\n"
    "FILE (replaced as a whole): {\"format\": \"dribloto-pool\", \"version\": 2,\n"
    "\"teams\": [64 names], \"members\": [{\"number\", \"name\", \"picks\": [63 names]}],\n"
    "\"results\": [names, game 1 first], \"weights\": [6 numbers], \"settings\":\n"
    "{\"title\", \"regions\": [4 names]} (the keys set), \"log\": dribloto.log's text}.\n"
    "A name or the log that is not UTF-8 is written as {\"bytes\": \"<hex>\"}, its\n"
    "bytes in hex, so that restore gives it back exactly. The same pool always gives\n"
    "the same bytes. Only reads the pool.\n\n"
    "  --csv               write the members' picks as CSV instead, the form that\n"
    "                      'import' reads: a header row, then one row per member,\n"
    "                      the name and the winners of games 1 to 63\n"
    "  -o, --output FILE   write the document to FILE\n"
    "  -f, --force         replace FILE even when it is read-only (not writable by\n"
    "                      you, or by anyone); it keeps its mode\n";

// The document, ended by "\n".
std::string ExportDocument(const PoolDocument& document);

// Returns 0 once the text is handed on. Throws UsageError for an operand or for an -o that names
// no file, both before the pool is read; a pool with a problem stops it before any output.
int RunExport(Context& context, const std::vector<std::string>& args);

}  // namespace dribloto::organiser
