#include "console/file_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace dribloto {

RealFileSystem::RealFileSystem(std::string folder) : folder_(std::move(folder)) {}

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

int MemoryFileSystem::ReadFile(const std::string& name, std::string* contents) {
  auto it = files_.find(name);
  if (it == files_.end()) return ENOENT;
  *contents = it->second;
  return 0;
}

int MemoryFileSystem::Create(const std::string& name, int* handle) {
  files_[name].clear();
  *handle = next_handle_++;
  open_[*handle] = name;
  return 0;
}

int MemoryFileSystem::Write(int handle, std::string_view data) {
  auto it = open_.find(handle);
  if (it == open_.end()) return EBADF;
  files_[it->second].append(data);
  return 0;
}

int MemoryFileSystem::Sync(int handle) {
  return open_.count(handle) ? 0 : EBADF;
}

int MemoryFileSystem::Close(int handle) {
  return open_.erase(handle) ? 0 : EBADF;
}

int MemoryFileSystem::Rename(const std::string& from, const std::string& to) {
  auto it = files_.find(from);
  if (it == files_.end()) return ENOENT;
  std::string contents = std::move(it->second);
  files_.erase(it);
  files_[to] = std::move(contents);
  return 0;
}

int MemoryFileSystem::Remove(const std::string& name) {
  return files_.erase(name) ? 0 : ENOENT;
}

std::string MemoryFileSystem::Get(const std::string& name) const {
  auto it = files_.find(name);
  return it == files_.end() ? std::string() : it->second;
}

int FaultyFileSystem::Fault() {
  ++count_;
  if (fail_at_ > 0 && (count_ == fail_at_ || (sticky_ && count_ > fail_at_))) {
    failed_ = true;
    return err_;
  }
  return 0;
}

int FaultyFileSystem::ReadFile(const std::string& name, std::string* contents) {
  if (int err = Fault()) return err;
  return base_.ReadFile(name, contents);
}

int FaultyFileSystem::Create(const std::string& name, int* handle) {
  if (int err = Fault()) return err;
  return base_.Create(name, handle);
}

int FaultyFileSystem::Write(int handle, std::string_view data) {
  if (int err = Fault()) return err;
  return base_.Write(handle, data);
}

int FaultyFileSystem::Sync(int handle) {
  if (int err = Fault()) return err;
  return base_.Sync(handle);
}

int FaultyFileSystem::Close(int handle) {
  // A close that fails still releases the handle, as close(2) does.
  int err = Fault();
  int base_err = base_.Close(handle);
  return err ? err : base_err;
}

int FaultyFileSystem::Rename(const std::string& from, const std::string& to) {
  if (int err = Fault()) return err;
  return base_.Rename(from, to);
}

int FaultyFileSystem::SyncFolder() {
  if (int err = Fault()) return err;
  return base_.SyncFolder();
}

int FaultyFileSystem::Remove(const std::string& name) {
  if (int err = Fault()) return err;
  return base_.Remove(name);
}

}  // namespace dribloto
