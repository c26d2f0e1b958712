/*
 * Draws repeatable ratings by team name and turns them into the engine's array by team number.
 */
#include "support/ratings.h"

#include <array>
#include <random>

namespace dribloto::test_support {

Ratings RandomRatings(const Pool& pool, uint64_t seed, int low, int spread) {
  std::mt19937_64 random(seed);
  Ratings ratings;
  for (int team = 1; team <= bracket::kTeams; ++team) {
    // With low 1400 and spread 200 the remainder is 0 to 199, so ratings run from 1400 to 1599.
    ratings.emplace(pool.teams[team],
                    low + static_cast<double>(random() % static_cast<uint64_t>(spread)));
  }
  return ratings;
}

standings::GameModel ModelOf(const Pool& pool, const Ratings& ratings) {
  if (ratings.empty()) return standings::GameModel();
  std::array<double, bracket::kTeams + 1> by_team{};
  for (int team = 1; team <= bracket::kTeams; ++team) by_team[team] = ratings.at(pool.teams[team]);
  return standings::GameModel(by_team);
}

}  // namespace dribloto::test_support
