// Lookup tables for drawing completions from no results: the seven games of
// each eighth of the bracket (four of Round 1, two of Round 2, one of Round
// 3) have 128 outcomes, and their points, winner and next games' outcomes
// can be looked up rather than played: a draw adds eight rows and plays the
// last seven games. Under the equal model a draw settles slot s by bit
// s - 1 of its coins (set where the second contender wins), so an eighth's
// outcome is seven of those bits; under ratings the second contender wins
// where the draw's number for the slot is at least the pair's threshold,
// and the tables give each game's threshold by the outcomes before it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "standings/field.h"

namespace dribloto::standings {

// A game's threshold by its contenders' team numbers.
using Thresholds = std::array<std::array<uint32_t, bracket::kTeams + 1>, bracket::kTeams + 1>;

class EighthTables {
 public:
  static constexpr int kEighths = 8;
  static constexpr int kOutcomes = 128;
  // The first slot that is in no eighth (Round 4's first).
  static constexpr int kLaterSlot = 57;

  // For a field with no game played. `next_bit`: by slot, the slot's bit
  // among the next games, 0 for one that is not a next game. `thresholds`
  // only under ratings.
  EighthTables(const Field& field, const std::vector<uint64_t>& next_bit,
               const Thresholds* thresholds = nullptr);

  // The outcome of eighth e in `coins`: its Round 1 games' four bits, then
  // its Round 2 games' two, then its Round 3 game's.
  static int OutcomeOf(uint64_t coins, int e) {
    return static_cast<int>(((coins >> (4 * e)) & 15) | (((coins >> (32 + 2 * e)) & 3) << 4) |
                            (((coins >> (48 + e)) & 1) << 6));
  }

  // Under ratings: Round 1's outcomes as bits (slot s's at bit s - 1), from
  // the draw's numbers by slot from slot 1.
  uint32_t RoundOne(const uint32_t* numbers) const {
    uint32_t bits = 0;
    for (int s = 0; s < 32; ++s) bits |= uint32_t{numbers[s] >= tables_->round_one[s]} << s;
    return bits;
  }
  // Under ratings: eighth e's outcome from the draw's numbers and Round 1's
  // outcomes, in OutcomeOf's order of bits.
  int OutcomeOf(const uint32_t* numbers, uint32_t round_one, int e) const {
    const int four = static_cast<int>(round_one >> 4 * e & 15);
    const int six = four | (numbers[32 + 2 * e] >= tables_->round_two[e][0][four]) << 4 |
                    (numbers[33 + 2 * e] >= tables_->round_two[e][1][four]) << 5;
    return six | (numbers[48 + e] >= tables_->round_three[e][six]) << 6;
  }

  // What the members score in eighth e's games given its outcome.
  const Lanes& Points(int e, int outcome) const { return tables_->points[e][outcome]; }
  // The next games among them whose first contender won, as next_bit's bits.
  uint64_t Firsts(int e, int outcome) const { return tables_->firsts[e][outcome]; }
  // The eighth's winner, who plays on in Round 4.
  int Winner(int e, int outcome) const { return tables_->winner[e][outcome]; }

 private:
  void Threshold(int e, int b, int outcome, uint32_t threshold);

  struct Tables {
    alignas(64) std::array<std::array<Lanes, kOutcomes>, kEighths> points;
    std::array<std::array<uint64_t, kOutcomes>, kEighths> firsts;
    std::array<std::array<uint8_t, kOutcomes>, kEighths> winner;
    // Under ratings, the games' thresholds: Round 1's by slot, Round 2's
    // by the eighth's Round 1 outcome, Round 3's by its Rounds 1 and 2.
    std::array<uint32_t, 32> round_one;
    std::array<std::array<std::array<uint32_t, 16>, 2>, kEighths> round_two;
    std::array<std::array<uint32_t, 64>, kEighths> round_three;
  };
  std::unique_ptr<Tables> tables_;
};

}  // namespace dribloto::standings
