// A real folder for the suites that run the real programs.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dribloto::test_support {

// Files by name (no folders), with their bytes as they are.
using FileMap = std::map<std::string, std::string>;

// A new folder under $TMPDIR (or /tmp) holding `files`, removed with
// everything in it on destruction.
class TempFolder {
 public:
  explicit TempFolder(const FileMap& files = {});
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // `name` inside the folder.
  std::string operator/(std::string_view name) const { return (path_ / name).string(); }

  void Write(const std::string& name, std::string_view bytes) const;
  // The file's bytes, or nullopt when there is no such regular file (a
  // FIFO or a device in its place is never opened).
  std::optional<std::string> Read(const std::string& name) const;
  // Every regular file in the folder.
  FileMap Files() const;
  // Every name in the folder, whatever it is.
  std::vector<std::string> List() const;
  void Remove(const std::string& name) const;
  // Everything in the folder removed, the folder kept.
  void Clear() const;

 private:
  std::filesystem::path path_;
};

}  // namespace dribloto::test_support
