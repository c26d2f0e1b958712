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

}  // namespace dribloto
