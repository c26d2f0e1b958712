/*
 * Decides whether a file may be written as output without replacing one of the pool's own files.
 * CheckOutputTarget splits the path, checks the folder, compares the name with the pool's names,
 * and then looks at what already stands there. Pool files are recognized both by name and by file
 * identity, so links and other spellings of a path are caught too. Nothing is created or changed;
 * the result holds a status, a message and, on success, the folder and name to write to.
 */
#include "console/output_target.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "console/file_system.h"

namespace dribloto {
namespace {

// `folder` must not be empty, since its last character is read.
std::string FileIn(const std::string& folder, const std::string& name) {
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// An inode number is unique only within one device, so both values have to match.
bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool IsListed(std::string_view name, const std::vector<std::string>& names) {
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

// "page.html" gives the folder "." and "out/page.html" gives "out". A path that ends in a slash
// gives an empty name, which the caller treats as a folder.
OutputTarget TargetOf(const std::string& file) {
  const std::filesystem::path path(file);
  const std::string folder = path.parent_path().string();
  return {folder.empty() ? "." : folder, path.filename().string()};
}

// The pool file that `output` (which exists) is, through a link or as a
// hard link of it; "" when it is none.
std::string PoolFileThatIs(const struct stat& output, const std::string& pool_folder,
                           const std::vector<std::string>& pool_files) {
  for (const std::string& name : pool_files) {
    // A pool file that does not exist is skipped, as the output cannot be that file.
    struct stat info {};
    if (::stat(FileIn(pool_folder, name).c_str(), &info) == 0 && SameFile(info, output)) {
      return name;
    }
  }
  return "";
}

OutputCheck Refused(int status, std::string problem) {
  return {status, std::move(problem), {}};
}

std::string PoolFileProblem(const std::string& file, const std::string& pool_file,
                            const OutputWording& wording) {
  return file + ": that is the pool's own file " + pool_file + "; " + std::string(wording.what) +
         " never replaces a pool file";
}

}  // namespace

// Temporary files of pool files are protected as well: dribloto.mas.new.a1B2c3 is reduced to
// dribloto.mas and looked up. The test for a temporary name must come first, because it ensures
// that the name is long enough for the subtraction.
bool IsPoolFileName(std::string_view name, const std::vector<std::string>& pool_files) {
  if (IsListed(name, pool_files)) return true;
  if (!IsTemporaryName(name)) return false;
  return IsListed(name.substr(0, name.size() - kTemporaryMark.size() - kTemporarySuffixLength),
                  pool_files);
}

OutputCheck CheckOutputTarget(const std::string& file, const std::string& pool_folder,
                              const struct stat& pool, const std::vector<std::string>& pool_files,
                              const OutputWording& wording) {
  const std::string for_it = std::string(", not a file for ") + std::string(wording.what);
  const OutputTarget target = TargetOf(file);
  struct stat info {};
  if (target.name.empty() || target.name == "." || target.name == "..") {
    // An existing folder gives status 1 and is named in the message. Otherwise the argument itself
    // is unusable as a file name, which gives 2.
    if (::stat(file.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
      return Refused(1, file + ": is a folder" + for_it);
    }
    return Refused(2, std::string(wording.option) + " needs a file name, not a folder");
  }
  if (::stat(target.folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    return Refused(1, target.folder + ": no such folder for " + std::string(wording.what));
  }
  // stat follows every link in the folder's path, so this is the folder the
  // file would really land in.
  if (SameFile(info, pool) && IsPoolFileName(target.name, pool_files)) {
    return Refused(2, PoolFileProblem(file, target.name, wording));
  }
  // lstat looks at the entry itself and stat at what it leads to. Only by using both can a
  // dangling link be told from a name that is free.
  if (::lstat(file.c_str(), &info) != 0) return {0, "", target};  // nothing there yet
  if (::stat(file.c_str(), &info) != 0) {
    // A dangling link is replaced like a file; a loop of links is refused.
    if (errno == ENOENT) return {0, "", target};
    return Refused(
        1, file + ": " +
               (errno == ELOOP ? "too many levels of links" : std::string(std::strerror(errno))));
  }
  if (!S_ISREG(info.st_mode)) return Refused(1, file + ": " + KindOf(info.st_mode) + for_it);
  // Catches a pool file under another name, for example a page.html that is a hard link to it,
  // which the name check above cannot see.
  const std::string pool_file = PoolFileThatIs(info, pool_folder, pool_files);
  if (!pool_file.empty()) return Refused(2, PoolFileProblem(file, pool_file, wording));
  return {0, "", target};
}

}  // namespace dribloto
