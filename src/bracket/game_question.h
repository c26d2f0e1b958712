// One game alone on the screen, its two contenders labelled 1 and 2. Pick
// entry and outcome entry both ask every game through it.
#pragma once

#include <string>

#include "console/console.h"

namespace dribloto {

struct GameTexts {
  std::string heading;      // row 1: the slot's game heading
  std::string second_line;  // row 2: "Contestant: ..." or "ACTUAL OUTCOME"
  std::string question;     // row 4
};

// Shows the game, asks "1 or 2" on row 9 until the answer is 1 or 2, clears
// the screen and returns the chosen contender's name.
std::string AskGame(Console& console, const GameTexts& texts, const std::string& first,
                    const std::string& second);

}  // namespace dribloto
