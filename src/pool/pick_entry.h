// One participant's forecast: a winner for each of the 63 games, entered part
// by part, each part confirmed before the next.
#pragma once

#include <string>

#include "bracket/pool_model.h"
#include "console/console.h"

namespace dribloto {

// Fills picks 1..63 from the games between `teams` (round 1) and the earlier
// picks, every game screen showing "Contestant: " and `name`. Returns once all
// seven entry parts have been confirmed; there is no other way out.
void EnterPicks(Console& console, const TeamList& teams, PickList& picks, const std::string& name);

}  // namespace dribloto
