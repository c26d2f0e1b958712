// A game still to play given a winner for the analysis (a "what if"): the
// analysis then counts it as played, on top of the results on file.
#pragma once

namespace dribloto::standings {

struct WhatIf {
  int slot = 0;  // 1..63
  int team = 0;  // team number, a contender of the slot's game
  friend bool operator==(const WhatIf&, const WhatIf&) = default;
};

}  // namespace dribloto::standings
