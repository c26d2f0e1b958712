// Where every member of a pool stands and what can still happen: a pure
// function of the pool model. A completion gives a winner to every game not
// yet on file, each one of that game's two contenders; every completion is
// taken as equally likely.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bracket/pool_model.h"
#include "bracket/team_names.h"

namespace dribloto::standings {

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
  // winners of the remaining slots in slot order.
  std::optional<std::vector<int>> path;
  double win_chance = 0;        // share of completions won, a tie of t counting 1/t
  double win_chance_error = 0;  // standard error of a sampled win_chance; 0 when exact
};

// The pool's bracket as team numbers, and every member's standing: all that
// a report shows.
struct Standings {
  int games_played = 0;
  int games_left = 0;
  RoundWeights weights{};
  TeamList teams{};                                // names by team number 1..64
  std::array<int, bracket::kSlots + 1> winners{};  // by slot 1..games_played; 0 for one to play
  bool exact = true;                               // win chances counted over every completion
  int64_t samples = 0;                             // completions drawn when not exact
  std::vector<MemberStanding> members;             // in participant order
};

struct AnalysisOptions {
  // Draw this many completions instead of counting them all; 0 counts
  // exactly when 31 or fewer games remain and samples kDefaultSamples
  // otherwise.
  int64_t samples = 0;
  // Worker threads for the exact count; 0 uses every core.
  int threads = 0;
  // Called now and then with the share of the work done (0..1), from the
  // calling thread; may be empty.
  std::function<void(double)> progress;
};

inline constexpr int64_t kDefaultSamples = 1'000'000;
// The most completions that can be drawn (samples 1..kMostSamples): the
// sampler's sums of shares stay well inside 64 bits.
inline constexpr int64_t kMostSamples = 1'000'000'000'000;
inline constexpr int kMostExactGamesLeft = 31;

// `pool` holds at most kPoolCapacity members, and each of its results lines
// names a contender of its game (as LoadStandingsPool makes sure).
Standings Analyze(const Pool& pool, const AnalysisOptions& options = {});

}  // namespace dribloto::standings
