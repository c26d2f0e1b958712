// A private CUPS scheduler for printing tests: its own folder, a loopback
// port of its own, and queues whose device is a plain file, so a test can read
// back exactly what a print job delivered.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <string>

namespace dribloto::e2e {

class CupsServer {
 public:
  // Starts cupsd through tests/e2e/cups/start-cupsd.sh and waits until it
  // answers. Returns nullptr and sets `why` when this machine cannot run one
  // (not root, cupsd missing, or it does not come up within a few seconds).
  static std::unique_ptr<CupsServer> Start(std::string* why);

  // Stops the scheduler by its PID and removes its folder.
  ~CupsServer();
  CupsServer(const CupsServer&) = delete;
  CupsServer& operator=(const CupsServer&) = delete;

  // The value for CUPS_SERVER: "127.0.0.1:<port>".
  const std::string& address() const { return address_; }
  // The scheduler's own folder; a good place for the queues' output files.
  const std::string& dir() const { return dir_; }

  // Adds an enabled, accepting queue that writes every job to `output` through
  // the pass-through driver. Returns false (and sets `why`) on failure.
  bool AddFileQueue(const std::string& name, const std::string& output, std::string* why);

  // Waits until `lpstat -o` lists no job. False when jobs are still there
  // after `timeout`.
  bool WaitUntilIdle(std::chrono::milliseconds timeout);

  // The scheduler's error log, for failure messages.
  std::string ErrorLog() const;

  // Runs a shell command with CUPS_SERVER set to this scheduler; returns its
  // exit status and puts stdout and stderr together into `output`.
  int Command(const std::string& command, std::string* output) const;

 private:
  CupsServer(std::string dir, int port, pid_t pid);
  bool Answers() const;

  std::string dir_;
  std::string address_;
  pid_t pid_;
};

}  // namespace dribloto::e2e
