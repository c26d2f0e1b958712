// "Needs": the few games of a member's path to victory that matter most to
// that member. The path is one completion in which nobody ends above the
// member; a game of it matters to the member as much as its result, rather
// than the other, moves the member's score against the whole field:
//   gain_j = weight of the round * ([j picked the winner] - [j picked the loser])
//   value  = (members - 1) * gain_member - sum of gain_j over the other members
// The games of highest value (above 0) are kept, later games first among
// equals, and listed in the order they are played.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "standings/engine/analysis.h"

namespace dribloto::standings {

inline constexpr int kMostNeeds = 3;

struct Need {
  int slot = 0;
  std::string winner;
  std::string loser;
};

struct Needs {
  // The member finishes first, alone, whatever happens (nothing to ask for).
  bool certain = false;
  std::vector<Need> games;  // in slot order
};

// What `member` needs; empty for a member who cannot win or when no game is
// left. When no game of the path gains the member anything, the path's final.
Needs NeedsOf(const Standings& standings, const MemberStanding& member, int most = kMostNeeds);

// "East Bears over West Owls (final)", each name passed through `shown`.
std::string NeedText(const Need& need, const std::function<std::string(std::string_view)>& shown);

}  // namespace dribloto::standings
