#include "loader/load_pool.h"

#include "outcomes/results_file.h"
#include "pool/picks_file.h"
#include "scoring/weights_file.h"
#include "tournament/master_file.h"

namespace dribloto {

Pool LoadPool(DataFiles& files) {
  Pool pool;
  MasterContents master = ReadMasterFile(files);
  pool.teams = std::move(master.teams);
  // Checked before any picks file is read, so the report names the file at fault.
  if (master.participant_count > kPoolCapacity) {
    throw Failure("Participant count " + std::to_string(master.participant_count) + " is above " +
                      std::to_string(kPoolCapacity),
                  kMasterFile);
  }
  for (int k = 1; k <= master.participant_count; ++k)
    pool.members.push_back(ReadPicksFile(files, k));
  pool.results = ReadResultsFile(files);
  pool.weights = ReadWeightsFile(files);
  return pool;
}

}  // namespace dribloto
