/*
 * Builds the arguments and environment for the programs under test and passes captured runs on to
 * the shared runner in test_support. The dialogue's variables are meant to go in as the `extra` of
 * ProgramEnvironment, on top of the common ones.
 */
#include "process.h"

#include <cstdlib>

namespace dribloto::e2e {
namespace {

// Debian's own inputrc binds these; Insert as quoted-insert in particular, so
// the program has to rebind it whatever the system file says.
constexpr const char* kInputrc =
    "set bell-style audible\n"
    "\"\\e[1~\": beginning-of-line\n"
    "\"\\e[4~\": end-of-line\n"
    "\"\\e[3~\": delete-char\n"
    "\"\\e[2~\": quoted-insert\n";

}  // namespace

std::map<std::string, std::string> ProgramEnvironment(
    const TempFolder& home, const std::map<std::string, std::string>& extra,
    const EnvMap& changes) {
  std::map<std::string, std::string> env = {
      {"PATH", std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin"},
      {"HOME", home.path().string()},
      {"LC_ALL", "C.UTF-8"},
  };
  // Later settings win: `extra` may replace PATH, HOME or LC_ALL, and `changes` is applied after
  // both.
  for (const auto& [name, value] : extra) env[name] = value;
  return test_support::Environment(std::move(env), changes);
}

std::vector<std::string> DialogueArgv() {
  return {DRIBLOTO_BINARY};
}

std::map<std::string, std::string> DialogueEnvironment(const TempFolder& home,
                                                       std::string_view term) {
  // Besides returning variables this writes a file, so `home` must outlive the program that reads
  // it through INPUTRC.
  home.Write("inputrc", kInputrc);
  return {{"TERM", std::string(term)},
          {"INPUTRC", home / "inputrc"},
          {"DRIBLOTO_PRINTER", home / kPrinterFile}};
}

ProcessOutcome RunCaptured(ExecArgs& args, const std::filesystem::path& folder, int input,
                           Millis timeout) {
  test_support::ProcessRequest request;
  request.folder = folder;
  request.input_fd = input;
  request.timeout = timeout;
  return test_support::RunProcess(args, request);
}

}  // namespace dribloto::e2e
