/*
 * Signal handlers here only store into one of two flags, which ordinary code reads later through
 * TakeInterrupt and TerminationSignal. WaitReadable checks the same flags before it sleeps, so a
 * signal ends the wait whether it lands before or during it. Taking the interrupt clears it, while
 * a termination signal stays recorded.
 */
#include "console/signals.h"

#include <poll.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <initializer_list>

namespace dribloto {
namespace {

volatile std::sig_atomic_t interrupt_flag = 0;
volatile std::sig_atomic_t termination_signal = 0;

void OnInterrupt(int) {
  interrupt_flag = 1;
}
void OnTermination(int sig) {
  termination_signal = sig;
}

void Handle(int sig, void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked read must come back
  sigaction(sig, &action, nullptr);
}

}  // namespace

void InstallSignalHandlers() {
  Handle(SIGINT, OnInterrupt);
  Handle(SIGTERM, OnTermination);
  Handle(SIGHUP, OnTermination);
  Handle(SIGPIPE, SIG_IGN);
}

bool TakeInterrupt() {
  bool pending = interrupt_flag != 0;
  interrupt_flag = 0;
  return pending;
}

int TerminationSignal() {
  return termination_signal;
}

Wait WaitReadable(int fd, int timeout_ms, bool interrupts) {
  sigset_t blocked, old;
  sigemptyset(&blocked);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&blocked, sig);
  sigprocmask(SIG_BLOCK, &blocked, &old);
  Wait result = Wait::kSignal;
  if (termination_signal == 0 && !(interrupts && interrupt_flag != 0)) {
    struct pollfd pfd = {fd, POLLIN, 0};
    struct timespec limit = {timeout_ms / 1000, (timeout_ms % 1000) * 1000000L};
    // ppoll puts `old` back and starts waiting as one step, so a signal held since the block
    // arrives here as EINTR and `result` stays kSignal. A limit of 1500 ms becomes 1 s and
    // 500000000 ns.
    int n = ppoll(&pfd, 1, timeout_ms < 0 ? nullptr : &limit, &old);
    if (n > 0) {
      result = Wait::kReady;
    } else if (n == 0) {
      result = Wait::kTimeout;
    } else if (errno != EINTR) {
      result = Wait::kError;
    }
  }
  sigprocmask(SIG_SETMASK, &old, nullptr);
  return result;
}

}  // namespace dribloto
