// The standings as one JSON object (RFC 8259):
//   {"games_played", "games_left", "weights": [6], "method": "exact"|"sampled",
//    "samples" (null when exact), "members": [{"number", "name", "score",
//    "behind", "rank", "tied", "correct": [6], "max_possible", "champion",
//    "champion_alive", "can_win", "win_chance", "path" (null for a member
//    who cannot win)}]}
// with the members in participant order.
#pragma once

#include <string>
#include <string_view>

#include "standings/analysis.h"

namespace dribloto::standings {

// Ends with a line end.
std::string JsonReport(const Standings& standings);

// A JSON string of `bytes` read as UTF-8 (bytes that are not UTF-8 as
// U+FFFD), quotes included.
std::string JsonString(std::string_view bytes);

}  // namespace dribloto::standings
