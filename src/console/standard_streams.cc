/*
 * Walks descriptors 0 to 2 upwards; open returns the lowest free number, so the placeholder
 * normally lands on `fd` without dup2.
 */
#include "console/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace dribloto {

void HoldClosedStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int placeholder = ::open("/dev/null", O_RDONLY);
    if (placeholder >= 0 && placeholder != fd) {
      ::dup2(placeholder, fd);
      ::close(placeholder);
    }
  }
}

}  // namespace dribloto
