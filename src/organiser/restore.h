// `restore`: a pool made from an exported document, in a folder that holds
// none.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bracket/pool_model.h"
#include "organiser/command.h"
#include "organiser/pool_document.h"

namespace dribloto::organiser {

inline constexpr char kRestoreHelp[] =
    "Makes the pool that FILE (a document written by export; \"-\": standard input)\n"
    "describes: the files exactly as the dialogue would have written them. Refuses\n"
    "a folder that holds any pool file already, and a document that breaks a rule\n"
    "the dialogue keeps: 64 teams, at most 15 members with 63 picks each, each pick\n"
    "and each result a contender of its game, whole rounds of results, six weights\n"
    "from -32768 to 32767, settings the settings file can hold. Documents of\n"
    "version 1 (no settings, no log) and 2 are read. The settings and the change\n"
    "log are written before the master file, which comes last: a restore cut\n"
    "short leaves no pool, and can be run again.\n";

// The longest document read.
inline constexpr size_t kMostDocumentBytes = 4 << 20;

// The pool that `document` describes, in either version (version 1 has no
// settings and no log). Throws Failure saying what breaks which rule
// ("member 2: game 33: ...").
PoolDocument ParseDocument(std::string_view document);

// The files for `document`, with their bytes, in the order a restore writes
// them: picks files, weights, results, settings and log when there are any,
// the master file last.
std::vector<std::pair<std::string, std::string>> PoolFiles(const PoolDocument& document);
// The same for a pool alone, with no settings and no log.
std::vector<std::pair<std::string, std::string>> PoolFiles(const Pool& pool);

// Refuses a folder with a pool file in it (throws Failure naming the file
// and `command`). Files that are byte for byte what `files` would write,
// without the master file that completes a pool, are left by a run of
// `command` cut short, and pass.
void CheckNoPool(Context& context, const std::vector<std::pair<std::string, std::string>>& files,
                 const std::string& command);

// Writes `files` in their order, each by atomic replace. On a failure the
// files that were not there before are removed again, last first, and the
// Failure goes on.
void WritePoolFiles(Context& context,
                    const std::vector<std::pair<std::string, std::string>>& files);

int RunRestore(Context& context, const std::vector<std::string>& args);

}  // namespace dribloto::organiser
