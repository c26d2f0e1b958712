// For tests: a folder in memory, and a wrapper that makes a chosen file
// operation fail.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "console/file_system.h"

namespace dribloto {

// Files in memory. Written data becomes visible at Close, as if the disk held
// what was synced; unsynced data is visible too (no crash model here).
// Temporary names are numbered 0, 1, 2, ... per object, so a test knows them.
class MemoryFileSystem : public FileSystem {
 public:
  int ReadFile(const std::string& name, std::string* contents) override;
  int CreateTemporary(const std::string& target, std::string* name, int* handle) override;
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
  uint64_t next_temporary_ = 0;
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
  int ReadOwnFile(const std::string& name, std::string* contents) override;
  int CreateTemporary(const std::string& target, std::string* name, int* handle) override;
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
