// How likely each contender is to win a game. Under the equal model every
// game is a coin toss; under ratings, team a beats team b with chance
// 1 / (1 + 10^((rating b - rating a) / 400)), each game on its own.
#pragma once

#include <array>

#include "bracket/bracket.h"

namespace dribloto::standings {

class GameModel {
 public:
  // The equal model.
  GameModel() = default;
  // Ratings by team number 1..64 (entry 0 unused).
  explicit GameModel(const std::array<double, bracket::kTeams + 1>& ratings);

  bool rated() const { return rated_; }
  // The ratings the model was made from (all 0 under the equal model), for
  // a page that makes the same model again.
  const std::array<double, bracket::kTeams + 1>& ratings() const { return ratings_; }
  // "equal" or "ratings", as the reports name the model.
  const char* name() const { return rated_ ? "ratings" : "equal"; }
  // The chance that team a beats team b when they meet.
  double Chance(int a, int b) const { return chance_[a][b]; }

 private:
  bool rated_ = false;
  std::array<double, bracket::kTeams + 1> ratings_{};
  std::array<std::array<double, bracket::kTeams + 1>, bracket::kTeams + 1> chance_ = Even();
  static std::array<std::array<double, bracket::kTeams + 1>, bracket::kTeams + 1> Even();
};

}  // namespace dribloto::standings
