/*
 * Shows one game and returns the name of the chosen contender, not its number. The screen is
 * cleared after the answer, so what the caller writes next starts at the top.
 */
#include "pool/game_question.h"

namespace dribloto {

std::string AskGame(Console& console, const GameTexts& texts, const std::string& first,
                    const std::string& second) {
  console.Write(texts.heading);
  console.Write(texts.second_line);
  console.PlaceCursor(4);
  console.Write(texts.question);
  console.Write("1", Sep::kNextZone);
  console.Write(first);
  console.Write("versus");
  console.Write("2", Sep::kNextZone);
  console.Write(second);
  console.EmptyLine();
  int16_t choice = console.OneOrTwo(console.AskInteger("1 or 2"));
  console.Clear();
  return choice == 1 ? first : second;
}

}  // namespace dribloto
