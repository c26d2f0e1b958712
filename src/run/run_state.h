// What the phases of one run share. Created at start, discarded at the end;
// nothing of it lasts except through the data files.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/data_files.h"
#include "console/printer.h"
#include "pool/pool_model.h"

namespace dribloto {

inline constexpr char kMasterFile[] = "dribloto.mas";
inline constexpr char kResultsFile[] = "dribloto.dat";
inline constexpr char kWeightsFile[] = "dribloto.wgt";

using TextTable = std::array<std::string, 101>;

struct RunState {
  TextTable teams{};  // 1..64 by team number
  int16_t participant_count = 0;
  std::array<std::string, 301> picks_files{};  // 1..15: "dribloto.001" ...
  TextTable picks{};                           // pick list (1..63) or picks record (1..64)
  TextTable winners{};                         // actual winners by slot
  int16_t result_count = 0;
  std::array<int16_t, 65> pick_counters{};  // by team number
  std::array<int16_t, 7> weights{};         // by round 1..6
  int32_t score_bound = 0;
  std::vector<std::string> names;  // by participant 1..count
  std::vector<int32_t> scores;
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
