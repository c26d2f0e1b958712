// `enter`: the winners of every game of the next round, by team name.
#pragma once

#include <string>
#include <vector>

#include "bracket/pool_model.h"
#include "organiser/command.h"

namespace dribloto::organiser {

inline constexpr char kEnterHelp[] =
    "Adds the next round to the results file, as the dialogue adds a round: the\n"
    "winners of all its games (32 in Round 1, 16 in Round 2, ..., the final), named\n"
    "in any order. Each name must play in exactly one game of the round, and each\n"
    "game be named once; GAME=NAME names the winner of one game (for a name that\n"
    "plays in two games of the round). \"-\" reads the names from standard input,\n"
    "one a line. A list that leaves games out is refused with the games unnamed.\n\n"
    "  --dry-run   show what would be entered, change nothing\n";

struct Entry {
  int round = 0;
  PickList winners{};  // slots 1 to the round's last: those on file, then the round's
};

// The round that `names` completes. Throws Failure for a name that plays in
// no game of the round, or in two, a game named twice, games left unnamed,
// or a pool whose games are all in.
Entry PlanEntry(const Pool& pool, const std::vector<std::string>& names);

int RunEnter(Context& context, const std::vector<std::string>& args);

}  // namespace dribloto::organiser
