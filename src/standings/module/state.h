// What the page's what-if hands the WebAssembly module: a pool as whole
// numbers (no names: the module needs only which teams share one), the
// winners of the games on file and of those the member chose, and the
// ratings when the page was written with them; and what the module hands
// back, the figures of the recomputed standings table.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "bracket/pool_model.h"
#include "standings/engine/analysis.h"
#include "standings/engine/what_if.h"

namespace dribloto::standings {

// The state's layout, in 32-bit words. A team's "class" is the lowest team
// number with the same name, so that a pick names the same teams as the
// pool's own text does; 0 in a pick names no team.
inline constexpr int kStateFormat = 1;
inline constexpr int kStateMembers = 1;  // word 0 holds kStateFormat
inline constexpr int kStateRated = 2;
inline constexpr int kStateWeights = 3;                               // rounds 1..6
inline constexpr int kStateTeams = kStateWeights + bracket::kRounds;  // class of team 1..64
inline constexpr int kStateWinners = kStateTeams + bracket::kTeams;   // slot 1..63; 0 open
inline constexpr int kStatePicks = kStateWinners + bracket::kSlots;   // member-major, slot 1..63
inline constexpr int kStateSize = kStatePicks + kPoolCapacity * bracket::kSlots;

// The figures, in doubles: three for the table, then kFiguresPerMember a
// member in participant order.
inline constexpr int kFiguresExact = 0;
inline constexpr int kFiguresSamples = 1;
inline constexpr int kFiguresGamesLeft = 2;
inline constexpr int kFiguresHead = 3;
inline constexpr int kFiguresPerMember = 7;  // score, rank, behind, max, can win, chance, error
inline constexpr int kFiguresSize = kFiguresHead + kPoolCapacity * kFiguresPerMember;

using Ratings = std::array<double, bracket::kTeams + 1>;

// The state of the standings as they are, with no game chosen.
std::vector<int32_t> StateOf(const Standings& standings);

// The pool a state stands for: the first games that all have a winner on
// file, any later game with one a what-if. Nothing when the state is
// malformed (a word out of range, a winner who was not a contender of the
// game, a game won before its contenders are known).
struct PoolState {
  Pool pool;
  std::vector<WhatIf> what_if;
};
std::optional<PoolState> PoolOfState(std::span<const int32_t> state);

// The table's figures for a state, counted by Analyze on the calling thread
// alone; nothing for a malformed state. `ratings` is read when the state
// says the page has them.
std::optional<std::vector<double>> Recount(std::span<const int32_t> state, const Ratings& ratings,
                                           const std::function<void(double)>& progress);

}  // namespace dribloto::standings
