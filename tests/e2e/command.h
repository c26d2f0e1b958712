// Runs a program other than the dialogue (dribloto-standings, dribloto-pool, a browser) to
// its end: stdin from /dev/null, stdout and stderr captured, every wait
// bounded, so a hanging program fails its test instead of hanging CTest.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "harness.h"

namespace dribloto::e2e {

struct CommandResult {
  std::string out;
  std::string err;
  ExitStatus exit;
};

// Runs argv[0] (a path) with the rest as its arguments, in `folder`, with
// PATH, HOME (a folder of its own), LC_ALL=C.UTF-8 and the sanitizers'
// settings, changed by `env`. A run that outlives `timeout` is killed.
CommandResult RunCommand(const std::vector<std::string>& argv, const std::filesystem::path& folder,
                         Millis timeout = std::chrono::seconds(60), const EnvMap& env = {});

// dribloto-standings with `args`, in `folder`.
CommandResult RunStandings(const std::vector<std::string>& args,
                           const std::filesystem::path& folder,
                           Millis timeout = std::chrono::seconds(60));

// dribloto-pool with `args`, in `folder`.
CommandResult RunPoolTool(const std::vector<std::string>& args, const std::filesystem::path& folder,
                          Millis timeout = std::chrono::seconds(60));

}  // namespace dribloto::e2e
