/*
 * Works out the members' chances to win by playing out the remaining games slot by slot and adding
 * up probabilities at the leaves. The Oracle constructor settles the known winners and lists the
 * games ready to play, Walk branches on each open game, Leaf scores a finished bracket into Sums,
 * and Run divides the sums into conditional chances. The history functions apply the same scoring
 * and walk to shortened results.
 */
#include "support/scenario_oracle.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace dribloto::test_support {
namespace {

// Masses are probabilities of completions, and the win figures are a member's part of them. The
// first_ sums cover completions where a next game goes to its first contender, the champion_ sums
// those a given team wins; win divided by mass is the chance under that condition.
struct Sums {
  std::vector<double> win;
  std::vector<double> first_mass;              // by next game
  std::vector<std::vector<double>> first_win;  // [game][member]
  std::array<double, bracket::kTeams + 1> champion_mass{};
  std::array<std::vector<double>, bracket::kTeams + 1> champion_win;
};

class Oracle {
 public:
  Oracle(const Pool& pool, const Ratings& ratings, const FixedGames& fixed)
      : pool_(pool), ratings_(ratings), fixed_(fixed) {
    const int played = pool.results.played();
    // Ascending slots matter: a later game's contenders are read from the winners already set.
    // Zero in winners_ means not decided yet.
    for (int slot = 1; slot <= played; ++slot) {
      const auto [a, b] = Contenders(slot);
      winners_[slot] = pool.results.Winner(slot) == pool.teams[a] ? a : b;
    }
    for (const auto& [slot, team] : fixed) winners_[slot] = team;
    for (int slot = played + 1; slot <= bracket::kSlots; ++slot) {
      const bracket::Contenders c = bracket::ContendersOf(slot);
      if (fixed.count(slot)) continue;
      if (c.from_teams || (winners_[c.first] != 0 && winners_[c.second] != 0)) {
        const auto [a, b] = Contenders(slot);
        figures_.next.push_back({slot, a, b, Chance(a, b), {}, {}});
      }
    }
    const size_t members = pool.members.size();
    sums_.win.assign(members, 0);
    sums_.first_mass.assign(figures_.next.size(), 0);
    sums_.first_win.assign(figures_.next.size(), std::vector<double>(members));
    for (auto& row : sums_.champion_win) row.assign(members, 0);
  }

  OracleFigures Run() {
    Walk(pool_.results.played() + 1, 1.0);
    const size_t members = pool_.members.size();
    figures_.win = sums_.win;
    for (size_t g = 0; g < figures_.next.size(); ++g) {
      OracleGame& game = figures_.next[g];
      // The masses of all completions add up to 1, so the second contender's share needs no sum of
      // its own.
      const double first = sums_.first_mass[g], second = 1 - first;
      for (size_t k = 0; k < members; ++k) {
        if (first > 0) game.if_first.push_back(sums_.first_win[g][k] / first);
        if (second > 0) game.if_second.push_back((sums_.win[k] - sums_.first_win[g][k]) / second);
      }
    }
    for (int team = 1; team <= bracket::kTeams; ++team) {
      const double mass = sums_.champion_mass[team];
      if (mass <= 0) continue;
      OracleTitle title{team, mass, {}};
      for (size_t k = 0; k < members; ++k)
        title.win_chances.push_back(sums_.champion_win[team][k] / mass);
      figures_.titles.push_back(title);
    }
    return figures_;
  }

 private:
  std::pair<int, int> Contenders(int slot) const {
    const bracket::Contenders c = bracket::ContendersOf(slot);
    if (c.from_teams) return {c.first, c.second};
    return {winners_[c.first], winners_[c.second]};
  }

  // A lead of 400 points gives 1 / (1 + 0.1), about 0.909; the two directions of a game add up to
  // 1.
  double Chance(int a, int b) const {
    if (ratings_.empty()) return 0.5;
    const double ra = ratings_.at(pool_.teams[a]), rb = ratings_.at(pool_.teams[b]);
    return 1 / (1 + std::pow(10.0, (rb - ra) / 400));
  }

  // Winners need no undoing after a branch, since each later open slot is overwritten before it is
  // read. A fixed game passes the mass on unchanged, as its chance is 1.
  void Walk(int slot, double mass) {
    if (slot > bracket::kSlots) return Leaf(mass);
    if (fixed_.count(slot)) return Walk(slot + 1, mass);
    const auto [a, b] = Contenders(slot);
    winners_[slot] = a;
    Walk(slot + 1, mass * Chance(a, b));
    winners_[slot] = b;
    Walk(slot + 1, mass * Chance(b, a));
  }

  void Leaf(double mass) {
    const size_t members = pool_.members.size();
    std::vector<int> score(members);
    for (int slot = 1; slot <= bracket::kSlots; ++slot) {
      for (size_t k = 0; k < members; ++k) {
        if (pool_.members[k].picks[slot] == pool_.teams[winners_[slot]]) {
          score[k] += pool_.weights[bracket::RoundOf(slot)];
        }
      }
    }
    const int top = *std::max_element(score.begin(), score.end());
    // Members tied at the top split the completion: mass 0.25 with two leaders gives each 0.125.
    const double share = mass / static_cast<double>(std::count(score.begin(), score.end(), top));
    const int champion = winners_[bracket::kSlots];
    sums_.champion_mass[champion] += mass;
    for (size_t g = 0; g < figures_.next.size(); ++g) {
      if (winners_[figures_.next[g].slot] == figures_.next[g].first) sums_.first_mass[g] += mass;
    }
    for (size_t k = 0; k < members; ++k) {
      if (score[k] != top) continue;
      sums_.win[k] += share;
      sums_.champion_win[champion][k] += share;
      for (size_t g = 0; g < figures_.next.size(); ++g) {
        if (winners_[figures_.next[g].slot] == figures_.next[g].first)
          sums_.first_win[g][k] += share;
      }
    }
  }

  const Pool& pool_;
  const Ratings& ratings_;
  const FixedGames& fixed_;
  std::array<int, bracket::kSlots + 1> winners_{};
  OracleFigures figures_;
  Sums sums_;
};

std::vector<int> Scores(const Pool& pool, int games) {
  std::vector<int> score(pool.members.size());
  for (int slot = 1; slot <= games; ++slot) {
    for (size_t k = 0; k < score.size(); ++k) {
      if (pool.members[k].picks[slot] == pool.results.Winner(slot)) {
        score[k] += pool.weights[bracket::RoundOf(slot)];
      }
    }
  }
  return score;
}

// Ties share the better rank and leave a gap after it: scores 10, 7, 7, 3 rank 1, 2, 2, 4.
std::vector<int> Ranks(const std::vector<int>& score) {
  std::vector<int> rank;
  for (int mine : score) {
    rank.push_back(1 + static_cast<int>(std::count_if(score.begin(), score.end(),
                                                      [mine](int s) { return s > mine; })));
  }
  return rank;
}

}  // namespace

OracleFigures WalkEveryCompletion(const Pool& pool, const Ratings& ratings,
                                  const FixedGames& fixed) {
  return Oracle(pool, ratings, fixed).Run();
}

std::vector<OracleHistory> WalkHistory(const Pool& pool, const Ratings& ratings, int most_left) {
  std::vector<OracleHistory> history;
  for (int boundary : {0, 32, 48, 56, 60, 62}) {
    // A boundary equal to the games played is the present, not history: with 32 played, 0 is the
    // sole point.
    if (boundary >= pool.results.played()) break;
    OracleHistory point{boundary, Scores(pool, boundary), {}, std::nullopt};
    point.rank = Ranks(point.score);
    // With most_left 16, boundary 48 leaves 15 games and is walked, while 32 leaves 31 and gets
    // just scores and ranks.
    if (bracket::kSlots - boundary <= most_left) {
      Pool then = pool;
      then.results.lines.resize(boundary);
      point.win = WalkEveryCompletion(then, ratings).win;
    }
    history.push_back(point);
  }
  return history;
}

std::vector<int> Movement(const Pool& pool) {
  // A limit of 0 skips the walks, since ranks need none. A positive movement means the member has
  // climbed: rank 5 before and 2 now gives 3.
  const std::vector<OracleHistory> history = WalkHistory(pool, {}, 0);
  if (history.empty()) return {};
  const std::vector<int> now = Ranks(Scores(pool, pool.results.played()));
  std::vector<int> movement;
  for (size_t k = 0; k < now.size(); ++k) movement.push_back(history.back().rank[k] - now[k]);
  return movement;
}

}  // namespace dribloto::test_support
