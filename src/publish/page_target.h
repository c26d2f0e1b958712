// Where --html may write its page. The pool's own files are never replaced,
// wherever the path leads through links, and nothing but a regular file (or
// no file yet) is ever replaced by the page.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/output_target.h"

namespace dribloto {

// The folder and the name of the page's file.
using PageTarget = OutputTarget;

// What the check found: status 0 and the target, or the exit status (1 for
// something in the way, 2 for a page path that names a pool file) and the
// one line that says why.
using PageCheck = OutputCheck;

// Every file the dialogue keeps in a pool folder: the data files, the
// printer's file when no printer is set, and the change log.
const std::vector<std::string>& PoolFileNames();

// Whether `name` is one the dialogue keeps in its pool folder (a data file,
// the printer file, the log, or a temporary file of one of them).
bool IsPoolFileName(std::string_view name);

// Checks `file` as the page for the pool in `pool_folder` (whose stat is
// `pool`): its folder must exist, it must not be a pool file (after links,
// compared by folder and name, and by the file itself when it exists), and
// what stands there now must be a regular file or nothing.
PageCheck CheckPageTarget(const std::string& file, const std::string& pool_folder,
                          const struct stat& pool);

}  // namespace dribloto
