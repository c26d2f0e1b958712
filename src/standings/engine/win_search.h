// Whether a member can still finish with nobody above, and one completion in
// which that happens: a depth-first search over the winners of the open
// games, highest round first, cut off wherever some rival is sure to end
// above the member.
#pragma once

#include <array>
#include <optional>

#include "standings/engine/field.h"

namespace dribloto::standings {

using Winners = std::array<int, bracket::kSlots + 1>;  // team number by slot

// A completion (with the games on file) that leaves nobody above member lane
// `member`, or nothing when there is none.
std::optional<Winners> FindWin(const Field& field, int member);

}  // namespace dribloto::standings
