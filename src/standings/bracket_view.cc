/*
 * Reads a finished Standings and derives what a bracket display needs: each game's sides, the
 * state of a pick, and the champion picks grouped by name. Nothing here changes the standings or
 * keeps state between calls. The game views and the pick states both rely on winners being filled
 * for slots 1 to games_played and 0 beyond.
 */
#include "standings/bracket_view.h"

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
      const int team = c.from_teams ? feeders[side] : standings.winners[feeders[side]];
      // Skipping an undecided side also keeps its 0 from matching the winner 0 of an unplayed
      // game, which would mark that side as the winner.
      if (team == 0) continue;
      game.sides[side].known = true;
      game.sides[side].name = standings.teams[team];
      for (const MemberStanding& member : standings.members) {
        game.sides[side].picks += bracket::Holds(member.picks[slot], team);
      }
      if (team == winner) game.winner = side;
    }
    game.played = winner != 0;
  }
  return games;
}

namespace {

// Whether `team` has won every game on file of its way to `slot`, which it
// would play if it kept winning.
bool CanReach(const Standings& standings, int team, int slot) {
  for (int step : bracket::PathOf(team)) {
    if (step == slot) return true;
    // The target slot was tested first, so only earlier games can rule the team out; an unplayed
    // one does not.
    if (step <= standings.games_played && standings.winners[step] != team) return false;
  }
  return false;
}

}  // namespace

PickState PickStateOf(const Standings& standings, bracket::TeamMask pick, int slot) {
  if (slot <= standings.games_played) {
    return bracket::Holds(pick, standings.winners[slot]) ? PickState::kCorrect : PickState::kWrong;
  }
  // One reachable team is enough when a name covers several; an empty mask falls through to
  // kImpossible.
  for (int team = 1; team <= bracket::kTeams; ++team) {
    if (bracket::Holds(pick, team) && CanReach(standings, team, slot)) return PickState::kPossible;
  }
  return PickState::kImpossible;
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
  for (auto& [name, pick] : by_name) picks.push_back(std::move(pick));
  // The map yields names in order, and the stable sort keeps that order among equal counts.
  std::stable_sort(picks.begin(), picks.end(), [](const ChampionPick& a, const ChampionPick& b) {
    return a.members > b.members;
  });
  return picks;
}

}  // namespace dribloto::standings
