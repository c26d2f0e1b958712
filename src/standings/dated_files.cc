#include "standings/dated_files.h"

#include <sys/stat.h>

#include <algorithm>

namespace dribloto::standings {

int DatedFiles::ReadFile(const std::string& name, std::string* contents) {
  const int error = inner_.ReadFile(name, contents);
  if (error != 0) return error;
  // The time after the read: a file replaced meanwhile dates the page no
  // earlier than the bytes it shows.
  struct stat info {};
  if (::stat((folder_ + "/" + name).c_str(), &info) == 0) {
    newest_ = std::max<int64_t>(newest_, info.st_mtim.tv_sec);
  }
  return 0;
}

}  // namespace dribloto::standings
