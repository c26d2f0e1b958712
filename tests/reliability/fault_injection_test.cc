// Every file operation of a season, made to fail in turn: the N-th operation
// of a run fails (once, or from then on), for N = 1, 2, ... until the run goes
// through untouched. After each run the files must hold exactly what they held
// before or what the run had confirmed, and a run without faults must resume
// and finish.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <map>

#include "console/failure.h"
#include "console/file_system.h"
#include "memory_run.h"
#include "support/memory_file_system.h"
#include "support/season_oracle.h"

namespace dribloto {
namespace {

using season::Found;
using season::Plan;
using season::Script;
using season::State;
using Files = std::map<std::string, std::string>;

using reliability::InspectMemory;
using reliability::ReportMessage;
using reliability::RunInMemory;

// One run of the season: where it starts and what it does.
struct Stage {
  State from;
  Plan plan;
  Files files;
};

// A season over three runs from an empty folder: set-up, team entry and three
// members in two passes, then two more members and rounds 2 and 3, then the
// rest of the rounds; weights changed twice, every report used once.
std::vector<Stage> PlaySeason() {
  Plan first{.add = 3,
             .passes = 2,
             .consensus = true,
             .rounds = 1,
             .change_weights = true,
             .sheets = true,
             .summary = 'b',
             .detours = true};
  Plan second{.add = 2, .rounds = 2, .summary = 's'};
  Plan third{
      .consensus = true, .rounds = 3, .change_weights = true, .sheets = true, .summary = 'p'};
  std::vector<Stage> stages;
  MemoryFileSystem memory;
  State state;
  for (const Plan& plan : {first, second, third}) {
    stages.push_back({state, plan, memory.files()});
    Script script = season::ScriptFor(state, plan);
    reliability::MemoryOutcome outcome = RunInMemory(memory, script.lines);
    EXPECT_EQ(outcome.status, 0) << outcome.transcript;
    Found found = InspectMemory(memory, state.weights);
    EXPECT_EQ(found.problems, std::vector<std::string>{});
    EXPECT_EQ(found.state, script.end) << season::Describe(found.state);
    state = found.state;
  }
  EXPECT_EQ(state.rounds, 6);
  return stages;
}

struct Tally {
  int faults = 0;
  int reports = 0;
  int own_message = 0;
  int set_up_screens = 0;
  int harmless = 0;
  int leftovers = 0;
  int resumed = 0;
};

// Runs `stage` with operation `n` failing; false once the run no longer
// reaches operation `n`.
bool FailOperation(const Stage& stage, int64_t n, int err, bool from_then_on, Tally& tally) {
  const std::string where = "operation " + std::to_string(n) + (from_then_on ? " on" : " once") +
                            ", errno " + std::to_string(err) + ", from " +
                            season::Describe(stage.from);
  Script script = season::ScriptFor(stage.from, stage.plan);
  MemoryFileSystem memory;
  memory.files() = stage.files;
  FaultyFileSystem faulty(memory);
  faulty.FailAt(n, err, from_then_on);
  reliability::MemoryOutcome outcome = RunInMemory(faulty, script.lines);
  if (!faulty.failed()) {
    EXPECT_EQ(outcome.status, 0) << where;
    return false;
  }
  ++tally.faults;
  if (stage.from.AllFilesExist() &&
      outcome.transcript.find("The data files don't seem to exist.") != std::string::npos) {
    // The data-file test is the one place a failure is handled: it leads to
    // the missing-files screen. Declining there must change nothing.
    ++tally.set_up_screens;
    memory.files() = stage.files;
    FaultyFileSystem again(memory);
    again.FailAt(n, err, from_then_on);
    outcome = RunInMemory(again, season::DeclineSetUp(stage.from).lines);
    EXPECT_EQ(outcome.status, 0) << where << outcome.transcript;
    EXPECT_EQ(memory.files(), stage.files) << where;
  } else if (outcome.status == 0) {
    // The failed operation did not matter (a probe of a file that was missing
    // anyway): then the run must have done all it was asked.
    ++tally.harmless;
    EXPECT_EQ(InspectMemory(memory, stage.from.weights).state, script.end) << where;
  } else {
    ++tally.reports;
    EXPECT_EQ(outcome.status, 1) << where;
    // The message is the failed operation's own ("Disk full") or that of the
    // step that then found a file it could not use ("File not found").
    std::string message = ReportMessage(outcome.transcript);
    EXPECT_NE(message.find(" in "), std::string::npos)
        << where << "\n"
        << outcome.transcript.substr(outcome.transcript.size() - 300);
    if (message.rfind(FileErrorMessage(err) + " in ", 0) == 0) ++tally.own_message;
  }

  Found found = InspectMemory(memory, stage.from.weights);
  EXPECT_EQ(found.problems, std::vector<std::string>{}) << where;
  EXPECT_EQ(season::Lost(found.state, stage.from), std::vector<std::string>{}) << where;
  EXPECT_EQ(season::Lost(script.end, found.state), std::vector<std::string>{})
      << where << ": more than the run was asked for";
  if (!from_then_on) {
    EXPECT_EQ(found.temporaries, std::vector<std::string>{}) << where;
  }
  if (!found.temporaries.empty()) ++tally.leftovers;

  // The next run, without faults, picks up from what is on file and gets to
  // where the untouched run would have.
  Script resume =
      season::ScriptFor(found.state, season::PlanTo(found.state, script.end, stage.plan));
  reliability::MemoryOutcome resumed = RunInMemory(memory, resume.lines);
  EXPECT_EQ(resumed.status, 0) << where << " (resumed from " << season::Describe(found.state)
                               << ")\n"
                               << resumed.transcript.substr(resumed.transcript.size() - 300);
  Found after = InspectMemory(memory, found.state.weights);
  EXPECT_EQ(after.problems, std::vector<std::string>{}) << where;
  EXPECT_EQ(after.state, script.end) << where << ": " << season::Describe(after.state);
  ++tally.resumed;
  return true;
}

TEST(FaultInjection, EveryFileOperationOfASeasonFailsInTurn) {
  std::vector<Stage> stages = PlaySeason();
  ASSERT_FALSE(HasFailure());
  Tally tally;
  for (const Stage& stage : stages) {
    for (int err : {ENOSPC, EACCES}) {
      for (bool from_then_on : {false, true}) {
        int64_t n = 1;
        while (FailOperation(stage, n, err, from_then_on, tally) && !HasFailure()) ++n;
        ASSERT_FALSE(HasFailure());
        EXPECT_GT(n, 20) << "the season used suspiciously few file operations";
      }
    }
  }
  std::printf(
      "faults injected: %d; fatal error reports: %d (%d with the failed operation's own "
      "message); missing-files screens (data-file test): "
      "%d; harmless: %d; temporary files left when removal failed too: %d; resumed and "
      "finished: %d\n",
      tally.faults, tally.reports, tally.own_message, tally.set_up_screens, tally.harmless,
      tally.leftovers, tally.resumed);
}

}  // namespace
}  // namespace dribloto
