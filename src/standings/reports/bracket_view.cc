/*
 * Turns the standings into what the reports draw. ViewBracket derives each game's sides from the
 * recorded winners of the games that feed it and counts the picks for each side; ChampionPicks
 * groups members by champion name, and PickName turns a team mask into a name.
 */
#include "standings/reports/bracket_view.h"

#include <algorithm>
#include <map>

namespace dribloto::standings {

std::array<GameView, bracket::kSlots + 1> ViewBracket(const Standings& standings) {
  std::array<GameView, bracket::kSlots + 1> games{};
  for (int slot = 1; slot <= bracket::kSlots; ++slot) {
    GameView& game = games[slot];
    game.slot = slot;
    const bracket::Contenders c = bracket::ContendersOf(slot);
    const int feeders[2] = {c.first, c.second};
    const int winner = standings.winners[slot];
    for (int side = 0; side < 2; ++side) {
      // Past Round 1 the feeders are slots, not teams, and an unplayed one yields 0: slot 49 lacks
      // a side until slot 34 has a winner.
      const int team = c.from_teams ? feeders[side] : standings.winners[feeders[side]];
      if (team == 0) continue;
      game.sides[side].known = true;
      game.sides[side].name = standings.teams[team];
      for (const MemberStanding& member : standings.members) {
        game.sides[side].picks += bracket::Holds(member.picks[slot], team);
      }
      // Team is nonzero here, so an unplayed game leaves winner at -1.
      if (team == winner) game.winner = side;
    }
    game.played = winner != 0;
  }
  return games;
}

std::string PickName(const Standings& standings, bracket::TeamMask pick) {
  for (int team = 1; team <= bracket::kTeams; ++team) {
    if (bracket::Holds(pick, team)) return standings.teams[team];
  }
  return "";
}

std::vector<ChampionPick> ChampionPicks(const Standings& standings) {
  std::map<std::string, ChampionPick> by_name;
  for (const MemberStanding& member : standings.members) {
    ChampionPick& pick = by_name[member.champion];
    pick.name = member.champion;
    ++pick.members;
    pick.alive = pick.alive || member.champion_alive;
  }
  std::vector<ChampionPick> picks;
  picks.reserve(by_name.size());
  for (auto& [name, pick] : by_name) picks.push_back(std::move(pick));
  // Stability keeps the map's name order among equal counts.
  std::stable_sort(picks.begin(), picks.end(), [](const ChampionPick& a, const ChampionPick& b) {
    return a.members > b.members;
  });
  return picks;
}

}  // namespace dribloto::standings
