/*
 * Fills the table of pairwise chances, all one half or worked out from ratings, so that Chance is
 * a plain lookup.
 */
#include "standings/engine/game_model.h"

#include <cmath>

namespace dribloto::standings {

std::array<std::array<double, bracket::kTeams + 1>, bracket::kTeams + 1> GameModel::Even() {
  std::array<std::array<double, bracket::kTeams + 1>, bracket::kTeams + 1> even;
  for (auto& row : even) row.fill(0.5);
  return even;
}

GameModel::GameModel(const std::array<double, bracket::kTeams + 1>& ratings)
    : rated_(true), ratings_(ratings) {
  // Each pair's two chances add up to exactly 1.
  for (int a = 1; a <= bracket::kTeams; ++a) {
    for (int b = a + 1; b <= bracket::kTeams; ++b) {
      // A lead of 400 gives a 1 / (1 + 0.1), about 0.909, and leaves b 0.091.
      chance_[a][b] = 1 / (1 + std::pow(10.0, (ratings[b] - ratings[a]) / 400));
      chance_[b][a] = 1 - chance_[a][b];
    }
  }
}

}  // namespace dribloto::standings
