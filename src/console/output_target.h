// Where a command may write a file the user names (a page, a document): the
// pool's own files are never replaced, wherever the path leads through
// links, and nothing but a regular file (or no file yet) is ever replaced.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

namespace dribloto {

// The folder and the name of the file to write.
struct OutputTarget {
  std::string folder;
  std::string name;
};

// What the check found: status 0 and the target, or the exit status (1 for
// something in the way, 2 for a path that names a pool file or no file) and
// the one line that says why.
struct OutputCheck {
  int status = 0;
  std::string problem;
  OutputTarget target;
};

// How the messages name things: `option` the option that names the file
// ("--html"), `what` the file written ("the page").
struct OutputWording {
  std::string_view option;
  std::string_view what;
};

// Whether `name` is one of `pool_files` or a temporary file of one of them.
bool IsPoolFileName(std::string_view name, const std::vector<std::string>& pool_files);

// Checks `file` as the output for the pool in `pool_folder` (whose stat is
// `pool`, and whose files are `pool_files`): its folder must exist, it must
// not be a pool file (after links, compared by folder and name, and by the
// file itself when it exists), and what stands there now must be a regular
// file, a dangling link or nothing.
OutputCheck CheckOutputTarget(const std::string& file, const std::string& pool_folder,
                              const struct stat& pool, const std::vector<std::string>& pool_files,
                              const OutputWording& wording);

}  // namespace dribloto
