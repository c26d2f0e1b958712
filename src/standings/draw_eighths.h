// Lookup tables for drawing completions under the equal model from no
// results: a draw settles slot s by bit s - 1 of its coins (set where the
// second contender wins), so the seven games of each eighth of the bracket
// (four of Round 1, two of Round 2, one of Round 3) hang on seven of its
// bits. Their points, winner and next games' outcomes can then be looked up
// rather than played: a draw adds eight rows and plays the last seven games.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "standings/field.h"

namespace dribloto::standings {

class EighthTables {
 public:
  static constexpr int kEighths = 8;
  static constexpr int kOutcomes = 128;
  // The first slot that is in no eighth (Round 4's first).
  static constexpr int kLaterSlot = 57;

  // For a field with no game played. `next_bit`: by slot, the slot's bit
  // among the next games, 0 for one that is not a next game.
  EighthTables(const Field& field, const std::vector<uint64_t>& next_bit);

  // The outcome of eighth e in `coins`: its Round 1 games' four bits, then
  // its Round 2 games' two, then its Round 3 game's.
  static int OutcomeOf(uint64_t coins, int e) {
    return static_cast<int>(((coins >> (4 * e)) & 15) | (((coins >> (32 + 2 * e)) & 3) << 4) |
                            (((coins >> (48 + e)) & 1) << 6));
  }

  // What the members score in eighth e's games given its outcome.
  const Lanes& Points(int e, int outcome) const { return tables_->points[e][outcome]; }
  // The next games among them whose first contender won, as next_bit's bits.
  uint64_t Firsts(int e, int outcome) const { return tables_->firsts[e][outcome]; }
  // The eighth's winner, who plays on in Round 4.
  int Winner(int e, int outcome) const { return tables_->winner[e][outcome]; }

 private:
  struct Tables {
    alignas(64) std::array<std::array<Lanes, kOutcomes>, kEighths> points;
    std::array<std::array<uint64_t, kOutcomes>, kEighths> firsts;
    std::array<std::array<uint8_t, kOutcomes>, kEighths> winner;
  };
  std::unique_ptr<Tables> tables_;
};

}  // namespace dribloto::standings
