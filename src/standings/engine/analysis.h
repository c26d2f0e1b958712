// Where every member of a pool stands and what can still happen: a pure
// function of the pool model. A completion gives a winner to every game not
// yet on file, each one of that game's two contenders; its chance is the
// product of its games' chances under the game model (under the equal
// model every completion is equally likely).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bracket/pool_model.h"
#include "bracket/team_names.h"
#include "standings/engine/game_model.h"
#include "standings/engine/kernel.h"
#include "standings/engine/what_if.h"

namespace dribloto::standings {

// A chance that may be unknown: a sampled chance given something that never
// happened among the drawn completions. `error` is the standard error of a
// sampled chance, 0 when exact.
struct Chance {
  std::optional<double> value;
  double error = 0;
};

// A game still to play whose two contenders are known.
struct NextGame {
  int slot = 0;
  int round = 0;
  std::array<int, 2> teams{};  // team numbers, first contender first
  std::array<std::string, 2> names;
  double chance_first = 0.5;    // the model's chance that the first contender wins
  std::array<int, 2> picked{};  // members whose pick for the game is each contender
};

// A member's win chance if the first, or the second, contender of a next
// game wins it.
struct Rooting {
  int slot = 0;
  Chance if_first;
  Chance if_second;
};

// A team that can still win it all: the chance that it does, and every
// member's win chance given that it does (member order).
struct TitleScenario {
  int team = 0;  // team number
  std::string name;
  double chance = 0;
  std::vector<Chance> win_chances;
};

// The report as it was at a round boundary, with only the first
// `games_played` results.
struct HistoryMember {
  int number = 0;
  int32_t score = 0;
  int rank = 0;
  double win_chance = 0;
  double win_chance_error = 0;
};
struct HistoryPoint {
  int games_played = 0;
  bool exact = true;
  int64_t samples = 0;
  std::vector<HistoryMember> members;  // participant order
};

struct MemberStanding {
  int number = 0;  // participant number 1..15
  std::string name;
  int32_t score = 0;
  int rank = 0;                                 // 1 + members with a higher score
  int32_t behind = 0;                           // points behind the leader
  std::array<int, bracket::kRounds> correct{};  // correct picks by round 1..6 at [0..5]
  int32_t max_possible = 0;                     // best final score over every completion
  std::string champion;                         // the pick for the final, as its text
  bool champion_alive = false;                  // some team of that name has lost no game on file
  bool can_win = false;                         // some completion leaves nobody above this member
  bracket::ResolvedPicks picks{};               // by slot, the teams the pick names
  // For a member who can win: one such completion, the team numbers of the
  // winners of the slots still to play, in slot order.
  std::optional<std::vector<int>> path;
  double win_chance = 0;        // share of completions won, a tie of t counting 1/t
  double win_chance_error = 0;  // standard error of a sampled win_chance; 0 when exact
  // The win chance given each outcome of each next game, in next-game order.
  std::vector<Rooting> rooting;
  // Rank at MovementBase, minus the rank now; nothing without one.
  std::optional<int> movement;
};

// The pool's bracket as team numbers, and every member's standing: all that
// a report shows.
struct Standings {
  int games_played = 0;  // the what-ifs among them
  int games_left = 0;
  // The games given a winner on top of the results on file, in slot order;
  // the rest of the standings counts them as played.
  std::vector<WhatIf> what_if;
  RoundWeights weights{};
  TeamList teams{};  // names by team number 1..64
  // By slot: the winner of a played game (on file or a what-if); 0 for one to play.
  std::array<int, bracket::kSlots + 1> winners{};
  // By slot: the teams that can still win it (the winner of a played one).
  std::array<bracket::TeamMask, bracket::kSlots + 1> possible{};
  bool exact = true;                    // win chances counted over every completion
  int64_t samples = 0;                  // completions drawn when not exact
  std::vector<MemberStanding> members;  // in participant order
  std::string model = "equal";          // the game model: "equal" or "ratings"
  // Whether the rooting guide and the title scenarios are exact, and the
  // completions drawn for them when not: as the win chances, except that
  // with scores too large to count them exactly (round weights in the
  // thousands, more than 22 games left) they are drawn while the chances
  // are still counted.
  bool scenarios_exact = true;
  int64_t scenario_samples = 0;
  // Filled when the analysis is asked for scenarios: the next games in slot
  // order, and the teams that can still win it all in bracket order.
  std::vector<NextGame> next_games;
  std::vector<TitleScenario> title_scenarios;
  // Filled when asked for: every round boundary below games_played, in order.
  std::vector<HistoryPoint> history;
};

// What became of a member's pick for a slot: the game is played and the
// pick named its winner or not, or it is to play and some team the pick
// names can still win it or none can.
// `pick` is the teams the pick names (a name two teams share names both).
enum class PickStatus { kCorrect, kWrong, kPossible, kImpossible };
PickStatus PickStatusOf(const Standings& standings, bracket::TeamMask pick, int slot);
inline PickStatus PickStatusOf(const Standings& standings, const MemberStanding& member, int slot) {
  return PickStatusOf(standings, member.picks[slot], slot);
}

// The round boundary that movement is measured from: the last one in the
// history at which some game had been played; null when there is none.
const HistoryPoint* MovementBase(const Standings& standings);

struct AnalysisOptions {
  // Draw this many completions instead of counting them all; 0 counts
  // exactly when 31 or fewer games remain and samples kDefaultSamples
  // otherwise.
  int64_t samples = 0;
  // Worker threads for the exact count; 0 uses every core.
  int threads = 0;
  // The build of the exact counts' pair loops: one that KernelRuns (the
  // program asks for FastestKernel).
  Kernel kernel = Kernel::kPortable;
  // Called now and then with the share of the work done (0..1), from any
  // of the count's threads but one call at a time; may be empty.
  std::function<void(double)> progress;
};

// What else to work out, and under which game model.
struct AnalysisScope {
  // The chance of each game's result.
  GameModel model;
  // Also the next games, every member's rooting guide and the title
  // scenarios, from the same count.
  bool scenarios = false;
  // Also the history at the round boundaries before the games played.
  bool history = false;
};

inline constexpr int64_t kDefaultSamples = 1'000'000;
// The most completions that can be drawn (samples 1..kMostSamples): the
// sampler's sums of shares stay well inside 64 bits.
inline constexpr int64_t kMostSamples = 1'000'000'000'000;
inline constexpr int kMostExactGamesLeft = 31;

// `pool` holds at most kPoolCapacity members, and each of its results lines
// names a contender of its game (as LoadStandingsPool makes sure).
// `what_if` gives winners to games not on file, which every figure then
// counts as played: each game's contenders are known from the results and
// the what-ifs of lower slots, and the winner is one of them.
Standings Analyze(const Pool& pool, const AnalysisOptions& options = {},
                  const AnalysisScope& scope = {}, const std::vector<WhatIf>& what_if = {});

}  // namespace dribloto::standings
