// Runs the real dribloto binary (or another program) in plain mode in a
// folder, feeding it input lines, and optionally kills it, signals it, or
// limits the file size it may write, through the runner in
// tests/support/process.h. For the tests that need a real process: crashes,
// signals, devices.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace dribloto::reliability {

struct ProcessOptions {
  std::string program;            // a path; the dialogue when empty
  std::vector<std::string> args;  // its arguments
  std::string folder;
  std::string input;  // stdin; closed after it unless keep_input_open
  bool keep_input_open = false;
  std::map<std::string, std::string> env;  // added to a small fixed environment
  long kill_after_us = -1;                 // SIGKILL this long after the start
  std::string signal_when;                 // send `signal` once the output shows this
  int signal = 0;
  long file_size_limit = -1;  // RLIMIT_FSIZE in bytes, SIGXFSZ ignored
  long memory_limit = -1;     // RLIMIT_AS in bytes
  double timeout_s = 60;      // then SIGKILL and timed_out
};

struct ProcessResult {
  bool exited = false;
  int exit_status = -1;
  int signal = 0;  // the signal that ended it, if any
  bool timed_out = false;
  long elapsed_us = 0;
  std::string output;  // stdout and stderr together
};

// Runs options.program (the dialogue by default) to its end, or its kill.
ProcessResult RunDribloto(const ProcessOptions& options);

// The answers joined into the bytes of an input file.
std::string InputOf(const std::vector<std::string>& lines);

// Questions shown in a plain-mode transcript (each prompt ends in "? ").
int PromptsShown(const std::string& transcript);

using test_support::TempFolder;

}  // namespace dribloto::reliability
