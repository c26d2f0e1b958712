// The standings as one JSON object (RFC 8259):
//   {"games_played", "games_left", "weights": [6], "method": "exact"|"sampled",
//    "samples" (null when exact), "model": "equal"|"ratings",
//    "scenarios_method": "exact"|"sampled" (the rooting guide's and the title
//    scenarios'),
//    "next_games": [{"slot", "round", "contenders": [2], "chance_first",
//    "picked": [2]}],
//    "members": [{"number", "name", "score", "behind", "rank", "tied", "correct": [6],
//    "max_possible", "champion", "champion_alive", "can_win", "win_chance",
//    "path" (null for a member who cannot win), "movement" (null before the
//    first game), "rooting": [{"slot", "if_first", "if_second"}]}],
//    "title_scenarios": [{"team", "number", "chance", "win_chances": [..]}],
//    "history": [{"games_played", "method", "samples", "members": [{"number",
//    "score", "rank", "win_chance"}]}]}
// with the members in participant order. A chance given something that no
// drawn completion had is null; when sampled, every drawn chance has its
// standard error beside it ("win_chance_error", "if_first_error",
// "if_second_error", "win_chances_error").
#pragma once

#include <string>
#include <string_view>

#include "standings/engine/analysis.h"

namespace dribloto::standings {

// Ends with a line end.
std::string JsonReport(const Standings& standings);

// A JSON string of `bytes` read as UTF-8 (bytes that are not UTF-8 as
// U+FFFD), quotes included.
std::string JsonString(std::string_view bytes);

}  // namespace dribloto::standings
