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
    case EISDIR:
      return "Is a folder";
    case ELOOP:
      return "Too many levels of links";
    case ENODEV:  // what the file system gives for a FIFO, device or socket
    case ENXIO:
      return "Not a regular file";
    case EOVERFLOW:  // a file read that is larger than any data file can be
      return "File too large";
    default:
      return "Disk I/O error";
  }
}

}  // namespace dribloto
