/*
 * Creates a uniquely named folder, fills it through Write, and works on its direct entries by
 * joining names to path_, which is set once in the constructor. Nothing is cached, so reads and
 * listings show what a program under test has left on disk.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "support/process.h"

namespace dribloto::test_support {

TempFolder::TempFolder(const FileMap& files) {
  const char* base = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset; otherwise the pattern would start at the root folder.
  std::string pattern =
      std::string(base != nullptr && *base ? base : "/tmp") + "/dribloto-test-XXXXXX";
  // mkdtemp overwrites the six X's in place, so pattern holds the real folder name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp: " + pattern);
  path_ = pattern;
  for (const auto& [name, bytes] : files) Write(name, bytes);
}

TempFolder::~TempFolder() {
  // The error_code overload keeps a failed removal from throwing out of the destructor, which
  // would end the test program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TempFolder::Write(const std::string& name, std::string_view bytes) const {
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::optional<std::string> TempFolder::Read(const std::string& name) const {
  if (!std::filesystem::is_regular_file(path_ / name)) return std::nullopt;
  return ReadFileOrEmpty(path_ / name);
}

FileMap TempFolder::Files() const {
  FileMap files;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    if (entry.is_regular_file()) {
      files[entry.path().filename().string()] = ReadFileOrEmpty(entry.path());
    }
  }
  return files;
}

std::vector<std::string> TempFolder::List() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

void TempFolder::Remove(const std::string& name) const {
  // A name that doesn't exist is no error here.
  std::filesystem::remove(path_ / name);
}

void TempFolder::Clear() const {
  // List returns a finished copy of the names, so nothing is deleted while a directory iterator is
  // still walking the folder.
  for (const std::string& name : List()) std::filesystem::remove_all(path_ / name);
}

}  // namespace dribloto::test_support
