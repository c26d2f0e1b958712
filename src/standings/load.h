// Reading a pool folder for the standings: the pool as the dialogue reads
// it, and then checked against the bracket, so that the analysis only ever
// sees results it can place.
#pragma once

#include "console/data_files.h"
#include "pool/pool_model.h"

namespace dribloto::standings {

// LoadPool's pool (and its Failures); besides, throws Failure("line N: \"X\"
// did not play in that game") naming the results file for the first results
// line whose winner is neither contender of its game.
Pool LoadStandingsPool(DataFiles& files);

}  // namespace dribloto::standings
