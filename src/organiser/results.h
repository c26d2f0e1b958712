// `results`: every game with its round, contenders and winner.
#pragma once

#include <string>
#include <vector>

#include "bracket/pool_model.h"
#include "organiser/command.h"

namespace dribloto::organiser {

inline constexpr char kResultsHelp[] =
    "Lists the 63 games in the order of the results file: the game number (the one\n"
    "that enter and correct take), its round, the two contenders and the winner on\n"
    "file, or \"to play\". A contender not known yet reads \"winner of game N\".\n"
    "Only reads.\n";

// "Alpha v Beta" for `slot`, with "winner of game N" for a contender whose
// game is not played yet.
std::string ContendersText(const Pool& pool, int slot);

// " 12  Round 1     East Owls v West Bison: East Owls", or ": to play";
// `winner`, when given, in place of the winner on file.
std::string GameLine(const Pool& pool, int slot, const std::string* winner = nullptr);

int RunResults(Context& context, const std::vector<std::string>& args);

}  // namespace dribloto::organiser
