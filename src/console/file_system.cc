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
  if (lock_fd_ < 0) return;
  // Removed while still locked: a run that opened it meanwhile finds, once
  // it holds the lock, that the name no longer leads to its file, and tries
  // again (LockFolder).
  ::unlink(Path(kLockFile).c_str());
  ::close(lock_fd_);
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

int RealFileSystem::ReadOwnFile(const std::string& name, std::string* contents) {
  int fd = ::open(Path(name).c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno == ENXIO || errno == ELOOP ? kNotARegularFile : errno;
  const int err = ReadOpenFile(fd, contents);
  ::close(fd);
  return err;
}

namespace {

// Gives the new file `fd` the owner, group and permissions of `old` (the
// file it is to replace), as far as the process may: a user who may not
// give a file away keeps it, but the permissions are always kept. Set-id
// bits, which no data file has reason to carry, are not.
int TakeOverMode(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0)
    (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  return ::fchmod(fd, old.st_mode & 01777) == 0 ? 0 : errno;
}

}  // namespace

int RealFileSystem::CreateTemporary(const std::string& target, std::string* name, int* handle) {
  int err = EEXIST;
  for (int tries = 0; tries < kTemporaryTries && err == EEXIST; ++tries) {
    const std::string candidate = TemporaryNameFor(target, numbers_());
    // O_EXCL fails on any name that exists, a link (even a dangling one)
    // included; O_NOFOLLOW says so twice.
    int fd =
        ::open(Path(candidate).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) {
      struct stat old {};
      if (::stat(Path(target).c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        if (const int mode_err = TakeOverMode(fd, old); mode_err != 0) {
          ::close(fd);
          ::unlink(Path(candidate).c_str());
          return mode_err;
        }
      }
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

namespace {

// The lock file's mode: readable by all, as every pool file is, and writable
// by those who may write in the folder (who could remove it anyway), so that
// the organisers of a group's pool can each take the lock.
mode_t LockFileMode(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return 0644;
  return 0644 | (info.st_mode & 0022);
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Enough tries that only a folder where runs end one after the other without
// a pause makes the lock fail.
constexpr int kLockTries = 100;

}  // namespace

int RealFileSystem::LockFolder() {
  if (lock_fd_ >= 0) return 0;
  const std::string path = Path(kLockFile);
  for (int tries = 0; tries < kLockTries; ++tries) {
    // Close-on-exec, so a printer command never holds the pool after the
    // run; never through a link, nor waiting on a FIFO.
    int fd = ::open(path.c_str(),
                    O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) return errno == ENXIO || errno == ELOOP ? kNotARegularFile : errno;
    struct stat held {};
    if (const int err = ::fstat(fd, &held) != 0 ? errno
                        : S_ISREG(held.st_mode) ? 0
                                                : kNotARegularFile;
        err != 0) {
      ::close(fd);
      return err;
    }
    if (held.st_uid == ::geteuid()) (void)::fchmod(fd, LockFileMode(folder_));
    int err = 0;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
    struct stat now {};
    if (err == 0 && ::lstat(path.c_str(), &now) == 0 && SameFile(now, held)) {
      lock_fd_ = fd;
      return 0;
    }
    ::close(fd);
    if (err != 0) return err;
    // The run that held it removed it as it ended: take the lock afresh.
  }
  return EWOULDBLOCK;
}

}  // namespace dribloto
