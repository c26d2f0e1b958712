#include "standings/bracket_view.h"

#include <algorithm>
#include <map>

namespace dribloto::standings {

std::array<GameView, bracket::kSlots + 1> ViewBracket(const Pool& pool) {
  std::array<GameView, bracket::kSlots + 1> games{};
  // The name that went on from each slot, once known.
  std::array<const std::string*, bracket::kSlots + 1> advanced{};
  for (int slot = 1; slot <= bracket::kSlots; ++slot) {
    GameView& game = games[slot];
    game.slot = slot;
    const bracket::Contenders c = bracket::ContendersOf(slot);
    const int feeders[2] = {c.first, c.second};
    for (int side = 0; side < 2; ++side) {
      const std::string* name = c.from_teams ? &pool.teams[feeders[side]] : advanced[feeders[side]];
      if (name == nullptr) continue;
      game.sides[side].known = true;
      game.sides[side].name = *name;
      for (const Member& member : pool.members)
        game.sides[side].picks += member.picks[slot] == *name;
    }
    if (!pool.results.Played(slot) || !game.sides[0].known || !game.sides[1].known) continue;
    const std::string& winner = pool.results.Winner(slot);
    for (int side = 1; side >= 0; --side) {
      if (game.sides[side].name == winner) game.winner = side;
    }
    if (game.winner < 0) continue;
    game.played = true;
    advanced[slot] = &game.sides[game.winner].name;
  }
  return games;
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
  for (auto& [name, pick] : by_name) picks.push_back(std::move(pick));
  std::stable_sort(picks.begin(), picks.end(), [](const ChampionPick& a, const ChampionPick& b) {
    return a.members > b.members;
  });
  return picks;
}

}  // namespace dribloto::standings
