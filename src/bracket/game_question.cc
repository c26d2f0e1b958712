#include "bracket/game_question.h"

namespace dribloto {
namespace {

// Any other number is asked again over row 9, so the game stays in view.
int16_t OneOrTwo(Console& console, int16_t answer) {
  while (answer != 1 && answer != 2) {
    console.PlaceCursor(9);
    answer = console.AskInteger("You must input either a 1 or a 2");
  }
  return answer;
}

}  // namespace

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
  int16_t choice = OneOrTwo(console, console.AskInteger("1 or 2"));
  console.Clear();
  return choice == 1 ? first : second;
}

}  // namespace dribloto
