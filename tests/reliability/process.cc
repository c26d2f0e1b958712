/*
 * Starts one program in a small environment, waits for it to end and hands back a flat result.
 * RunDribloto translates its options into the arguments and request of the shared runner, which
 * does the forking, feeding and killing, then copies the outcome field by field. InputOf builds
 * the bytes to feed in, and PromptsShown reads the output that comes back.
 */
#include "process.h"

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/process.h"

#ifndef DRIBLOTO_BINARY
#error "DRIBLOTO_BINARY must name the program under test"
#endif

namespace dribloto::reliability {

ProcessResult RunDribloto(const ProcessOptions& options) {
  const std::map<std::string, std::string> settings = {{"PATH", "/usr/bin:/bin"},
                                                       {"TERM", "dumb"},
                                                       {"LANG", "C"},
                                                       {"LC_ALL", "C"},
                                                       {"DRIBLOTO_PRINTER", "dribloto.prn"}};
  std::map<std::string, std::string> env = test_support::Environment(settings);
  // Written last, so a test's own value wins over both the fixed settings and what Environment
  // passes through.
  for (const auto& [name, value] : options.env) env[name] = value;
  std::vector<std::string> words = {options.program.empty() ? DRIBLOTO_BINARY : options.program};
  words.insert(words.end(), options.args.begin(), options.args.end());
  test_support::ExecArgs args(words, env);
  // A negative limit means none, while 0 is a real limit.
  if (options.file_size_limit >= 0) args.LimitFileSize(options.file_size_limit);
  if (options.memory_limit >= 0) args.LimitMemory(options.memory_limit);

  test_support::ProcessRequest request;
  request.folder = options.folder;
  request.input = options.input;
  request.keep_input_open = options.keep_input_open;
  request.merge_errors = true;
  // Fractions of a millisecond are dropped: 0.25 s becomes 250 ms, 0.0005 s becomes 0.
  request.timeout = std::chrono::milliseconds(static_cast<long>(options.timeout_s * 1000));
  request.signal_when = options.signal_when;
  request.signal = options.signal;
  if (options.kill_after_us >= 0)
    request.kill_after = std::chrono::microseconds(options.kill_after_us);
  const test_support::ProcessOutcome outcome = test_support::RunProcess(args, request);

  ProcessResult result;
  // A kill asked for with kill_after_us still counts as finished, so only reaching timeout_s sets
  // timed_out.
  result.timed_out = !outcome.exit.finished;
  result.exited = outcome.exit.code >= 0;
  result.exit_status = outcome.exit.code;
  result.signal = outcome.exit.signal;
  result.elapsed_us = static_cast<long>(outcome.elapsed.count());
  result.output = outcome.out;
  return result;
}

std::string InputOf(const std::vector<std::string>& lines) {
  std::string input;
  for (const std::string& line : lines) input += line + "\n";
  return input;
}

// A prompt "correct? (y or n)? " holds the mark and blank twice; taking one off for the inner text
// leaves 1.
int PromptsShown(const std::string& transcript) {
  auto count = [&transcript](const std::string& text) {
    int n = 0;
    for (size_t at = transcript.find(text); at != std::string::npos;
         at = transcript.find(text, at + 1)) {
      ++n;
    }
    return n;
  };
  // Two texts hold a question mark and a blank before their own prompt does.
  return count("? ") - count("correct? (y or n)") - count("printed?  (You probably");
}

}  // namespace dribloto::reliability
