/*
 * Loops over AskText until an answer holds no forbidden byte; an empty answer passes at once.
 */
#include "console/storable_text.h"

namespace dribloto {

std::string AskStorableText(Console& console, std::string_view prompt) {
  for (;;) {
    std::string text = console.AskText(prompt);
    if (text.find_first_of("\"\r\n") == std::string::npos) return text;
    console.Write("Redo from start");
  }
}

}  // namespace dribloto
