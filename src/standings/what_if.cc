#include "standings/what_if.h"

#include <algorithm>

#include "bracket/team_names.h"

namespace dribloto::standings {
namespace {

std::string Quoted(const std::string& name) {
  return "\"" + name + "\"";
}

std::string GameText(int slot) {
  return "game " + std::to_string(slot);
}

// Why `name` cannot win `slot` given the winners so far (by slot, as team
// numbers and as names); "" when it can.
std::string Refusal(const Pool& pool, const std::array<int, bracket::kSlots + 1>& winner,
                    const PickList& names, int slot, const std::string& name) {
  const bracket::Contenders c = bracket::ContendersOf(slot);
  if (winner[slot] != 0) {
    return GameText(slot) + " is played already (won by " + Quoted(names[slot]) + ")";
  }
  if (!c.from_teams && (winner[c.first] == 0 || winner[c.second] == 0)) {
    const int open = winner[c.first] == 0 ? c.first : c.second;
    return GameText(slot) + " has no two contenders yet (" + GameText(open) + " is to play)";
  }
  if (bracket::PlaysIn(pool.teams, names, slot, name)) return "";
  const auto [a, b] = bracket::ContenderNames(pool.teams, names, slot);
  if (bracket::TeamsNamed(pool.teams, name) == 0) return "no team is named " + Quoted(name);
  return Quoted(name) + " does not play in " + GameText(slot) + " (" + Quoted(a) + " v " +
         Quoted(b) + ")";
}

}  // namespace

WhatIfCheck CheckWhatIfs(const Pool& pool, std::vector<std::pair<int, std::string>> asked) {
  // In slot order a game's feeding games come first, so the command line's
  // order does not matter.
  std::sort(asked.begin(), asked.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  const bracket::PlayedGames played = bracket::ResolveResults(pool.teams, pool.results);
  std::array<int, bracket::kSlots + 1> winner = played.winner;
  PickList names{};
  for (int slot = 1; slot <= played.played; ++slot) names[slot] = pool.teams[winner[slot]];
  WhatIfCheck check;
  for (const auto& [slot, name] : asked) {
    const std::string refusal = Refusal(pool, winner, names, slot, name);
    if (!refusal.empty()) {
      check.error = "--what-if " + std::to_string(slot) + "=" + name + ": " + refusal;
      check.games.clear();
      return check;
    }
    const bracket::Contenders c = bracket::ContendersOf(slot);
    const int first = c.from_teams ? c.first : winner[c.first];
    const int second = c.from_teams ? c.second : winner[c.second];
    // Two contenders of one name: the first, as a results line is read.
    winner[slot] = pool.teams[first] == name ? first : second;
    names[slot] = name;
    check.games.push_back({slot, winner[slot]});
  }
  return check;
}

}  // namespace dribloto::standings
