// The seven entry parts that pick entry and outcome entry share: the games of
// a part one by one, then the list of its winners with "Is this correct (y or
// n)", the whole part again on "n".
#pragma once

#include <functional>
#include <string>

#include "bracket/bracket.h"
#include "bracket/game_question.h"
#include "bracket/pool_model.h"
#include "console/console.h"

namespace dribloto {

// The texts of slot s's game screen.
using GameTextsFor = std::function<GameTexts(int slot)>;

// Where the confirmation list goes: on the screen the last game left cleared,
// or on one cleared once more (outcome entry clears for the list itself).
enum class ListScreen { kAsLeft, kClearedAgain };

// Asks every game of `part` on a cleared screen, filling `winners` (a pick list
// or the actual winners list, by slot; round 1 contenders come from `teams`),
// then shows `heading` and the part's winners until the operator confirms them.
void EnterPart(Console& console, const TeamList& teams, PickList& winners, bracket::EntryPart part,
               const GameTextsFor& texts, const std::string& heading, ListScreen list_screen);

}  // namespace dribloto
