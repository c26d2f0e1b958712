#include "standings/engine/draw_eighths.h"

#include <cmath>
#include <vector>

#include "bracket/bracket.h"

namespace dribloto::standings {

EighthTables::EighthTables(const Field& field, const std::vector<uint64_t>& next_bit,
                           const Thresholds* thresholds)
    : tables_(std::make_unique<Tables>()) {
  for (int e = 0; e < kEighths; ++e) {
    // In the order of OutcomeOf's bits; each game's contenders come before it.
    const int slots[7] = {4 * e + 1,  4 * e + 2,  4 * e + 3, 4 * e + 4,
                          33 + 2 * e, 34 + 2 * e, 49 + e};
    std::array<double, kOutcomes> chance{};
    for (int outcome = 0; outcome < kOutcomes; ++outcome) {
      std::array<int, kLaterSlot> winner{};
      Lanes points = Broadcast(0);
      uint64_t firsts = 0;
      chance[outcome] = 1;
      for (int b = 0; b < 7; ++b) {
        const int slot = slots[b];
        const bracket::Contenders c = bracket::ContendersOf(slot);
        const int first = c.from_teams ? c.first : winner[c.first];
        const int second = c.from_teams ? c.second : winner[c.second];
        const bool second_won = (outcome >> b) & 1;
        if (thresholds) {
          const double first_wins = std::ldexp((*thresholds)[first][second], -32);
          chance[outcome] *= second_won ? 1 - first_wins : first_wins;
        }
        winner[slot] = second_won ? second : first;
        points += field.PointsOf(slot, winner[slot]);
        if (!second_won) firsts |= next_bit[slot];
      }
      tables_->points[e][outcome] = points;
      tables_->firsts[e][outcome] = firsts;
      tables_->winner[e][outcome] = static_cast<uint8_t>(winner[slots[6]]);
    }
    if (thresholds) FillAlias(e, chance);
  }
}

// Vose's construction: each column takes the rest of its mass from one
// outcome with more than a column's worth, until every outcome's mass is
// placed. A column filled by its own outcome alone keeps the full cut.
void EighthTables::FillAlias(int e, const std::array<double, kOutcomes>& chance) {
  std::array<double, kOutcomes> mass{};
  std::vector<int> small, large;
  for (int o = 0; o < kOutcomes; ++o) {
    mass[o] = chance[o] * kOutcomes;
    (mass[o] < 1 ? small : large).push_back(o);
  }
  const double full = std::ldexp(1.0, kCutBits);
  for (int o = 0; o < kOutcomes; ++o) {
    tables_->cut[e][o] = static_cast<uint32_t>(full);
    tables_->alias[e][o] = static_cast<uint8_t>(o);
  }
  while (!small.empty() && !large.empty()) {
    const int s = small.back(), l = large.back();
    small.pop_back();
    tables_->cut[e][s] = static_cast<uint32_t>(std::lround(mass[s] * full));
    tables_->alias[e][s] = static_cast<uint8_t>(l);
    mass[l] -= 1 - mass[s];
    if (mass[l] < 1) {
      large.pop_back();
      small.push_back(l);
    }
  }
}

}  // namespace dribloto::standings
