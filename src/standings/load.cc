/*
 * Loads the pool and refuses it when a recorded winner did not play in its game.
 */
#include "standings/load.h"

#include "bracket/team_names.h"
#include "console/failure.h"
#include "outcomes/results_file.h"
#include "pool/load_pool.h"

namespace dribloto::standings {

Pool LoadStandingsPool(DataFiles& files) {
  Pool pool = LoadPool(files);
  // 0 when every winner fits; otherwise the number serves as both game and line.
  const int unknown = bracket::ResolveResults(pool.teams, pool.results).unknown;
  if (unknown != 0) {
    throw Failure("line " + std::to_string(unknown) + ": \"" + pool.results.Winner(unknown) +
                      "\" did not play in that game",
                  kResultsFile);
  }
  return pool;
}

}  // namespace dribloto::standings
