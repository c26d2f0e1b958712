// The scenario parts of the text report as lines of text before wrapping:
// what each next game does to the members' chances, the game each member
// most needs, and who wins the pool with each champion. Names are passed
// through `shown` (the report's display form).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "standings/engine/analysis.h"

namespace dribloto::standings {

using Shown = std::function<std::string(std::string_view)>;

// A rank's movement: "▲2" up, "▼1" down, "–" unchanged (ASCII "+2", "-1",
// "-" when not UTF-8); "" when there is nothing to compare with.
std::string MovementText(std::optional<int> movement, bool utf8);

// A change of chance in points: "+12.3", "-0.4".
std::string PointsText(double change);

// The season is over: who came first in the pool (every sharer of first
// place named) with how many points, and who won the tournament.
std::string SeasonEndText(const Standings& standings, const Shown& shown);

// For each next game: its line, then one for each result, with who gains
// and who loses most by it.
std::vector<std::string> TonightsGames(const Standings& standings, const Shown& shown);
// The same for the next games of these indices only.
std::vector<std::string> TonightsGames(const Standings& standings, const Shown& shown,
                                       const std::vector<size_t>& games);

// The indices of the `most` next games whose result moves some member's
// chance furthest (slot order breaking ties), in slot order; every one when
// there are no more than `most`.
std::vector<size_t> GamesThatMoveMost(const Standings& standings, size_t most);

// The next game whose result moves a member's chance most: its index, the
// side to root for (0 first), the chance with that side and with the other,
// and the swing between them; nothing when no next game moves it.
struct RootFor {
  size_t game = 0;
  int side = 0;
  double with = 0;
  double without = 0;
  double swing = 0;
};
std::optional<RootFor> RootForOf(const MemberStanding& member);

// For each member who can still win, in table order: the next game whose
// result moves the member's chance most, the side to root for and the swing.
std::vector<std::string> RootingLines(const Standings& standings, const Shown& shown);

// For each team that can still win it all: its chance, and the one or two
// members then most likely to win the pool.
std::vector<std::string> TitleLines(const Standings& standings, const Shown& shown);
// Only the `most` teams most likely to win it all, most likely first, when
// there are more.
std::vector<std::string> TitleLines(const Standings& standings, const Shown& shown, size_t most);

}  // namespace dribloto::standings
