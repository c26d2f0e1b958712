#include "standings/page_target.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "console/file_system.h"
#include "outcomes/results_file.h"
#include "pool/picks_file.h"
#include "scoring/weights_file.h"
#include "standings/failure_message.h"
#include "tournament/master_file.h"

namespace dribloto::standings {
namespace {

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Every file the dialogue keeps in a pool folder: the data files, the
// printer's file when no printer is set, and the name kept for a log.
const std::vector<std::string>& DataFileNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list = {kMasterFile, kResultsFile, kWeightsFile, "dribloto.prn",
                                     "dribloto.log"};
    for (int k = 1; k <= kPoolCapacity; ++k) list.push_back(PicksFileName(k));
    return list;
  }();
  return names;
}

bool IsDataFileName(std::string_view name) {
  const auto& names = DataFileNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

// What a thing that is not a regular file is, in words.
std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder";
  if (S_ISFIFO(mode)) return "is a FIFO";
  if (S_ISSOCK(mode)) return "is a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device";
  return "is not a regular file";
}

PageTarget TargetOf(const std::string& file) {
  const std::filesystem::path path(file);
  const std::string folder = path.parent_path().string();
  return {folder.empty() ? "." : folder, path.filename().string()};
}

// The pool file that `page` (which exists) is, through a link or as a hard
// link of it; "" when it is none.
std::string PoolFileThatIs(const struct stat& page, const std::string& pool_folder) {
  for (const std::string& name : DataFileNames()) {
    struct stat info {};
    if (::stat(PathIn(pool_folder, name).c_str(), &info) == 0 && SameFile(info, page)) return name;
  }
  return "";
}

PageCheck Refused(int status, std::string problem) {
  return {status, std::move(problem), {}};
}

}  // namespace

bool IsPoolFileName(std::string_view name) {
  if (IsDataFileName(name)) return true;
  if (!IsTemporaryName(name)) return false;
  return IsDataFileName(
      name.substr(0, name.size() - kTemporaryMark.size() - kTemporarySuffixLength));
}

PageCheck CheckPageTarget(const std::string& file, const std::string& pool_folder,
                          const struct stat& pool) {
  const PageTarget target = TargetOf(file);
  struct stat info {};
  if (target.name.empty() || target.name == "." || target.name == "..") {
    if (::stat(file.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
      return Refused(1, file + ": is a folder, not a file for the page");
    }
    return Refused(2, "--html needs a file name, not a folder");
  }
  if (::stat(target.folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    return Refused(1, target.folder + ": no such folder for the page");
  }
  // stat follows every link in the folder's path, so this is the folder the
  // page would really land in.
  if (SameFile(info, pool) && IsPoolFileName(target.name)) {
    return Refused(2, file + ": that is the pool's own file " + target.name +
                          "; the page never replaces a pool file");
  }
  if (::lstat(file.c_str(), &info) != 0) return {0, "", target};  // nothing there yet
  if (::stat(file.c_str(), &info) != 0) {
    // A dangling link is replaced like a file; a loop of links is refused.
    if (errno == ENOENT) return {0, "", target};
    return Refused(
        1, file + ": " +
               (errno == ELOOP ? "too many levels of links" : std::string(std::strerror(errno))));
  }
  if (!S_ISREG(info.st_mode)) {
    return Refused(1, file + ": " + KindOf(info.st_mode) + ", not a file for the page");
  }
  const std::string pool_file = PoolFileThatIs(info, pool_folder);
  if (!pool_file.empty()) {
    return Refused(2, file + ": that is the pool's own file " + pool_file +
                          "; the page never replaces a pool file");
  }
  return {0, "", target};
}

}  // namespace dribloto::standings
