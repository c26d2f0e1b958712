// `import`: members' picks from the files they sent (.picks files from the
// pick form) or from a spreadsheet (CSV), added as the dialogue adds members.
#pragma once

#include <string>
#include <vector>

#include "bracket/pool_model.h"
#include "organiser/command.h"
#include "organiser/import_entry.h"

namespace dribloto::organiser {

inline constexpr char kImportHelp[] =
    "Adds the members in each FILE to the pool: a .picks file saved by the pick form\n"
    "('dribloto-pool form'), or a CSV file with the header row \"Name,Game 1,...,\n"
    "Game 63\" and one row per member, the name, then the winners of games 1 to 63\n"
    "by team name (the form that 'export --csv' writes). Every member of every file\n"
    "is checked first, as the dialogue's pick entry would take them: a name of 1 to\n"
    "255 characters without a double quote, each pick a team of its game given the\n"
    "member's own earlier picks, at most 15 members in the pool. With any problem\n"
    "(a file that adds nobody is one) nothing is added and each problem is listed\n"
    "with its file, line or row, and game, the first 40 of them, then a count of the\n"
    "rest. Members are added in the order given, each as the dialogue adds one, and\n"
    "logged in dribloto.log.\n\n"
    "  -n, --dry-run         list the members that would be added, change nothing\n"
    "  --allow-same-name     add a member whose name is already in the pool, or\n"
    "                        twice in the import (refused otherwise)\n"
    "  --late                add the members although results are in already (picks\n"
    "                        are refused once any game is in); the log and the\n"
    "                        standings mark them as added late\n";

// The members `bytes` holds, each handed to `take` as it is read: a .picks
// file when its first line says so, or when `source` ends in ".picks";
// otherwise CSV.
void ReadImportFile(const std::string& bytes, const std::string& source, const TeamList& teams,
                    Problems& problems, const EntrySink& take);

// The same, the members kept in the outcome.
ReadOutcome ReadImportFile(const std::string& bytes, const std::string& source,
                           const TeamList& teams);

int RunImport(Context& context, const std::vector<std::string>& args);

}  // namespace dribloto::organiser
