/*
 * Asks the games of one entry part, lists the winners and repeats the whole part until the list is
 * confirmed. Each pass overwrites the winners of the pass before.
 */
#include "pool/entry_part.h"

namespace dribloto {
namespace {

void AskGames(Console& console, const TextTable& teams, TextTable& winners, bracket::EntryPart part,
              const GameTextsFor& texts) {
  // Later rounds take their contenders from `winners`: slot 33 is played between the winners of
  // slots 1 and 2. Those slots must be filled before this part is entered.
  for (int slot = part.first; slot <= part.last; ++slot) {
    bracket::Contenders contenders = bracket::ContendersOf(slot);
    const TextTable& source = contenders.from_teams ? teams : winners;
    winners[slot] =
        AskGame(console, texts(slot), source[contenders.first], source[contenders.second]);
  }
}

}  // namespace

void EnterPart(Console& console, const TextTable& teams, TextTable& winners,
               bracket::EntryPart part, const GameTextsFor& texts, const std::string& heading,
               ListScreen list_screen) {
  do {
    console.Clear();
    AskGames(console, teams, winners, part, texts);
    if (list_screen == ListScreen::kClearedAgain) console.Clear();
    console.Write(heading);
    for (int slot = part.first; slot <= part.last; ++slot) console.Write(winners[slot]);
  } while (!console.AskYesNo("Is this correct (y or n)"));
}

}  // namespace dribloto
