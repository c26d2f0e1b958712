#include "console/failure.h"

#include <cerrno>

namespace dribloto {

std::string FileErrorMessage(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return "Disk full";
    case ENOENT:
    case ENOTDIR:
      return "File not found";
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return "Permission denied";
    case EMFILE:
    case ENFILE:
      return "Too many files";
    case ENAMETOOLONG:
    case EINVAL:
      return "Bad file name";
    default:
      return "Disk I/O error";
  }
}

}  // namespace dribloto
