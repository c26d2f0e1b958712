/*
 * Keeps a folder's files in a map from name to bytes, and wraps another file system to fail at a
 * chosen operation. In the memory folder, CreateTemporary registers a handle that Write, Sync and
 * Close look up, and Rename then moves the finished bytes to their target name. The faulty wrapper
 * asks Fault before it forwards, so its operations share one running count. Errors come back as
 * errno values, with 0 for success.
 */
#include "support/memory_file_system.h"

#include <cerrno>

namespace dribloto {

int MemoryFileSystem::ReadFile(const std::string& name, std::string* contents) {
  auto it = files_.find(name);
  if (it == files_.end()) return ENOENT;
  // The real folder's limit, so that what happens at it can be tried here.
  if (it->second.size() > static_cast<size_t>(kLargestReadableFile)) return EOVERFLOW;
  *contents = it->second;
  return 0;
}

int MemoryFileSystem::CreateTemporary(const std::string& target, std::string* name, int* handle) {
  std::string candidate;
  // The number goes up on each try, so names already in the folder are passed over.
  do {
    candidate = TemporaryNameFor(target, next_temporary_++);
  } while (files_.count(candidate) != 0);
  files_[candidate].clear();
  *name = candidate;
  *handle = next_handle_++;
  // Handles map to names, not to files: after a Rename, a Write through a handle still open would
  // start a new entry under the old name.
  open_[*handle] = candidate;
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
  // Taken out before the erase and stored after it, so the bytes survive even when both names are
  // the same.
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

// Counts the call whether it fails or not; FailAt does not reset the count. With fail_at_ 3, call
// 3 fails, and with sticky_ so do 4, 5 and later ones; 0 turns failing off.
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

int FaultyFileSystem::ReadOwnFile(const std::string& name, std::string* contents) {
  if (int err = Fault()) return err;
  return base_.ReadOwnFile(name, contents);
}

int FaultyFileSystem::CreateTemporary(const std::string& target, std::string* name, int* handle) {
  if (int err = Fault()) return err;
  return base_.CreateTemporary(target, name, handle);
}

int FaultyFileSystem::Write(int handle, std::string_view data) {
  // A failed write stores none of the data, not a part of it.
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
