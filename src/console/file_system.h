// The file operations under the data files, behind one interface, so that
// tests can put an in-memory folder or a failing one in its place. Every call returns 0 or an errno
// value; nothing throws here.
#pragma once

#include <cerrno>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace dribloto {

// The temporary file of an atomic replace of `target` is named
// `target` + ".new." + six letters or digits, chosen afresh for every replace,
// so that no file of that name (a link planted there, a leftover of a killed
// run) is ever reused. One recognisable pattern, so that leftovers can be
// told apart from everything else in a folder.
inline constexpr std::string_view kTemporaryMark = ".new.";
inline constexpr size_t kTemporarySuffixLength = 6;

// The candidate temporary name of `target` numbered `number` (only its
// lowest 36 bits count).
std::string TemporaryNameFor(std::string_view target, uint64_t number);
// Whether `file_name` is a temporary name of some target.
bool IsTemporaryName(std::string_view file_name);
// Whether `file_name` is a temporary name of `target`.
bool IsTemporaryNameOf(std::string_view file_name, std::string_view target);

// The largest file ReadFile reads: far beyond any data file the dialogue
// writes, and small enough that a wrong file cannot exhaust the memory.
inline constexpr int64_t kLargestReadableFile = 1 << 20;

// What ReadFile returns for something that is not a regular file (a FIFO, a
// device, a socket): no errno of its own says so.
inline constexpr int kNotARegularFile = ENODEV;

// The file a folder's lock is held on, opened for writing so that one who
// may only read the folder cannot take the lock. It is removed when the lock
// is given back; one left by a killed run is empty and harmless, and is
// taken over by the next run.
inline constexpr char kLockFile[] = "dribloto.lock";

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Reads a whole regular file, following links, never waiting on what
  // stands there: EISDIR for a folder, ELOOP for a loop of links,
  // kNotARegularFile for a FIFO, device or socket, EOVERFLOW for a file
  // larger than kLargestReadableFile.
  virtual int ReadFile(const std::string& name, std::string* contents) = 0;
  // Reads a whole file as ReadFile does, but never through a link: a link
  // in its place, dangling or not, is kNotARegularFile. For the files that
  // only the pool's tools ever write (the change log), where a link planted
  // by someone else would copy what it leads to into the pool.
  virtual int ReadOwnFile(const std::string& name, std::string* contents) {
    return ReadFile(name, contents);
  }
  // Creates a new, empty temporary file for replacing `target`, under a name
  // that IsTemporaryNameOf(target) and that nothing held before: it never
  // follows a link nor opens an existing file. The new file has the mode of
  // the file `target` is now (and its owner and group, where the process may
  // give them), so that a replace never opens up a file its owner had closed.
  // Sets `*name` and `*handle`.
  virtual int CreateTemporary(const std::string& target, std::string* name, int* handle) = 0;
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
  // this object lives: EWOULDBLOCK when another process holds it. Only one
  // who may write in the folder can take it. A folder that no other process
  // can see needs none, hence the default.
  virtual int LockFolder() { return 0; }
};

// Files in one folder of the real disk.
class RealFileSystem : public FileSystem {
 public:
  // Numbers for the temporary names to try; random unless a test wants
  // chosen ones.
  using NumberSource = std::function<uint64_t()>;
  explicit RealFileSystem(std::string folder = ".", NumberSource numbers = {});
  ~RealFileSystem() override;
  RealFileSystem(const RealFileSystem&) = delete;
  RealFileSystem& operator=(const RealFileSystem&) = delete;
  int ReadFile(const std::string& name, std::string* contents) override;
  int ReadOwnFile(const std::string& name, std::string* contents) override;
  int CreateTemporary(const std::string& target, std::string* name, int* handle) override;
  int Write(int handle, std::string_view data) override;
  int Sync(int handle) override;
  int Close(int handle) override;
  int Rename(const std::string& from, const std::string& to) override;
  int SyncFolder() override;
  int Remove(const std::string& name) override;
  // flock on kLockFile, opened for writing: the kernel drops the lock when
  // the process ends in any way, SIGKILL included.
  int LockFolder() override;

 private:
  std::string Path(const std::string& name) const;
  std::string folder_;
  NumberSource numbers_;
  int lock_fd_ = -1;
};

}  // namespace dribloto
