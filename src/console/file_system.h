// The file operations under the data files, behind one interface: the real
// folder, an in-memory fake for tests, and a wrapper that makes a chosen
// operation fail. Every call returns 0 or an errno value; nothing throws here.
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
};

// Files in one folder of the real disk.
class RealFileSystem : public FileSystem {
 public:
  explicit RealFileSystem(std::string folder = ".");
  int ReadFile(const std::string& name, std::string* contents) override;
  int Create(const std::string& name, int* handle) override;
  int Write(int handle, std::string_view data) override;
  int Sync(int handle) override;
  int Close(int handle) override;
  int Rename(const std::string& from, const std::string& to) override;
  int SyncFolder() override;
  int Remove(const std::string& name) override;

 private:
  std::string Path(const std::string& name) const;
  std::string folder_;
};

// Files in memory. Written data becomes visible at Close, as if the disk held
// what was synced; unsynced data is visible too (no crash model here).
class MemoryFileSystem : public FileSystem {
 public:
  int ReadFile(const std::string& name, std::string* contents) override;
  int Create(const std::string& name, int* handle) override;
  int Write(int handle, std::string_view data) override;
  int Sync(int handle) override;
  int Close(int handle) override;
  int Rename(const std::string& from, const std::string& to) override;
  int SyncFolder() override { return 0; }
  int Remove(const std::string& name) override;

  std::map<std::string, std::string>& files() { return files_; }
  bool Exists(const std::string& name) const { return files_.count(name) != 0; }
  // Contents of `name`, or "" when missing.
  std::string Get(const std::string& name) const;
  void Set(const std::string& name, std::string contents) { files_[name] = std::move(contents); }

 private:
  std::map<std::string, std::string> files_;
  std::map<int, std::string> open_;  // handle -> file name
  int next_handle_ = 1;
};

// Forwards to another file system and fails one chosen operation: the N-th
// call (counting from 1), once or from then on.
class FaultyFileSystem : public FileSystem {
 public:
  explicit FaultyFileSystem(FileSystem& base) : base_(base) {}

  void FailAt(int64_t operation, int err, bool from_then_on) {
    fail_at_ = operation;
    err_ = err;
    sticky_ = from_then_on;
  }
  int64_t operations() const { return count_; }
  bool failed() const { return failed_; }

  int ReadFile(const std::string& name, std::string* contents) override;
  int Create(const std::string& name, int* handle) override;
  int Write(int handle, std::string_view data) override;
  int Sync(int handle) override;
  int Close(int handle) override;
  int Rename(const std::string& from, const std::string& to) override;
  int SyncFolder() override;
  int Remove(const std::string& name) override;

 private:
  // 0 to go ahead, or the errno to fail this operation with.
  int Fault();

  FileSystem& base_;
  int64_t count_ = 0;
  int64_t fail_at_ = 0;
  int err_ = 0;
  bool sticky_ = false;
  bool failed_ = false;
};

}  // namespace dribloto
