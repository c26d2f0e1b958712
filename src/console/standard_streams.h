// The standard streams at a program's start.
#pragma once

namespace dribloto {

// A standard stream that was closed is held by a read-only /dev/null, so that
// no file opened later (the lock file, a temporary file, a page) takes its
// number: output meant for stdout then fails (EBADF) instead of landing in
// that file. Called first thing in main.
void HoldClosedStandardStreams();

}  // namespace dribloto
