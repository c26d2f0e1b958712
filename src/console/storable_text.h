// Names that end up in a data file, where a text stands between double quotes
// with no escape and a line end ends every value: a typed name holding a
// double quote, a carriage return or a line feed could not be read back.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"

namespace dribloto {

// Console::AskText, except that an answer holding any of those is refused
// with "Redo from start" and the prompt is asked again on the next line.
std::string AskStorableText(Console& console, std::string_view prompt);

}  // namespace dribloto
