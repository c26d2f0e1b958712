// The ratings file given with --ratings: CSV (RFC 4180) with the header
// "team,rating" and one row per team name of the pool, a name shared by
// several teams rated once. A rating is a finite decimal number.
#pragma once

#include <string>
#include <string_view>

#include "bracket/pool_model.h"
#include "standings/engine/game_model.h"

namespace dribloto::standings {

// The model the file gives the pool's teams. Throws Failure with `file` as
// its detail and the line in its message for a malformed file, a row that
// names no team of the pool or a name rated twice, and a team name left
// without a rating (at the line after the last).
GameModel ReadRatings(std::string_view bytes, const std::string& file, const TeamList& teams);

// The file's bytes, for a regular file of at most a megabyte; throws
// Failure naming `path` otherwise (a folder, a FIFO or a device is refused
// without being read).
std::string LoadRatingsFile(const std::string& path);

}  // namespace dribloto::standings
