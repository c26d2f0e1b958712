/*
 * Runs one entry part: asks its games in slot order, writes each answer into the winners list,
 * then shows them and repeats the whole part on a no.
 */
#include "bracket/entry_part.h"

namespace dribloto {
namespace {

void AskGames(Console& console, const TeamList& teams, PickList& winners, bracket::EntryPart part,
              const GameTextsFor& texts) {
  for (int slot = part.first; slot <= part.last; ++slot) {
    const bracket::Contenders c = bracket::ContendersOf(slot);
    // Later rounds read winners set by an earlier part, so parts must be entered in order: slot 61
    // needs slots 57 and 58.
    const std::string& first = c.from_teams ? teams[c.first] : winners[c.first];
    const std::string& second = c.from_teams ? teams[c.second] : winners[c.second];
    winners[slot] = AskGame(console, texts(slot), first, second);
  }
}

}  // namespace

void EnterPart(Console& console, const TeamList& teams, PickList& winners, bracket::EntryPart part,
               const GameTextsFor& texts, const std::string& heading, ListScreen list_screen) {
  // Asking again overwrites the same slots, so nothing of a rejected list remains.
  do {
    console.Clear();
    AskGames(console, teams, winners, part, texts);
    if (list_screen == ListScreen::kClearedAgain) console.Clear();
    console.Write(heading);
    for (int slot = part.first; slot <= part.last; ++slot) console.Write(winners[slot]);
  } while (!console.AskYesNo("Is this correct (y or n)"));
}

}  // namespace dribloto
