// The completions of a half that the scenario count groups: each with its
// points, its chance under the model, its next games' outcomes and its
// finalist.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "standings/engine/field.h"
#include "standings/engine/halves.h"
#include "standings/engine/scenarios.h"

namespace dribloto::standings::scenario_count {

// One completion of a half.
struct Part {
  Lanes points;
  double mass;      // its chance under the model (1 under the equal model)
  uint32_t firsts;  // bit l: the half's next game l went to its first contender
  int finalist;     // the team that wins the half's semi-final
};

// The completions of a half, numbered by their choices of winners so that
// pieces of the walk can fill one list side by side.
class HalfWalk {
 public:
  HalfWalk(const Field& field, const GameModel& model, int semi,
           const std::vector<NextGameSlot>& next)
      : field_(field), model_(model), semi_(semi) {
    for (int slot = 1; slot <= bracket::kSlots; ++slot) {
      if (field.Played(slot)) winners_[slot] = field.Winner(slot);
    }
    for (int slot = 1; slot <= semi; ++slot) {
      if (field.Played(slot) || !UnderSemiFinal(slot, semi)) continue;
      slots_.push_back(slot);
      local_.push_back(-1);
      for (size_t g = 0; g < next.size(); ++g) {
        if (next[g].slot != slot) continue;
        local_.back() = static_cast<int>(games_.size());
        games_.push_back(static_cast<int>(g));
      }
    }
    fixed_ = std::min<int>(kPieceBits, static_cast<int>(slots_.size()));
  }

  size_t size() const { return size_t{1} << slots_.size(); }
  int pieces() const { return 1 << fixed_; }
  // The next games of this half, by their index among all next games.
  const std::vector<int>& games() const { return games_; }

  void Run(int piece, std::vector<Part>& parts) const {
    std::array<int, bracket::kSlots + 1> winners = winners_;
    Part part{Broadcast(0), 1.0, 0, 0};
    for (int i = 0; i < fixed_; ++i) Choose(i, piece >> (fixed_ - 1 - i) & 1, winners, part);
    Visit(fixed_, part, piece, winners, parts);
  }

 private:
  static constexpr int kPieceBits = 3;

  void Choose(size_t at, int side, std::array<int, bracket::kSlots + 1>& winners,
              Part& part) const {
    const int slot = slots_[at];
    const bracket::Contenders c = bracket::ContendersOf(slot);
    const int a = c.from_teams ? c.first : winners[c.first];
    const int b = c.from_teams ? c.second : winners[c.second];
    const int team = side ? b : a;
    winners[slot] = team;
    part.points += field_.PointsOf(slot, team);
    part.mass *= model_.Chance(team, side ? a : b);
    if (local_[at] >= 0 && !side) part.firsts |= 1u << local_[at];
  }

  void Visit(size_t at, const Part& part, size_t index,
             std::array<int, bracket::kSlots + 1>& winners, std::vector<Part>& parts) const {
    if (at == slots_.size()) {
      parts[index] = part;
      parts[index].finalist = winners[semi_];
      return;
    }
    for (int side : {0, 1}) {
      Part next = part;
      Choose(at, side, winners, next);
      Visit(at + 1, next, 2 * index + side, winners, parts);
    }
  }

  const Field& field_;
  const GameModel& model_;
  int semi_;
  int fixed_;
  std::vector<int> slots_;
  std::vector<int> local_;  // by entry of slots_: its bit in `firsts`, or -1
  std::vector<int> games_;
  std::array<int, bracket::kSlots + 1> winners_{};
};

}  // namespace dribloto::standings::scenario_count
