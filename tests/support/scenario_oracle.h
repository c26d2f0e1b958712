// For tests: the scenario figures of a pool worked out the plainest way,
// by walking every completion of the games left on the pool's texts alone
// (a pick scores when it is the winner's name), each completion weighed by
// the product of its games' chances. Only for states with few games left.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bracket/pool_model.h"

namespace dribloto::test_support {

// Ratings by team name; none for the equal model (every game a coin toss).
using Ratings = std::map<std::string, double>;

struct OracleGame {
  int slot = 0;
  int first = 0;  // team numbers
  int second = 0;
  double chance_first = 0;
  std::vector<double> if_first;  // by member; empty when that outcome cannot happen
  std::vector<double> if_second;
};

struct OracleTitle {
  int team = 0;
  double chance = 0;
  std::vector<double> win_chances;  // by member
};

struct OracleFigures {
  std::vector<double> win;  // by member
  std::vector<OracleGame> next;
  std::vector<OracleTitle> titles;  // teams that can still win, by number
};

struct OracleHistory {
  int games_played = 0;
  std::vector<int> score;
  std::vector<int> rank;
  std::optional<std::vector<double>> win;  // when few enough games were left to walk
};

// Winners of games not on file, by slot (team numbers): a completion must
// give them those winners, and a game's chance of its given winner is 1.
using FixedGames = std::map<int, int>;

// Every completion of `pool`'s state; at most about 20 games left.
OracleFigures WalkEveryCompletion(const Pool& pool, const Ratings& ratings = {},
                                  const FixedGames& fixed = {});

// The boundaries 0, 32, 48, 56, 60, 62 below the games played, each walked
// when it leaves at most `most_left` games.
std::vector<OracleHistory> WalkHistory(const Pool& pool, const Ratings& ratings = {},
                                       int most_left = 16);

// Rank at the last history point minus rank now, by member; empty before
// the first game.
std::vector<int> Movement(const Pool& pool);

}  // namespace dribloto::test_support
