// The data files: one value per line, texts in double quotes, CR LF. Reading
// follows the file value rule; writing replaces a whole file atomically, so a
// failed or interrupted write always leaves the old file whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/file_system.h"

namespace dribloto {

// Reads values from a file's contents. Failures name the file.
class ValueReader {
 public:
  ValueReader(std::string contents, std::string name)
      : data_(std::move(contents)), name_(std::move(name)) {}

  // True when no characters are left.
  bool AtEnd() const { return pos_ >= data_.size(); }
  // Throws Failure("Input past end of file") when nothing is left.
  std::string ReadText();
  // Throws as ReadText, and Failure("Overflow") outside -32768..32767. A value
  // that is no number reads as 0.
  int16_t ReadInteger();
  // Reads every remaining value as text; returns how many there were.
  int CountValues();

  const std::string& name() const { return name_; }

 private:
  void StartValue();
  // After a value: blanks, then one comma or one line end.
  void FinishValue();
  bool AtLineEnd() const;
  void SkipLineEnd();

  std::string data_;
  std::string name_;
  size_t pos_ = 0;
};

// Builds a data file's contents in the line encoding.
class ValueWriter {
 public:
  void Text(std::string_view text);
  void Integer(int32_t value);
  const std::string& contents() const { return contents_; }

 private:
  std::string contents_;
};

// A new file's contents written to a temporary file beside it and forced to
// disk, not yet in place: Commit (once) puts it there; destroying it uncommitted
// removes the temporary file, so the old file stays as it was.
class StagedFile {
 public:
  StagedFile(FileSystem& fs, std::string name, std::string temporary)
      : fs_(&fs), name_(std::move(name)), temporary_(std::move(temporary)) {}
  StagedFile(StagedFile&& other) noexcept
      : fs_(other.fs_), name_(std::move(other.name_)), temporary_(std::move(other.temporary_)) {
    other.fs_ = nullptr;
  }
  StagedFile& operator=(StagedFile&&) = delete;
  ~StagedFile();

  // Renames the temporary file over the file and forces the folder. Throws
  // Failure ("Disk full", ...) naming the file; the temporary file is then
  // gone, and the old file whole unless the rename itself happened.
  void Commit();

 private:
  FileSystem* fs_;  // null once committed or moved from
  std::string name_;
  std::string temporary_;
};

class DataFiles {
 public:
  explicit DataFiles(FileSystem& fs) : fs_(fs) {}

  // Claims the pool's folder for this run. Throws Failure("File already
  // open") when another run holds it. A folder that cannot be locked for any
  // other reason (one that cannot be opened, a file system without locks) is
  // used without the lock, as before there was one.
  void ClaimFolder();
  // Whether `name` can be opened for reading (the data-file test). Throws
  // Failure naming it for what opens but is no data file (a folder, a FIFO,
  // a device, a file too large): no first-time set-up could mend that.
  bool CanOpen(const std::string& name);
  // Whether `name` does not exist at all (as opposed to existing but being
  // unreadable, which must never be mistaken for a file to create afresh).
  bool IsMissing(const std::string& name);
  // Reads the whole file. Throws Failure (for example "File not found").
  ValueReader Open(const std::string& name);
  // Writes `contents` to a temporary file beside `name`, forces it to disk,
  // renames it over `name` and forces the folder. On failure the old file is
  // untouched, the temporary file is removed, and Failure ("Disk full", ...)
  // is thrown.
  void Replace(const std::string& name, std::string_view contents);
  // The first half of Replace: the contents on disk in a new temporary file
  // (see FileSystem::CreateTemporary), ready to be put in place. Throws as
  // Replace, with the temporary file removed.
  StagedFile Stage(const std::string& name, std::string_view contents);

 private:
  FileSystem& fs_;
};

}  // namespace dribloto
