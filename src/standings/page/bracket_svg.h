// The bracket as inline SVG pictures for the standings page: one per
// division of sixteen, and one for the semi-finals and the final. Each
// column holds the contenders of one round's games, joined to the next
// column by the game's lines. A played game's winner and beaten team are
// drawn apart; a game still to play shows, beside each contender known,
// how many members picked it to win that game. The page's style sheet
// gives the classes their look.
#pragma once

#include <array>
#include <string>

#include "standings/reports/bracket_view.h"

namespace dribloto::standings {

using BracketView = std::array<GameView, bracket::kSlots + 1>;

// Division 1..4: its sixteen teams through to the division's winner; `name`
// labels the picture for screen readers.
std::string DivisionPicture(const BracketView& games, int division, const std::string& name);

// The four division winners through to the champion.
std::string FinalsPicture(const BracketView& games);

}  // namespace dribloto::standings
