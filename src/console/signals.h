// Signal flags: the only process-wide state of the program. Handlers only set
// flags; a blocked read returns EINTR and its owner looks at them.
#pragma once

namespace dribloto {

// SIGINT sets the interrupt flag; SIGTERM and SIGHUP set the termination flag;
// SIGPIPE is ignored so a dead printer command shows up as a write error.
// No handler restarts system calls.
void InstallSignalHandlers();

// Returns whether Ctrl-C was pressed since the last call, and clears the flag.
bool TakeInterrupt();

// The terminating signal received, or 0.
int TerminationSignal();

enum class Wait { kReady, kTimeout, kSignal, kError };

// Waits until `fd` can be read or `timeout_ms` passes (-1: no limit). A
// termination signal ends the wait (kSignal), and with `interrupts` so does
// Ctrl-C; its flag stays for the caller to take. The signals are blocked
// between the look at their flags and the wait, so one that lands in
// between still ends the wait: with a look and then a plain read, a signal
// that came just before the read would leave it blocked.
Wait WaitReadable(int fd, int timeout_ms, bool interrupts = false);

}  // namespace dribloto
