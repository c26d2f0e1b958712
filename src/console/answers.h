// How a typed line becomes an answer, and how a number is read out of text.
// Pure functions: the console and the data-file reader both build on them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dribloto {

// The text answer rule. nullopt when the line is refused ("Redo from start").
std::optional<std::string> ParseTextAnswer(std::string_view line);

enum class NumberStatus { kOk, kNotANumber, kOverflow };

struct IntegerAnswer {
  NumberStatus status = NumberStatus::kOk;
  int16_t value = 0;
};

// The integer answer rule: blanks anywhere are ignored, an empty line is 0, a
// fraction rounds half to even, and nothing may follow the number.
IntegerAnswer ParseIntegerAnswer(std::string_view line);

struct NumberScan {
  NumberStatus status = NumberStatus::kNotANumber;
  int16_t value = 0;
  size_t length = 0;  // characters that form the number
};

// Reads the longest number at the start of `text` (no blanks skipped):
// sign, digits, decimal point and digits, exponent letter E/e/D/d with sign and
// digits (a letter without digits is left after the number). Rounds half to
// even; kOverflow outside -32768..32767.
NumberScan ScanNumber(std::string_view text);

}  // namespace dribloto
