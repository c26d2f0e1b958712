#include "standings/module_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace dribloto::standings {
namespace {

constexpr size_t kMostBytes = size_t{8} << 20;

// A FIFO or a device in the module's place is never waited on or read; ""
// for anything that is not a readable regular file of a fitting size.
std::string ReadModule(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat info {};
  std::string bytes;
  bool whole = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
               static_cast<size_t>(info.st_size) <= kMostBytes;
  char buffer[65536];
  while (whole) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) break;
    whole = n > 0 && bytes.size() + static_cast<size_t>(n) <= kMostBytes;
    if (whole) bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return whole ? bytes : std::string();
}

}  // namespace

std::string FindWhatIfModule(const std::string& program_folder) {
  if (program_folder.empty()) return {};
  for (const std::string& place :
       {program_folder + "/" + kModuleName, program_folder + "/../share/dribloto/" + kModuleName}) {
    // Anything but a WebAssembly module (its magic number first) would only
    // fail in the browser.
    std::string bytes = ReadModule(place);
    if (bytes.compare(0, 4, std::string_view("\0asm", 4)) == 0) return bytes;
  }
  return {};
}

std::string ProgramFolder() {
  std::string path(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
  if (n <= 0 || static_cast<size_t>(n) >= path.size()) return {};
  path.resize(static_cast<size_t>(n));
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash ? slash : 1);
}

}  // namespace dribloto::standings
