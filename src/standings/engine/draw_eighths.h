// Lookup tables for drawing completions from no results: the seven games of
// each eighth of the bracket (four of Round 1, two of Round 2, one of Round
// 3) have 128 outcomes, and their points, winner and next games' outcomes
// can be looked up rather than played: a draw adds eight rows and plays the
// last seven games. Under the equal model a draw settles slot s by bit
// s - 1 of its coins (set where the second contender wins), so an eighth's
// outcome is seven of those bits. Under ratings the eighth's outcome is
// drawn whole from one number by an alias table, with the chance that its
// seven games have when each is drawn alone: one number an eighth rather
// than seven, and no comparisons.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "standings/engine/field.h"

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
  // only under ratings: the second contender wins a game with chance
  // 1 - threshold / 2^32, as where the game is drawn alone.
  EighthTables(const Field& field, const std::vector<uint64_t>& next_bit,
               const Thresholds* thresholds = nullptr);

  // The outcome of eighth e in `coins`: its Round 1 games' four bits, then
  // its Round 2 games' two, then its Round 3 game's.
  static int OutcomeOf(uint64_t coins, int e) {
    return static_cast<int>(((coins >> (4 * e)) & 15) | (((coins >> (32 + 2 * e)) & 3) << 4) |
                            (((coins >> (48 + e)) & 1) << 6));
  }

  // Under ratings: eighth e's outcome from one of the draw's numbers. Its
  // top seven bits pick one of 128 columns of equal mass, and a column is
  // its own outcome where the other 25 bits fall under its cut, else its
  // alias.
  int Drawn(uint32_t number, int e) const {
    const uint32_t column = number >> kCutBits;
    return (number & ((uint32_t{1} << kCutBits) - 1)) < tables_->cut[e][column]
               ? static_cast<int>(column)
               : tables_->alias[e][column];
  }

  // What the members score in eighth e's games given its outcome.
  const Lanes& Points(int e, int outcome) const { return tables_->points[e][outcome]; }
  // The next games among them whose first contender won, as next_bit's bits.
  uint64_t Firsts(int e, int outcome) const { return tables_->firsts[e][outcome]; }
  // The eighth's winner, who plays on in Round 4.
  int Winner(int e, int outcome) const { return tables_->winner[e][outcome]; }

 private:
  static constexpr int kCutBits = 25;

  void FillAlias(int e, const std::array<double, kOutcomes>& chance);

  struct Tables {
    alignas(64) std::array<std::array<Lanes, kOutcomes>, kEighths> points;
    std::array<std::array<uint64_t, kOutcomes>, kEighths> firsts;
    std::array<std::array<uint8_t, kOutcomes>, kEighths> winner;
    // Under ratings, the alias tables that Drawn reads.
    std::array<std::array<uint32_t, kOutcomes>, kEighths> cut;
    std::array<std::array<uint8_t, kOutcomes>, kEighths> alias;
  };
  std::unique_ptr<Tables> tables_;
};

}  // namespace dribloto::standings
