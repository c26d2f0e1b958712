// The date a page gives its data: the newest change among the files the
// pool was read from, so that two reports of the same folder are the same
// whenever they are made.
#pragma once

#include <cstdint>
#include <string>

#include "console/file_system.h"

namespace dribloto::standings {

// A FileSystem that passes every call to `inner`, a view of `folder`, and
// notes the modification time of each file read whole through it.
class DatedFiles : public FileSystem {
 public:
  DatedFiles(FileSystem& inner, std::string folder) : inner_(inner), folder_(std::move(folder)) {}

  // The latest modification time (seconds since 1970, UTC) of the files read
  // so far; 0 before any.
  int64_t newest() const { return newest_; }

  int ReadFile(const std::string& name, std::string* contents) override;
  int ReadOwnFile(const std::string& name, std::string* contents) override {
    return inner_.ReadOwnFile(name, contents);
  }
  int CreateTemporary(const std::string& target, std::string* name, int* handle) override {
    return inner_.CreateTemporary(target, name, handle);
  }
  int Write(int handle, std::string_view data) override { return inner_.Write(handle, data); }
  int Sync(int handle) override { return inner_.Sync(handle); }
  int Close(int handle) override { return inner_.Close(handle); }
  int Rename(const std::string& from, const std::string& to) override {
    return inner_.Rename(from, to);
  }
  int SyncFolder() override { return inner_.SyncFolder(); }
  int Remove(const std::string& name) override { return inner_.Remove(name); }
  int LockFolder() override { return inner_.LockFolder(); }

 private:
  FileSystem& inner_;
  std::string folder_;
  int64_t newest_ = 0;
};

}  // namespace dribloto::standings
