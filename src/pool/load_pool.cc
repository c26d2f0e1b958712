/*
 * Fills a Pool from the master file, the picks files, the results and the weights, in that order.
 * The master file comes first because its count decides how many picks files are opened.
 */
#include "pool/load_pool.h"

#include <cstdio>

#include "outcomes/results_file.h"
#include "run/run_state.h"

namespace dribloto {
namespace {

// The number is padded to three digits: 4 gives "dribloto.004".
std::string PicksFileOf(int k) {
  char name[16];
  std::snprintf(name, sizeof name, "dribloto.%03d", k);
  return name;
}

}  // namespace

Pool LoadPool(DataFiles& files) {
  Pool pool;
  ValueReader master = files.Open(kMasterFile);
  for (int team = 1; team <= bracket::kTeams; ++team) pool.teams[team] = master.ReadText();
  // The count follows the team names, so it can be read only after all of them. A negative one is
  // taken as no members.
  int count = master.ReadInteger();
  if (count < 0) count = 0;
  if (count > kPoolCapacity) throw Failure("Bad file name", "participant " + std::to_string(count));
  for (int k = 1; k <= count; ++k) {
    ValueReader reader = files.Open(PicksFileOf(k));
    Member member;
    member.name = reader.ReadText();
    for (int slot = 1; slot <= bracket::kSlots; ++slot) member.picks[slot] = reader.ReadText();
    pool.members.push_back(std::move(member));
  }
  ValueReader results = files.Open(kResultsFile);
  while (pool.results.count() < kMostResults && !results.AtEnd())
    pool.results.lines.push_back(results.ReadText());
  ValueReader weights = files.Open(kWeightsFile);
  for (int round = 1; round <= bracket::kRounds; ++round) pool.weights[round] = weights.ReadInteger();
  return pool;
}

}  // namespace dribloto
