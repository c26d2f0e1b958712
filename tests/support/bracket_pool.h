// For tests of the standings reports: pools built by rule over the teams
// "Team 1" .. "Team 64", where every member's picks form a bracket and the
// results are the first games of one more bracket.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bracket/bracket.h"
#include "pool/pool_model.h"
#include "support/season_script.h"

namespace dribloto::test_support {

inline TeamList NumberedTeams() {
  TeamList teams{};
  for (int team = 1; team <= bracket::kTeams; ++team) teams[team] = "Team " + std::to_string(team);
  return teams;
}

// The winners of every slot when `side(slot)` (0 or 1) says which of the
// game's two contenders wins it.
inline PickList BracketOf(const TeamList& teams, const std::function<int(int slot)>& side) {
  const Lines names(teams.begin() + 1, teams.end());
  const Lines winners = Winners(names, ChoicesFrom([&side](int slot) { return side(slot) + 1; }));
  PickList picks{};
  std::copy(winners.begin() + 1, winners.begin() + 1 + bracket::kSlots, picks.begin() + 1);
  return picks;
}

// The first team of every game wins.
inline PickList Favourites(const TeamList& teams) {
  return BracketOf(teams, [](int) { return 0; });
}

struct PoolMember {
  std::string name;
  PickList picks;
};

// A pool whose results are the first `results` slots of `actual`.
inline Pool PoolOf(const TeamList& teams, const std::vector<PoolMember>& members,
                   const PickList& actual, int results,
                   RoundWeights weights = {0, 1, 2, 4, 8, 16, 32}) {
  Pool pool;
  pool.teams = teams;
  pool.weights = weights;
  for (const PoolMember& member : members) pool.members.push_back({member.name, member.picks});
  for (int slot = 1; slot <= results; ++slot) pool.results.lines.push_back(actual[slot]);
  return pool;
}

struct RuledMember {
  std::string name;
  std::function<int(int slot)> side;  // as BracketOf takes it
};

// A pool over `teams` whose members pick by rule and whose first `results`
// games the first team of each won.
inline Pool RuledPool(const TeamList& teams, const std::vector<RuledMember>& members, int results) {
  std::vector<PoolMember> picked;
  for (const RuledMember& member : members)
    picked.push_back({member.name, BracketOf(teams, member.side)});
  return PoolOf(teams, picked, Favourites(teams), results);
}

}  // namespace dribloto::test_support
