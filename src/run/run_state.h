// What the phases of one run share. Created at start, discarded at the end;
// nothing of it lasts except through the data files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bracket/pool_model.h"
#include "console/console.h"
#include "console/data_files.h"
#include "console/printer.h"

namespace dribloto {

struct MemberScore {
  std::string name;
  int32_t score = 0;
  bool operator==(const MemberScore&) const = default;
};

struct RunState {
  // From the load step on: the master file's teams and participant count.
  TeamList teams{};
  int16_t participant_count = 0;
  // From the round weights on.
  RoundWeights weights{};
  // Individual results to the summary: participant k at k - 1.
  std::vector<MemberScore> scores;
};

// The devices a phase works with.
struct Io {
  Console& console;
  Printer& printer;
  DataFiles& files;
};

// The steps of a run. Each phase returns the step the run takes next.
enum class Step {
  kOpening,
  kDataFileTest,
  kFirstTimeSetUp,
  kCompletenessTest,
  kTeamEntry,
  kLoad,
  kPool,
  kConsensus,
  kOutcomes,
  kWeights,
  kIndividualResults,
  kSummary,
  kClosing,
  kEnd,
};

}  // namespace dribloto
