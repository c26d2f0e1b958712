#include "standings/draw_eighths.h"

#include "bracket/bracket.h"

namespace dribloto::standings {

EighthTables::EighthTables(const Field& field, const std::vector<uint64_t>& next_bit,
                           const Thresholds* thresholds)
    : tables_(std::make_unique<Tables>()) {
  for (int e = 0; e < kEighths; ++e) {
    // In the order of OutcomeOf's bits; each game's contenders come before it.
    const int slots[7] = {4 * e + 1,  4 * e + 2,  4 * e + 3, 4 * e + 4,
                          33 + 2 * e, 34 + 2 * e, 49 + e};
    for (int outcome = 0; outcome < kOutcomes; ++outcome) {
      std::array<int, kLaterSlot> winner{};
      Lanes points = Broadcast(0);
      uint64_t firsts = 0;
      for (int b = 0; b < 7; ++b) {
        const int slot = slots[b];
        const bracket::Contenders c = bracket::ContendersOf(slot);
        const int first = c.from_teams ? c.first : winner[c.first];
        const int second = c.from_teams ? c.second : winner[c.second];
        if (thresholds) Threshold(e, b, outcome, (*thresholds)[first][second]);
        const bool second_won = (outcome >> b) & 1;
        winner[slot] = second_won ? second : first;
        points += field.PointsOf(slot, winner[slot]);
        if (!second_won) firsts |= next_bit[slot];
      }
      tables_->points[e][outcome] = points;
      tables_->firsts[e][outcome] = firsts;
      tables_->winner[e][outcome] = static_cast<uint8_t>(winner[slots[6]]);
    }
  }
}

// Game b of eighth e has `threshold` where the outcome's bits before b
// are those of `outcome` (the same for every outcome that shares them).
void EighthTables::Threshold(int e, int b, int outcome, uint32_t threshold) {
  if (b < 4) {
    tables_->round_one[4 * e + b] = threshold;
  } else if (b < 6) {
    tables_->round_two[e][b - 4][outcome & 15] = threshold;
  } else {
    tables_->round_three[e][outcome & 63] = threshold;
  }
}

}  // namespace dribloto::standings
