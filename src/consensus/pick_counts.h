// How many members picked each team to win a game. Pure.
#pragma once

#include <array>
#include <vector>

#include "bracket/pool_model.h"

namespace dribloto {

using PickCounts = std::array<int, bracket::kTeams + 1>;  // by team number 1..64

// Counts, for every team, the members whose pick for `slot` is that team's
// name. Every team of that name counts the pick, so two teams sharing a name
// both count it; a pick that names no team counts for none.
PickCounts CountPicks(const TeamList& teams, const std::vector<Member>& members, int slot);

}  // namespace dribloto
