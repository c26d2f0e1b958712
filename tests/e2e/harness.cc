/*
 * Starts the program with its standard input taken from a file and gathers what the run left. Run
 * turns lines into bytes; RunRaw stores them, starts the program and collects the results. The
 * input file sits in the home folder, outside the files reported, and both folders outlive a run,
 * so a later one sees what an earlier one left.
 */
#include "harness.h"

#include <fcntl.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "process.h"

namespace dribloto::e2e {

// ---------------------------------------------------------------- plain mode

PlainSession::PlainSession(const FileMap& files, EnvMap env)
    : folder_(files), env_(std::move(env)) {}

PlainResult PlainSession::Run(const std::vector<std::string>& lines, Millis timeout) {
  std::string input;
  for (const std::string& line : lines) input += line + "\n";
  return RunRaw(input, timeout);
}

PlainResult PlainSession::RunRaw(std::string_view input, Millis timeout) {
  home_.Write("input", input);
  const std::string printer = home_ / kPrinterFile;
  // The harness does not clear the printer's file between runs, so this size marks where the new
  // text begins: 100 bytes before and 130 after give the last 30.
  const size_t printed_before = ReadFileOrEmpty(printer).size();
  ExecArgs args(DialogueArgv(),
                ProgramEnvironment(home_, DialogueEnvironment(home_, "dumb"), env_));
  const int in = open((home_ / "input").c_str(), O_RDONLY | O_CLOEXEC);
  ProcessOutcome output = RunCaptured(args, folder_.path(), in, timeout);
  PlainResult result;
  result.transcript = std::move(output.out);
  result.errors = std::move(output.err);
  result.exit = output.exit;
  EXPECT_TRUE(result.exit.finished)
      << "dribloto still ran after " << timeout.count() << " ms; its output:\n"
      << result.transcript;
  result.files = folder_.Files();
  std::string printed = ReadFileOrEmpty(printer);
  result.printed = printed.size() > printed_before ? printed.substr(printed_before) : "";
  return result;
}

PlainResult PlainRun(const std::vector<std::string>& lines, const FileMap& files,
                     const EnvMap& env) {
  PlainSession session(files, env);
  return session.Run(lines);
}

}  // namespace dribloto::e2e
