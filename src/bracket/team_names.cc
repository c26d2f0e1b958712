/*
 * Matches the names in picks and results lines against the team list, giving team numbers or sets
 * of them. ResolvePicks takes each pick by itself, while ResolveResults builds each game on the
 * winners found before it. ContenderNames and PlaysIn stay with the texts and resolve nothing.
 */
#include "bracket/team_names.h"

namespace dribloto::bracket {

TeamMask TeamsNamed(const TeamList& teams, std::string_view text) {
  TeamMask named = 0;
  for (int team = 1; team <= kTeams; ++team) {
    if (teams[team] == text) named |= TeamBit(team);
  }
  return named;
}

ResolvedPicks ResolvePicks(const TeamList& teams, const PickList& picks) {
  ResolvedPicks resolved{};
  for (int slot = 1; slot <= kSlots; ++slot) resolved[slot] = TeamsNamed(teams, picks[slot]);
  return resolved;
}

PlayedGames ResolveResults(const TeamList& teams, const Results& results) {
  PlayedGames games;
  // Slots must run upwards, since from round 2 a game's contenders are earlier winners: slot 33
  // pairs the winners of slots 1 and 2. An unknown winner therefore ends the loop.
  for (int slot = 1; slot <= results.played(); ++slot) {
    const Contenders c = ContendersOf(slot);
    const int a = c.from_teams ? c.first : games.winner[c.first];
    const int b = c.from_teams ? c.second : games.winner[c.second];
    const TeamMask named = TeamsNamed(teams, results.Winner(slot));
    if (!Holds(named, a) && !Holds(named, b)) {
      games.unknown = slot;
      break;
    }
    games.winner[slot] = Holds(named, a) ? a : b;
    games.played = slot;
  }
  return games;
}

std::pair<std::string, std::string> ContenderNames(const TeamList& teams, const PickList& winners,
                                                   int slot) {
  const Contenders c = ContendersOf(slot);
  if (c.from_teams) return {teams[c.first], teams[c.second]};
  return {winners[c.first], winners[c.second]};
}

bool PlaysIn(const TeamList& teams, const PickList& winners, int slot, std::string_view name) {
  const auto [a, b] = ContenderNames(teams, winners, slot);
  return name == a || name == b;
}

}  // namespace dribloto::bracket
