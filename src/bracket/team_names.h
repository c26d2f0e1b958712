// Where the texts of a pool become team numbers: a pick and a results line
// hold a team's name, and this is the one place that matches such a text
// against the team list. Two teams may share a name, so a pick names a set
// of teams; it scores when any of them wins its game.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "bracket/bracket.h"
#include "bracket/pool_model.h"

namespace dribloto::bracket {

using TeamMask = uint64_t;  // bit t - 1 for team t

constexpr TeamMask TeamBit(int team) {
  return TeamMask{1} << (team - 1);
}
// Whether `teams` holds team 1..64; never for 0 (no team).
constexpr bool Holds(TeamMask teams, int team) {
  return team >= 1 && (teams >> (team - 1) & 1);
}

// Every team whose name is exactly `text`; none for a text that names no team.
TeamMask TeamsNamed(const TeamList& teams, std::string_view text);

// A member's picks by slot 1..63 (entry 0 unused): the teams each pick names.
using ResolvedPicks = std::array<TeamMask, kSlots + 1>;
ResolvedPicks ResolvePicks(const TeamList& teams, const PickList& picks);

// The results on file as team numbers. A line names the contender of its
// game that bears its text, the first one when both share the name.
struct PlayedGames {
  int played = 0;                        // slots 1..played have a winner
  std::array<int, kSlots + 1> winner{};  // by slot; 0 for a game not played
  // The first line (its slot) whose text names neither contender of its
  // game; 0 when every line names one. The games before it are played.
  int unknown = 0;
};
PlayedGames ResolveResults(const TeamList& teams, const Results& results);

// The two names that meet in `slot`, as `teams` and `winners` (the results
// or a member's picks, by slot, as texts) give them.
std::pair<std::string, std::string> ContenderNames(const TeamList& teams, const PickList& winners,
                                                   int slot);

// Whether `name` names a contender of `slot`: the one match of a typed team
// name against a game, byte for byte, that every program takes a winner by.
bool PlaysIn(const TeamList& teams, const PickList& winners, int slot, std::string_view name);

}  // namespace dribloto::bracket
