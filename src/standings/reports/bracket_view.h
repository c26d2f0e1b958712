// The bracket as the reports draw it: for every game, its two contenders as
// far as the results on file tell them, who won it if it has been played, and
// how many members picked each contender to win it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "standings/engine/analysis.h"

namespace dribloto::standings {

struct Contender {
  bool known = false;  // false while the game that decides it is still to play
  std::string name;
  int picks = 0;  // members whose pick for this game names this contender
};

struct GameView {
  int slot = 0;
  bool played = false;
  std::array<Contender, 2> sides;
  int winner = -1;  // 0 or 1 for a played game (the first side when both share a name)
};

// Every game by slot 1..63 (entry 0 unused).
std::array<GameView, bracket::kSlots + 1> ViewBracket(const Standings& standings);

struct ChampionPick {
  std::string name;  // a member's pick for the final
  int members = 0;   // how many members picked it
  bool alive = false;
};

// The members' picks to win it all, most picked first, then by name, alive
// as the standings tell it.
std::vector<ChampionPick> ChampionPicks(const Standings& standings);

// The name a pick shows: that of the teams it names; "" when it names none.
std::string PickName(const Standings& standings, bracket::TeamMask pick);

}  // namespace dribloto::standings
