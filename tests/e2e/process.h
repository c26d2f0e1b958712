// How the e2e suites start their programs, over the runner in
// tests/support/process.h: the environment they run in, the dialogue's own
// settings, and a run with its output captured.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "harness.h"
#include "support/process.h"

namespace dribloto::e2e {

using test_support::Clock;
using test_support::ExecArgs;
using test_support::MillisLeft;
using test_support::ProcessOutcome;
using test_support::ReadFileOrEmpty;
using test_support::Reap;
using test_support::SetCloseOnExec;

// Where the dialogue prints, inside a session's home folder.
inline constexpr const char* kPrinterFile = "printer.out";

// PATH, HOME (`home`), LC_ALL=C.UTF-8 and the sanitizers' settings, then
// `extra`, then `changes`.
std::map<std::string, std::string> ProgramEnvironment(
    const TempFolder& home, const std::map<std::string, std::string>& extra, const EnvMap& changes);

// The dialogue's arguments: TERM as given, INPUTRC a fixed file written into
// `home`, and DRIBLOTO_PRINTER the session's printer file.
std::vector<std::string> DialogueArgv();
std::map<std::string, std::string> DialogueEnvironment(const TempFolder& home,
                                                       std::string_view term);

// Runs `args` in `folder` with no controlling terminal, `input` (closed
// here) as its standard input, and collects its output until it ends or
// `timeout` is up.
ProcessOutcome RunCaptured(ExecArgs& args, const std::filesystem::path& folder, int input,
                           Millis timeout);

}  // namespace dribloto::e2e
