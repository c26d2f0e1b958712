/*
 * Reads data files value by value and puts new ones in place whole. ValueReader keeps a single
 * position in the contents: StartValue skips blanks, the read takes its value and FinishValue uses
 * up one separator, so each read begins where the last stopped. Writing goes through
 * DataFiles::Stage, which leaves the contents synced in a temporary file, and then
 * StagedFile::Commit, which renames it. Error numbers from the FileSystem are turned into Failures
 * or yes/no results here.
 */
#include "console/data_files.h"

#include <cerrno>

#include "console/answers.h"
#include "console/failure.h"

namespace dribloto {
namespace {

// The first position at or after `from` whose character ends a value, or the
// end. A plain loop: find_first_of searches its set once per character.
template <typename Stop>
size_t ValueEnd(const std::string& data, size_t from, Stop stop) {
  while (from < data.size() && !stop(data[from])) ++from;
  return from;
}

// A comma belongs to a quoted text, but a line end still stops it, so a missing closing quote
// costs no more than its own line.
bool EndsQuoted(char c) {
  return c == '"' || c == '\r' || c == '\n';
}
bool EndsUnquoted(char c) {
  return c == ',' || c == '\r' || c == '\n';
}
// A blank ends a number, unlike an unquoted text: "5 6" reads as 5 and then 6.
bool EndsInteger(char c) {
  return c == ',' || c == ' ' || c == '\r' || c == '\n';
}

}  // namespace

bool ValueReader::AtLineEnd() const {
  return pos_ < data_.size() && (data_[pos_] == '\r' || data_[pos_] == '\n');
}

// The caller must know that pos_ is inside the data, since the first test does not check.
void ValueReader::SkipLineEnd() {
  // CR LF as written; a lone LF or CR from a hand-edited file counts as one too.
  if (data_[pos_] == '\r') ++pos_;
  if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
}

void ValueReader::StartValue() {
  while (pos_ < data_.size() && data_[pos_] == ' ') ++pos_;
  // Contents of blanks alone are not AtEnd beforehand, yet fail here.
  if (AtEnd()) throw Failure("Input past end of file", name_);
}

void ValueReader::FinishValue() {
  while (pos_ < data_.size() && data_[pos_] == ' ') ++pos_;
  if (AtEnd()) return;
  // At most one separator is taken, so an empty line or a second comma yields an empty value. Any
  // other character stays put and starts the next value: "x"y reads as x, then y.
  if (data_[pos_] == ',') {
    ++pos_;
  } else if (AtLineEnd()) {
    SkipLineEnd();
  }
}

std::string ValueReader::ReadText() {
  StartValue();
  std::string value;
  if (data_[pos_] == '"') {
    size_t end = ValueEnd(data_, pos_ + 1, EndsQuoted);
    value = data_.substr(pos_ + 1, end - pos_ - 1);
    pos_ = end;
    if (pos_ < data_.size() && data_[pos_] == '"') ++pos_;
  } else {
    size_t end = ValueEnd(data_, pos_, EndsUnquoted);
    value = data_.substr(pos_, end - pos_);
    // For an empty value find_last_not_of gives npos, and npos + 1 wraps to 0, which is a valid
    // place to erase from.
    value.erase(value.find_last_not_of(' ') + 1);
    pos_ = end;
  }
  FinishValue();
  return value;
}

int16_t ValueReader::ReadInteger() {
  StartValue();
  size_t end = ValueEnd(data_, pos_, EndsInteger);
  // Read as a typed answer is: tabs before and inside the number do not count.
  std::string text = data_.substr(pos_, end - pos_);
  std::erase(text, '\t');
  NumberScan scan = ScanNumber(text);
  // The position moves on before the overflow check, so the reader stands at the next value even
  // when this throws.
  pos_ = end;
  FinishValue();
  if (scan.status == NumberStatus::kOverflow) throw Failure("Overflow", name_);
  return scan.status == NumberStatus::kOk ? scan.value : int16_t{0};
}

int ValueReader::CountValues() {
  int count = 0;
  for (; !AtEnd(); ++count) ReadText();
  return count;
}

// Nothing is escaped: a quote or a line end inside `text` would end the value early when it is
// read back.
void ValueWriter::Text(std::string_view text) {
  contents_ += '"';
  contents_.append(text);
  contents_ += "\"\r\n";
}

void ValueWriter::Integer(int32_t value) {
  contents_ += std::to_string(value);
  contents_ += "\r\n";
}

void DataFiles::ClaimFolder() {
  if (fs_.LockFolder() == EWOULDBLOCK) {
    throw Failure("File already open", "another run is using this pool");
  }
}

bool DataFiles::CanOpen(const std::string& name) {
  std::string ignored;
  const int err = fs_.ReadFile(name, &ignored);
  // Other errors, such as a refused permission, just give false; IsMissing tells an absent file
  // from an unreadable one.
  if (err == kNotARegularFile || err == EISDIR || err == EOVERFLOW)
    throw Failure(FileErrorMessage(err), name);
  return err == 0;
}

bool DataFiles::IsMissing(const std::string& name) {
  std::string ignored;
  return fs_.ReadFile(name, &ignored) == ENOENT;
}

ValueReader DataFiles::Open(const std::string& name) {
  std::string contents;
  if (int err = fs_.ReadFile(name, &contents)) throw Failure(FileErrorMessage(err), name);
  return ValueReader(std::move(contents), name);
}

StagedFile::~StagedFile() {
  if (fs_ != nullptr) fs_->Remove(temporary_);
}

void StagedFile::Commit() {
  FileSystem& fs = *fs_;
  // Cleared first so that the destructor will not remove anything; from here on Commit must clean
  // up itself, and a second call would have no file system to use.
  fs_ = nullptr;
  int err = fs.Rename(temporary_, name_);
  if (err != 0) {
    fs.Remove(temporary_);
  } else {
    // The rename has happened by now, so a failure here is thrown with the new contents already in
    // place.
    err = fs.SyncFolder();
  }
  if (err != 0) throw Failure(FileErrorMessage(err), name_);
}

StagedFile DataFiles::Stage(const std::string& name, std::string_view contents) {
  std::string temporary;
  int handle = -1;
  int err = fs_.CreateTemporary(name, &temporary, &handle);
  if (err != 0) throw Failure(FileErrorMessage(err), name);
  err = fs_.Write(handle, contents);
  if (err == 0) err = fs_.Sync(handle);
  // Closed even after a failed write, so the handle is not leaked. The first error wins: a full
  // disk during the write is reported even if the close fails differently.
  const int close_err = fs_.Close(handle);
  if (err == 0) err = close_err;
  if (err != 0) {
    fs_.Remove(temporary);
    throw Failure(FileErrorMessage(err), name);
  }
  return StagedFile(fs_, name, std::move(temporary));
}

void DataFiles::Replace(const std::string& name, std::string_view contents) {
  Stage(name, contents).Commit();
}

}  // namespace dribloto
