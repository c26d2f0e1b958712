// The --what-if games checked against the pool: each names a game still to
// play whose two contenders are known, from the results on file and the
// other what-ifs, and one of them by name as `dribloto-pool enter` takes a
// winner.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "bracket/pool_model.h"
#include "standings/engine/what_if.h"

namespace dribloto::standings {

struct WhatIfCheck {
  std::vector<WhatIf> games;  // in slot order
  std::string error;          // the first what-if that cannot be, and why; "" when none
};

// `asked` holds (game 1..63, team name) pairs, each game once, in any order;
// `pool` is as LoadStandingsPool gives it.
WhatIfCheck CheckWhatIfs(const Pool& pool, std::vector<std::pair<int, std::string>> asked);

}  // namespace dribloto::standings
