// `weights`: the points a correct pick earns in each round, shown or set.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bracket/pool_model.h"
#include "organiser/command.h"

namespace dribloto::organiser {

inline constexpr char kWeightsHelp[] =
    "With no argument, prints the six round weights, Round 1 to the final: the\n"
    "points a correct pick earns in that round. With six whole numbers from\n"
    "-32768 to 32767, writes them to the weights file as the dialogue does, at\n"
    "any time of the season, before Round 1 too; the standings score with them\n"
    "from then on. Agree them before the tournament starts.\n";

// The six weights as the arguments give them; throws UsageError naming the
// first that is not a whole number in range.
RoundWeights ParseWeights(const std::vector<std::string>& texts);

// "1 2 4 8 16 32".
std::string WeightsText(const RoundWeights& weights);

int RunWeights(Context& context, const std::vector<std::string>& args);

}  // namespace dribloto::organiser
