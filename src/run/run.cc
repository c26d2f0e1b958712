/*
 * Drives a run as a state machine: each phase does its work on the shared RunState and returns the
 * next step, until kEnd. Run turns the outcome, normal or failed, into an exit status.
 */
#include "run/run.h"

#include "consensus/consensus.h"
#include "outcomes/outcome_entry.h"
#include "pool/add_members.h"
#include "run/closing.h"
#include "run/first_time_setup.h"
#include "run/startup.h"
#include "scoring/individual_results.h"
#include "scoring/summary.h"
#include "scoring/weights.h"
#include "tournament/team_entry.h"

namespace dribloto {
namespace {

using PhaseFunction = Step (*)(RunState&, Io&);

// The name is what the fatal report shows for a failure in this phase.
struct Phase {
  const char* name;
  PhaseFunction run;
};

// Indexed by Step; kEnd has no phase.
constexpr Phase kPhases[] = {
    {"opening screen", RunOpening},
    {"data-file test", RunDataFileTest},
    {"first-time set-up", RunFirstTimeSetUp},
    {"completeness test", RunCompletenessTest},
    {"team entry", RunTeamEntry},
    {"load step", RunLoad},
    {"pool phase", RunPoolPhase},
    {"consensus report", RunConsensus},
    {"outcome entry", RunOutcomeEntry},
    {"round weights", RunRoundWeights},
    {"individual results", RunIndividualResults},
    {"result summary", RunResultSummary},
    {"closing", RunClosing},
};

// A failure with a detail gives, for example, "data-file test (another run is using this pool)".
std::string Where(Step step, const Failure& failure) {
  std::string where = StepName(step);
  if (!failure.detail().empty()) where += " (" + failure.detail() + ")";
  return where;
}

}  // namespace

Step RunPhase(Step step, RunState& state, Io& io) {
  // The table must keep the order of the Step values. kEnd would index one past its last entry.
  return kPhases[static_cast<int>(step)].run(state, io);
}

const char* StepName(Step step) {
  return step == Step::kEnd ? "end of run" : kPhases[static_cast<int>(step)].name;
}

int Run(Io& io) {
  RunState state;
  // Declared outside the try block so that the handlers can still read it. It advances only when a
  // phase returns, so after a throw it names the phase that failed.
  Step step = Step::kOpening;
  try {
    while (step != Step::kEnd) step = RunPhase(step, state, io);
    // A failure here is reported under "end of run", because step is already kEnd.
    io.printer.Close();
    io.console.Flush();
    return 0;
  } catch (const Terminated& terminated) {
    // SIGTERM, number 15, gives 143.
    return 128 + terminated.signal();
  } catch (const Failure& failure) {
    try {
      io.printer.Close();
    } catch (const Failure&) {
      // The run is ending on the first failure; a second one adds nothing.
    }
    io.console.FatalReport(failure, Where(step, failure));
    return 1;
  }
}

}  // namespace dribloto
