// dribloto-pool: the organiser's tool. Checks a pool's files, lists the
// games, enters and corrects results, exports and restores a whole pool.
// Each command is an entry of the table in command.cc.
#include <dirent.h>
#include <fcntl.h>
#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "console/data_files.h"
#include "console/failure.h"
#include "console/file_system.h"
#include "console/output_target.h"
#include "console/standard_streams.h"
#include "organiser/command.h"
#include "organiser/restore.h"
#include "publish/page_target.h"

namespace {

using namespace dribloto;
using namespace dribloto::organiser;

void Complain(const std::string& line) {
  std::cerr << kTool << ": " << Shown(line) << "\n";
}

// Lowers the first letter so that a message can follow "path: ". A capital in second place marks
// an abbreviation, which keeps its form: "No such file" becomes "no such file", while "UTF-8"
// stays.
std::string Lower(std::string text) {
  if (text.size() > 1 && text[0] >= 'A' && text[0] <= 'Z' && !(text[1] >= 'A' && text[1] <= 'Z')) {
    text[0] = static_cast<char>(text[0] - 'A' + 'a');
  }
  return text;
}

std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  // A folder that can't be opened gives the same empty list as an empty one. Otherwise the names
  // come in the order the system yields them, not sorted.
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

// Local time to the second. The format always yields 19 characters for a four-digit year, well
// within the buffer.
std::string Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[32];
  // NOLINTNEXTLINE(cert-err33-c): the buffer holds every date of the format
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// A document to restore: a regular file (or standard input) of a sane size.
std::string ReadDocument(const std::string& path) {
  // O_NONBLOCK keeps the open of a named pipe from waiting for a writer, so that the check below
  // can refuse it; O_NOCTTY keeps a terminal from becoming the controlling one.
  const int fd = path == "-" ? STDIN_FILENO
                             : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) throw Failure(path + ": " + Lower(FileErrorMessage(errno)));
  struct stat info {};
  // Looks at the open descriptor, not at the path again, so the file checked is the file read.
  // Standard input is exempt, as it may well be a pipe.
  if (path != "-" && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
    ::close(fd);
    throw Failure(path + ": not a regular file");
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved first, because close may change errno before the message is made.
      const int err = errno;
      if (fd != STDIN_FILENO) ::close(fd);
      throw Failure(path + ": " + Lower(FileErrorMessage(err)));
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
    // Leaves with up to 65536 bytes more than the limit. The surplus must stay in the result: cut
    // to exactly the limit, an oversized document would look like one that fits.
    if (bytes.size() > kMostDocumentBytes) break;  // refused by the reader
  }
  if (fd != STDIN_FILENO) ::close(fd);
  return bytes;
}

// The document written by atomic replace in its folder: never over a pool
// file (any "dribloto." name of the pool's own folder, or one of its files
// reached through a link), and only over a regular file or nothing.
void WriteDocument(const std::string& pool_folder, const std::string& path,
                   const std::string& bytes, std::string_view what, bool replace_read_only) {
  struct stat pool {};
  if (::stat(pool_folder.c_str(), &pool) != 0) throw Failure(pool_folder + ": no such folder");
  const OutputCheck check =
      CheckOutputTarget(path, pool_folder, pool, PoolFileNames(), {.option = "-o", .what = what});
  if (check.status != 0) throw Failure(check.problem);
  struct stat folder {};
  if (check.target.name.rfind("dribloto.", 0) == 0 &&
      ::stat(check.target.folder.c_str(), &folder) == 0 && folder.st_dev == pool.st_dev &&
      folder.st_ino == pool.st_ino) {
    throw Failure(path + ": the name of a pool file, in the pool's folder");
  }
  // As rm and cp -i ask: a file made read-only (by its mode, or to this
  // user) was made so to keep it; root, whom no mode stops, is held by the
  // mode alone.
  struct stat old {};
  if (!replace_read_only && ::stat(path.c_str(), &old) == 0 &&
      ((old.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)) {
    throw Failure(path + ": read-only; --force replaces it");
  }
  RealFileSystem disk(check.target.folder);
  try {
    DataFiles(disk).Replace(check.target.name, bytes);
  } catch (const Failure& failure) {
    throw Failure(path + ": " + Lower(failure.what()));
  }
}

// A megabyte held back from the start and given up when an allocation first
// fails, so that what runs while that failure unwinds (destructors that
// allocate, the error line) has room, and the failure ends in a plain error
// rather than in std::terminate.
void* g_cushion = nullptr;

void OnAllocationFailure() {
  std::free(g_cushion);
  g_cushion = nullptr;
  throw std::bad_alloc();
}

// Flushes before testing the stream, so that a failed write, for example to a full disk, gives
// status 1.
int Help(const std::string& text) {
  std::cout << text << std::flush;
  return std::cout ? 0 : 1;
}

int RunCommand(const std::string& folder, const std::vector<std::string>& words) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) {
    Complain(folder + (errno == ENOENT || errno == ENOTDIR
                           ? ": no such folder"
                           : ": " + Lower(FileErrorMessage(errno))));
    return 1;
  }
  if (!S_ISDIR(info.st_mode)) {
    Complain(folder + ": not a folder");
    return 1;
  }
  RealFileSystem disk(folder);
  Context context{.fs = disk,
                  .folder = folder,
                  .list = [&folder] { return FolderNames(folder); },
                  .out = std::cout,
                  .in = std::cin,
                  .terminal = ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO),
                  .now = Now,
                  .read_document = ReadDocument,
                  .write_document =
                      [&folder](const std::string& path, const std::string& bytes,
                                std::string_view what, bool replace_read_only) {
                        WriteDocument(folder, path, bytes, what, replace_read_only);
                      }};
  std::string complaint;
  int status = RunTool(context, words, &complaint);
  std::cout.flush();
  if (!complaint.empty()) {
    std::cerr << kTool << ": " << complaint << "\n";
  } else if (!std::cout) {
    Complain(std::string("standard output: ") + std::strerror(errno) +
             (context.changed ? "; the pool was changed all the same" : ""));
    status = context.changed ? kChangedStatus : 1;
  }
  return status;
}

}  // namespace

int main(int argc, char* argv[]) {
  HoldClosedStandardStreams();
  g_cushion = std::malloc(1 << 20);
  std::set_new_handler(OnAllocationFailure);
  enum { kHelp = 1000, kVersion };
  const option options[] = {{"help", no_argument, nullptr, kHelp},
                            {"version", no_argument, nullptr, kVersion},
                            {nullptr, 0, nullptr, 0}};
  std::string folder = ".";
  opterr = 0;
  for (int got; (got = getopt_long(argc, argv, "+:C:", options, nullptr)) != -1;) {
    switch (got) {
      case 'C':
        folder = optarg;
        break;
      case kHelp:
        return Help(ToolHelp());
      case kVersion:
        return Help(std::string(kTool) + " " DRIBLOTO_VERSION "\n");
      case ':':
        Complain("-C needs a FOLDER (try 'dribloto-pool --help')");
        return 2;
      default:
        Complain(std::string("unknown option ") + argv[optind - 1] +
                 " (try 'dribloto-pool --help')");
        return 2;
    }
  }
  return RunCommand(folder, std::vector<std::string>(argv + optind, argv + argc));
}
