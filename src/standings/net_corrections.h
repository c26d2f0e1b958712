// The corrections as members need them: the log keeps every `correct` in
// turn, members want each game's result as it stands against the one first
// entered.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/change_log.h"

namespace dribloto::standings {

// One logged correction: game `game` now won by `winner`, was `was`; rounds
// `first_out` to `last_out` taken out with it (0 and 0 when none).
struct LoggedCorrection {
  int game = 0;
  std::string winner;
  std::string was;
  int first_out = 0;
  int last_out = 0;
  bool operator==(const LoggedCorrection&) const = default;
};

// What a `correct` line of the log says, in either form the tool has
// written: `game 12: "East Owls", was "West Bison"; rounds 3-4 removed`, or
// the same without the quotes. Nothing for any other text.
std::optional<LoggedCorrection> ParseCorrection(std::string_view what);

// "game 12: East Owls, was West Bison; rounds 3-4 removed", for members.
std::string CorrectionText(const LoggedCorrection& correction);

// One line per game, in the order of each game's first correction, stamped
// with its last: the winner now against the one first entered. A game
// corrected back shows nothing; a game whose round a later correction took
// out was entered afresh, so its earlier corrections end there; rounds taken
// out are named only while they are not in again (`rounds_in` whole rounds
// are in now). A line that is no correction in either form is kept as it
// stands.
std::vector<Correction> NetCorrections(const std::vector<Correction>& logged, int rounds_in);

}  // namespace dribloto::standings
