/*
 * Packs standings into a flat array of 32-bit words and turns such an array back into a pool that
 * can be counted again. StateOf writes the words; PoolOfState checks them and rebuilds teams,
 * weights, members and decided games; Recount passes that pool to Analyze and flattens the result
 * into doubles. Names do not survive the trip: teams are told apart by class number alone, and
 * texts made from those numbers stand in for them.
 */
#include "standings/module/state.h"

#include <string>

namespace dribloto::standings {
namespace {

// The name a team of class `team` goes by inside the module; a pick of no
// team gets a text that no team bears.
std::string ClassName(int32_t team) {
  return team ? "t" + std::to_string(team) : std::string();
}

struct Decided {
  Results results;
  std::vector<WhatIf> what_if;
};

// Bit 0 stands for team 1, hence the + 1: a mask of teams 7 and 40 has bits 6 and 39 set and gives
// 7. The zero test is needed because __builtin_ctzll is undefined for 0.
int LowestTeam(bracket::TeamMask teams) {
  return teams ? __builtin_ctzll(teams) + 1 : 0;
}

bool ValidClasses(std::span<const int32_t> state) {
  for (int team = 1; team <= bracket::kTeams; ++team) {
    const int32_t first = state[kStateTeams + team - 1];
    // The range tests come first so that the lookup stays inside the team words. The last test
    // rules out chains: if team 9 has class 5, team 5 must have class 5 too.
    if (first < 1 || first > team || state[kStateTeams + first - 1] != first) return false;
  }
  return true;
}

// The winners by slot: the first games that all have one as results lines,
// the rest as what-ifs. Each winner must be one of its game's two
// contenders, and those must be known.
std::optional<Decided> DecidedOf(std::span<const int32_t> state) {
  // Indexed by slot, with 0 for an open game. It fills in slot order, so a later game finds its
  // contenders here.
  std::array<int32_t, bracket::kSlots + 1> winner{};
  Decided decided;
  bool open = false;
  for (int slot = 1; slot <= bracket::kSlots; ++slot) {
    winner[slot] = state[kStateWinners + slot - 1];
    if (winner[slot] == 0) {
      // Stays set after the first gap, because a results line is known by its position. With games
      // 1 to 32, 39, 40 and 52 decided, 32 become lines and the other three what-ifs.
      open = true;
      continue;
    }
    const bracket::Contenders c = bracket::ContendersOf(slot);
    const int a = c.from_teams ? c.first : winner[c.first];
    const int b = c.from_teams ? c.second : winner[c.second];
    // The zero tests refuse a winner who matches one contender while the other is still open.
    // Matching a contender also keeps the winner within the team numbers, so it can index the
    // class words below.
    if (a == 0 || b == 0 || (winner[slot] != a && winner[slot] != b)) return std::nullopt;
    if (open) {
      decided.what_if.push_back({slot, winner[slot]});
    } else {
      decided.results.lines.push_back(ClassName(state[kStateTeams + winner[slot] - 1]));
    }
  }
  return decided;
}

}  // namespace

std::vector<int32_t> StateOf(const Standings& standings) {
  std::vector<int32_t> state(kStateSize, 0);
  state[0] = kStateFormat;
  // The full count is stored even when the loop below stops at kPoolCapacity; PoolOfState refuses
  // such a state.
  state[kStateMembers] = static_cast<int32_t>(standings.members.size());
  state[kStateRated] = standings.model == "ratings";
  for (int round = 1; round <= bracket::kRounds; ++round) {
    state[kStateWeights + round - 1] = standings.weights[round];
  }
  for (int team = 1; team <= bracket::kTeams; ++team) {
    state[kStateTeams + team - 1] =
        LowestTeam(bracket::TeamsNamed(standings.teams, standings.teams[team]));
  }
  for (int slot = 1; slot <= bracket::kSlots; ++slot) {
    state[kStateWinners + slot - 1] = standings.winners[slot];
  }
  for (size_t k = 0; k < standings.members.size() && k < kPoolCapacity; ++k) {
    for (int slot = 1; slot <= bracket::kSlots; ++slot) {
      state[kStatePicks + static_cast<int>(k) * bracket::kSlots + slot - 1] =
          LowestTeam(standings.members[k].picks[slot]);
    }
  }
  return state;
}

std::optional<PoolState> PoolOfState(std::span<const int32_t> state) {
  // The size is tested first, as every fixed offset used afterwards relies on it.
  if (state.size() != kStateSize || state[0] != kStateFormat) return std::nullopt;
  const int32_t members = state[kStateMembers];
  if (members < 0 || members > kPoolCapacity || !ValidClasses(state)) return std::nullopt;
  // Runs over the words of unused member places too, so those must also hold 0 or a valid class.
  for (int32_t pick : state.subspan(kStatePicks)) {
    if (pick < 0 || pick > bracket::kTeams || (pick && state[kStateTeams + pick - 1] != pick)) {
      return std::nullopt;
    }
  }
  std::optional<Decided> decided = DecidedOf(state);
  if (!decided) return std::nullopt;
  PoolState made{.pool = {}, .what_if = std::move(decided->what_if)};
  Pool& pool = made.pool;
  for (int team = 1; team <= bracket::kTeams; ++team) {
    pool.teams[team] = ClassName(state[kStateTeams + team - 1]);
  }
  for (int round = 1; round <= bracket::kRounds; ++round) {
    const int32_t weight = state[kStateWeights + round - 1];
    // Tested before narrowing: 40000 would otherwise wrap to -25536.
    if (weight < INT16_MIN || weight > INT16_MAX) return std::nullopt;
    pool.weights[round] = static_cast<int16_t>(weight);
  }
  for (int k = 0; k < members; ++k) {
    Member member;
    member.name = std::to_string(k + 1);
    for (int slot = 1; slot <= bracket::kSlots; ++slot) {
      member.picks[slot] = ClassName(state[kStatePicks + k * bracket::kSlots + slot - 1]);
    }
    pool.members.push_back(std::move(member));
  }
  pool.results = std::move(decided->results);
  return made;
}

std::optional<std::vector<double>> Recount(std::span<const int32_t> state, const Ratings& ratings,
                                           const std::function<void(double)>& progress) {
  const std::optional<PoolState> made = PoolOfState(state);
  if (!made) return std::nullopt;
  const AnalysisScope scope{.model = state[kStateRated] ? GameModel(ratings) : GameModel()};
  const Standings standings =
      Analyze(made->pool, {.samples = 0, .threads = 1, .progress = progress}, scope, made->what_if);
  // The head comes first and each member appends kFiguresPerMember values, so two members give 3 +
  // 2 * 7 = 17 figures.
  std::vector<double> figures(kFiguresHead);
  figures[kFiguresExact] = standings.exact;
  figures[kFiguresSamples] = static_cast<double>(standings.samples);
  figures[kFiguresGamesLeft] = standings.games_left;
  for (const MemberStanding& m : standings.members) {
    figures.insert(figures.end(),
                   {static_cast<double>(m.score), static_cast<double>(m.rank),
                    static_cast<double>(m.behind), static_cast<double>(m.max_possible),
                    m.can_win ? 1.0 : 0.0, m.win_chance, m.win_chance_error});
  }
  return figures;
}

}  // namespace dribloto::standings
