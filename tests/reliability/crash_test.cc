// The real program killed with SIGKILL at random moments of long scripted
// seasons. After every kill the files must be whole and hold everything the
// program had confirmed: an answer counts as confirmed once the next question
// has been shown, since the program writes a file before it asks again.
#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "process.h"
#include "support/season_oracle.h"

namespace dribloto {
namespace {

using reliability::ProcessOptions;
using reliability::ProcessResult;
using reliability::TempFolder;
using season::Found;
using season::Script;
using season::State;

long EnvNumber(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::strtol(value, nullptr, 10) : fallback;
}

Found InspectFolder(const TempFolder& folder, int weights_before) {
  return season::Inspect([&folder](const std::string& name) { return folder.Read(name); },
                         [&folder] { return folder.List(); }, weights_before);
}

// The state the files must at least hold once `prompts` questions were shown.
State Confirmed(const State& from, const Script& script, int prompts) {
  State confirmed = from;
  for (const season::Commit& commit : script.commits) {
    if (prompts >= static_cast<int>(commit.line) + 1) confirmed = commit.state;
  }
  return confirmed;
}

// The median time of a run that ends at once: the opening screen, then end of input.
long StartUpMicros(const TempFolder& folder) {
  std::vector<long> times;
  for (int i = 0; i < 5; ++i) {
    ProcessOptions options;
    options.folder = folder.path();
    times.push_back(reliability::RunDribloto(options).elapsed_us);
  }
  std::sort(times.begin(), times.end());
  return std::max(times[2], 200L);
}

TEST(CrashSafety, KilledAtRandomMomentsTheFilesStayWholeAndNothingConfirmedIsLost) {
  const long kills_wanted = EnvNumber("DRIBLOTO_KILLS", 250);
  const unsigned seed = static_cast<unsigned>(EnvNumber("DRIBLOTO_KILL_SEED", 20261222));
  std::mt19937 rng(seed);
  TempFolder folder;
  State state;
  // How long the program takes to start, and then per answer: the kills are
  // spread over the time it spends on the answers, a few of them at start-up.
  const long start_up = StartUpMicros(folder);
  double micros_per_line = 30;  // refined as the runs go
  long kills = 0, completed = 0, seasons = 0, files_checked = 0, mid_write = 0;
  std::vector<std::string> temporaries;

  for (int run = 1; kills < kills_wanted; ++run) {
    const Script script = season::ScriptFor(state, season::RandomPlan(state, rng));
    const long span = static_cast<long>(script.lines.size() * micros_per_line * 1.2);
    ProcessOptions options;
    options.folder = folder.path();
    options.input = reliability::InputOf(script.lines);
    options.kill_after_us = start_up / 2 + static_cast<long>(rng() % (start_up / 2 + span));
    if (!script.commits.empty() && rng() % 2 == 0) {
      // Half the kills aim near a moment when a file is written.
      const season::Commit& commit = script.commits[rng() % script.commits.size()];
      const double jitter = (static_cast<double>(rng() % 2001) / 1000.0 - 1.0) * 4;
      options.kill_after_us =
          start_up + std::max(0L, static_cast<long>((commit.line + jitter) * micros_per_line));
    }
    const ProcessResult result = reliability::RunDribloto(options);
    const std::string where = "run " + std::to_string(run) + " (seed " + std::to_string(seed) +
                              ", kill after " + std::to_string(options.kill_after_us) +
                              " us) from " + season::Describe(state);

    const Found found = InspectFolder(folder, state.weights);
    for (const std::string& name : folder.List()) files_checked += name.rfind("dribloto.", 0) == 0;
    ASSERT_EQ(found.problems, std::vector<std::string>{}) << where;
    ASSERT_EQ(season::Lost(script.end, found.state), std::vector<std::string>{})
        << where << ": more than the run was asked for";
    if (result.signal == SIGKILL) {
      ++kills;
      for (const std::string& name : found.temporaries) {
        // A temporary file new since the last look: the kill came during a write.
        if (std::find(temporaries.begin(), temporaries.end(), name) == temporaries.end()) {
          ++mid_write;
          break;
        }
      }
      const int prompts = reliability::PromptsShown(result.output);
      if (prompts >= 20) {
        double sample = static_cast<double>(options.kill_after_us - start_up) / prompts;
        micros_per_line = std::clamp(0.8 * micros_per_line + 0.2 * sample, 5.0, 1000.0);
      }
      ASSERT_EQ(season::Lost(found.state, Confirmed(state, script, prompts)),
                std::vector<std::string>{})
          << where << " after " << prompts << " questions";
    } else {
      ++completed;
      ASSERT_TRUE(result.exited && result.exit_status == 0)
          << where << "\n"
          << result.output.substr(result.output.size() > 400 ? result.output.size() - 400 : 0);
      ASSERT_EQ(found.state, script.end) << where;
      double sample = static_cast<double>(result.elapsed_us - start_up) / script.lines.size();
      micros_per_line = std::clamp(0.8 * micros_per_line + 0.2 * sample, 5.0, 1000.0);
    }
    state = found.state;
    temporaries = found.temporaries;
    if (state.Done()) {
      ++seasons;
      folder.Clear();
      state = State{};
      temporaries.clear();
    }
  }
  std::printf(
      "kills survived: %ld (%ld of them in the middle of a file write), runs that ended before "
      "their kill: %ld, whole seasons: %ld, data files checked: %ld, seed %u\n",
      kills, mid_write, completed, seasons, files_checked, seed);
}

}  // namespace
}  // namespace dribloto
