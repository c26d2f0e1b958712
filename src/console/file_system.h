// The file operations under the data files, behind one interface, so that
// tests can put an in-memory folder or a failing one in its place. Every call returns 0 or an errno value; nothing throws here.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace dribloto {

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Reads a whole file.
  virtual int ReadFile(const std::string& name, std::string* contents) = 0;
  // Creates or empties `name` for writing; sets `*handle`.
  virtual int Create(const std::string& name, int* handle) = 0;
  virtual int Write(int handle, std::string_view data) = 0;
  // Forces written data to the disk.
  virtual int Sync(int handle) = 0;
  virtual int Close(int handle) = 0;
  // Replaces `to` by `from` in one step.
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  // Forces the folder's entries (a rename) to the disk.
  virtual int SyncFolder() = 0;
  virtual int Remove(const std::string& name) = 0;
  // Takes an exclusive lock on the folder, without waiting, for as long as
  // this object lives: EWOULDBLOCK when another process holds it. A folder
  // that no other process can see needs none, hence the default.
  virtual int LockFolder() { return 0; }
};

// Files in one folder of the real disk.
class RealFileSystem : public FileSystem {
 public:
  explicit RealFileSystem(std::string folder = ".");
  ~RealFileSystem() override;
  RealFileSystem(const RealFileSystem&) = delete;
  RealFileSystem& operator=(const RealFileSystem&) = delete;
  int ReadFile(const std::string& name, std::string* contents) override;
  int Create(const std::string& name, int* handle) override;
  int Write(int handle, std::string_view data) override;
  int Sync(int handle) override;
  int Close(int handle) override;
  int Rename(const std::string& from, const std::string& to) override;
  int SyncFolder() override;
  int Remove(const std::string& name) override;
  // flock on the folder itself: no lock file is left behind, and the kernel
  // drops the lock when the process ends in any way, SIGKILL included.
  int LockFolder() override;

 private:
  std::string Path(const std::string& name) const;
  std::string folder_;
  int lock_fd_ = -1;
};

}  // namespace dribloto
