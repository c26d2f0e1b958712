#include "console/file_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace dribloto {

RealFileSystem::RealFileSystem(std::string folder) : folder_(std::move(folder)) {}

RealFileSystem::~RealFileSystem() {
  if (lock_fd_ >= 0) ::close(lock_fd_);
}

std::string RealFileSystem::Path(const std::string& name) const {
  return folder_ == "." ? name : folder_ + "/" + name;
}

int RealFileSystem::ReadFile(const std::string& name, std::string* contents) {
  int fd = ::open(Path(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  contents->clear();
  char buffer[8192];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      contents->append(buffer, static_cast<size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      int err = errno;
      ::close(fd);
      return err;
    }
  }
  ::close(fd);
  return 0;
}

int RealFileSystem::Create(const std::string& name, int* handle) {
  int fd = ::open(Path(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  *handle = fd;
  return 0;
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
