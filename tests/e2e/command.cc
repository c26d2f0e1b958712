/*
 * Runs another program to its end and hands back its two output streams and exit state. The two
 * wrappers put a binary named by a build macro in front of the caller's arguments and pass no
 * environment changes.
 */
#include "command.h"

#include "process.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <stdexcept>

namespace dribloto::e2e {

CommandResult RunCommand(const std::vector<std::string>& argv, const std::filesystem::path& folder,
                         Millis timeout, const EnvMap& env) {
  // Declared before the run so that the program's home folder outlasts it.
  TempFolder home;
  ExecArgs args(argv, ProgramEnvironment(home, {}, env));
  ProcessOutcome output =
      RunCaptured(args, folder, open("/dev/null", O_RDONLY | O_CLOEXEC), timeout);
  CommandResult result{std::move(output.out), std::move(output.err), output.exit};
  // gtest's ASSERT macros cannot be used in a function that returns a value; with EXPECT the
  // caller still gets the output.
  EXPECT_TRUE(result.exit.finished) << argv[0] << " still ran after " << timeout.count() << " ms";
  return result;
}

CommandResult RunStandings(const std::vector<std::string>& args,
                           const std::filesystem::path& folder, Millis timeout) {
  std::vector<std::string> argv = {DRIBLOTO_STANDINGS_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunCommand(argv, folder, timeout);
}

CommandResult RunPoolTool(const std::vector<std::string>& args, const std::filesystem::path& folder,
                          Millis timeout) {
  std::vector<std::string> argv = {DRIBLOTO_POOL_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunCommand(argv, folder, timeout);
}

}  // namespace dribloto::e2e
