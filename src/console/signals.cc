/*
 * Two flags carry signals from the handlers to ordinary code, which takes an interrupt once but
 * keeps seeing the termination signal, since nothing here resets it.
 */
#include "console/signals.h"

#include <csignal>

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
  // Several Ctrl-C presses before this call count as one, because the flag holds no number.
  interrupt_flag = 0;
  return pending;
}

int TerminationSignal() {
  return termination_signal;
}

}  // namespace dribloto
