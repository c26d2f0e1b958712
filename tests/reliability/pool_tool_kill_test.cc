// dribloto-pool killed with SIGKILL at random moments of enter, correct and
// restore. After every kill the folder must hold the old state or the new
// one, never a mix, and both the standings and the dialogue must read it.
#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "pool_tool_steps.h"
#include "process.h"

namespace dribloto::reliability {
namespace {

long EnvNumber(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::strtol(value, nullptr, 10) : fallback;
}

Files FolderFiles(const TempFolder& folder) {
  Files files;
  for (const std::string& name : folder.List()) files[name] = folder.Read(name).value_or("");
  return files;
}

// Both programs read the folder as a pool, or, with no master file, as none.
void ExpectBothRead(const TempFolder& folder, bool pool, const std::string& where) {
  ProcessOptions standings;
  standings.program = DRIBLOTO_STANDINGS_BINARY;
  standings.folder = folder.path();
  const ProcessResult report = RunDribloto(standings);
  ProcessOptions dialogue;
  dialogue.folder = folder.path();
  dialogue.input = "\n";  // past the title screen, then the input ends
  const ProcessResult run = RunDribloto(dialogue);
  if (pool) {
    EXPECT_EQ(report.exit_status, 0) << where << report.output;
    EXPECT_NE(run.output.find("Currently the number of pool participants is:"), std::string::npos)
        << where << run.output;
  } else {
    EXPECT_EQ(report.output, "dribloto-standings: dribloto.mas: file not found\n") << where;
    EXPECT_NE(run.output.find("The data files don't seem to exist."), std::string::npos)
        << where << run.output;
  }
}

TEST(PoolToolCrashSafety, KilledAtRandomMomentsTheFolderHoldsTheOldStateOrTheNew) {
  const long kills_wanted = EnvNumber("DRIBLOTO_KILLS", 250);
  const unsigned seed = static_cast<unsigned>(EnvNumber("DRIBLOTO_KILL_SEED", 20261224));
  std::mt19937 rng(seed);
  TempFolder folder, outside;
  double run_micros = 2000;  // how long a whole run takes, refined as the runs go
  long kills = 0, completed = 0, old_state = 0, new_state = 0, mid_write = 0, by_command[3] = {};
  ToolStep step;
  bool again = false;  // a run killed before its change is run again, as an organiser would
  for (int run = 1; kills < kills_wanted; ++run) {
    const Files before = FolderFiles(folder);
    if (!again) step = NextToolStep(DataFilesOf(before), rng);
    const Files after = AfterToolStep(before, step);
    ProcessOptions options;
    options.program = DRIBLOTO_POOL_BINARY;
    options.args = {"-C", folder.path()};
    for (const std::string& word : step.words) {
      options.args.push_back(word == "pool.json" ? outside / "pool.json" : word);
    }
    outside.Write("pool.json", step.document);
    options.folder = outside.path();
    options.kill_after_us =
        static_cast<long>(static_cast<double>(rng() % 1000) / 1000 * run_micros * 1.2);
    const ProcessResult result = RunDribloto(options);
    const std::string where = "run " + std::to_string(run) + " (seed " + std::to_string(seed) +
                              ", " + step.words[0] + ", kill after " +
                              std::to_string(options.kill_after_us) + " us): ";
    const Files now = FolderFiles(folder);
    const Files data = DataFilesOf(now);
    const bool is_new = data == after;
    // A restore cut short leaves no master file, so no pool: files it wrote
    // before are its own, and the next restore takes them over.
    const bool no_pool = step.words[0] == "restore" && data.count("dribloto.mas") == 0 &&
                         std::all_of(data.begin(), data.end(), [&after](const auto& file) {
                           return after.count(file.first) && after.at(file.first) == file.second;
                         });
    ASSERT_TRUE(is_new || no_pool || data == DataFilesOf(before))
        << where << "neither the old state nor the new";
    again = !is_new;
    if (result.signal == SIGKILL) {
      ++kills;
      run_micros *= 1.03;  // a run never seen to the end may take longer than thought
      ++by_command[step.words[0] == "enter" ? 0 : step.words[0] == "correct" ? 1 : 2];
      (is_new ? new_state : old_state) += 1;
      for (const auto& [name, bytes] : now) mid_write += organiser::IsTemporaryName(name) ? 1 : 0;
    } else {
      ++completed;
      ASSERT_TRUE(result.exited && result.exit_status == 0) << where << result.output;
      ASSERT_TRUE(is_new) << where;
      run_micros = std::clamp(0.8 * run_micros + 0.2 * result.elapsed_us, 200.0, 100000.0);
    }
    ExpectBothRead(folder, data.count("dribloto.mas") != 0, where);
    if (HasFatalFailure()) return;
    for (const auto& [name, bytes] : now) {
      if (organiser::IsTemporaryName(name)) folder.Remove(name);  // as an organiser may
    }
    const std::string& results = data.count("dribloto.dat") ? data.at("dribloto.dat") : "";
    if (is_new && std::count(results.begin(), results.end(), '\n') == 63 && rng() % 3 == 0) {
      folder.Clear();  // the season is over: a pool restored anew
    }
  }
  std::printf(
      "kills survived: %ld (enter %ld, correct %ld, restore %ld; old state after %ld, new after "
      "%ld; temporary files left %ld), runs that ended before their kill: %ld, seed %u\n",
      kills, by_command[0], by_command[1], by_command[2], old_state, new_state, mid_write,
      completed, seed);
}

}  // namespace
}  // namespace dribloto::reliability
