#include "console/file_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

namespace dribloto {
namespace {

constexpr std::string_view kSuffixLetters =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Enough tries that only a folder full of planted names runs out.
constexpr int kTemporaryTries = 100;

uint64_t RandomNumber() {
  static std::mt19937_64 numbers{std::random_device{}() ^
                                 (static_cast<uint64_t>(::getpid()) << 32)};
  return numbers();
}

}  // namespace

std::string TemporaryNameFor(std::string_view target, uint64_t number) {
  std::string name(target);
  name += kTemporaryMark;
  for (size_t i = 0; i < kTemporarySuffixLength; ++i) {
    name += kSuffixLetters[number % kSuffixLetters.size()];
    number /= kSuffixLetters.size();
  }
  return name;
}

bool IsTemporaryName(std::string_view file_name) {
  const size_t length = kTemporaryMark.size() + kTemporarySuffixLength;
  if (file_name.size() <= length) return false;
  const std::string_view tail = file_name.substr(file_name.size() - length);
  return tail.substr(0, kTemporaryMark.size()) == kTemporaryMark &&
         tail.find_first_not_of(kSuffixLetters, kTemporaryMark.size()) == std::string_view::npos;
}

bool IsTemporaryNameOf(std::string_view file_name, std::string_view target) {
  return IsTemporaryName(file_name) &&
         file_name.size() == target.size() + kTemporaryMark.size() + kTemporarySuffixLength &&
         file_name.substr(0, target.size()) == target;
}

RealFileSystem::RealFileSystem(std::string folder, NumberSource numbers)
    : folder_(std::move(folder)), numbers_(numbers ? std::move(numbers) : RandomNumber) {}

RealFileSystem::~RealFileSystem() {
  if (lock_fd_ >= 0) ::close(lock_fd_);
}

std::string RealFileSystem::Path(const std::string& name) const {
  return folder_ == "." ? name : folder_ + "/" + name;
}

namespace {

// Reads an open file to its end, or fails once it holds more than the limit
// (a file may grow while it is read).
int ReadOpenFile(int fd, std::string* contents) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return errno;
  if (S_ISDIR(info.st_mode)) return EISDIR;
  if (!S_ISREG(info.st_mode)) return kNotARegularFile;
  if (info.st_size > kLargestReadableFile) return EOVERFLOW;
  contents->clear();
  char buffer[8192];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      contents->append(buffer, static_cast<size_t>(n));
      if (contents->size() > static_cast<size_t>(kLargestReadableFile)) return EOVERFLOW;
    } else if (n == 0) {
      return 0;
    } else if (errno != EINTR) {
      return errno;
    }
  }
}

}  // namespace

int RealFileSystem::ReadFile(const std::string& name, std::string* contents) {
  // Links are followed (a data file may be a link to one kept elsewhere);
  // O_NONBLOCK, so that a FIFO in a data file's place cannot hold the open.
  int fd = ::open(Path(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENXIO ? kNotARegularFile : errno;
  const int err = ReadOpenFile(fd, contents);
  ::close(fd);
  return err;
}

int RealFileSystem::CreateTemporary(const std::string& target, std::string* name, int* handle) {
  int err = EEXIST;
  for (int tries = 0; tries < kTemporaryTries && err == EEXIST; ++tries) {
    const std::string candidate = TemporaryNameFor(target, numbers_());
    // O_EXCL fails on any name that exists, a link (even a dangling one)
    // included; O_NOFOLLOW says so twice.
    int fd =
        ::open(Path(candidate).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) {
      *name = candidate;
      *handle = fd;
      return 0;
    }
    err = errno;
  }
  return err;
}

int RealFileSystem::Write(int handle, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(handle, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

int RealFileSystem::Sync(int handle) {
  return ::fsync(handle) == 0 ? 0 : errno;
}

int RealFileSystem::Close(int handle) {
  return ::close(handle) == 0 ? 0 : errno;
}

int RealFileSystem::Rename(const std::string& from, const std::string& to) {
  return ::rename(Path(from).c_str(), Path(to).c_str()) == 0 ? 0 : errno;
}

int RealFileSystem::SyncFolder() {
  int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int err = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  // Some file systems cannot sync a folder; the rename itself has happened.
  return err == EINVAL ? 0 : err;
}

int RealFileSystem::Remove(const std::string& name) {
  return ::unlink(Path(name).c_str()) == 0 ? 0 : errno;
}

int RealFileSystem::LockFolder() {
  if (lock_fd_ >= 0) return 0;
  // Close-on-exec, so a printer command never holds the pool after the run.
  int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    int err = errno;
    ::close(fd);
    return err;
  }
  lock_fd_ = fd;
  return 0;
}

}  // namespace dribloto
