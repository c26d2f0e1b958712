#include "console/answers.h"

#include <algorithm>
#include <cctype>

namespace dribloto {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsExponentLetter(char c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

// The parts of a scanned number: all mantissa digits with the decimal point
// removed, and the power of ten they are scaled by.
struct Decimal {
  bool negative = false;
  std::string digits;
  long scale = 0;  // value = digits * 10^scale
};

// Rounds a decimal to an integer, half to even, exactly (no floating point, so
// 2.5 never becomes 2.4999...). Returns false when it cannot be an int16.
bool RoundToInt16(const Decimal& d, int16_t* out) {
  std::string digits = d.digits;
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
  long scale = d.scale;
  std::string whole;
  std::string fraction;
  if (scale >= 0) {
    if (!digits.empty() && static_cast<long>(digits.size()) + scale > 6) return false;
    whole = digits + std::string(digits.empty() ? 0 : scale, '0');
  } else {
    long cut = static_cast<long>(digits.size()) + scale;
    if (cut > 6) return false;
    if (cut > 0) {
      whole = digits.substr(0, cut);
      fraction = digits.substr(cut);
    } else {
      // Every digit is behind the point; a half needs the first one right after it.
      fraction = (cut == 0) ? digits : std::string("0");
    }
  }
  long value = 0;
  for (char c : whole) value = value * 10 + (c - '0');
  if (!fraction.empty()) {
    bool above_half = fraction[0] > '5' || (fraction[0] == '5' && fraction.find_first_not_of(
                                                                      '0', 1) != std::string::npos);
    bool exactly_half = fraction[0] == '5' && !above_half;
    if (above_half || (exactly_half && value % 2 == 1)) ++value;
  }
  if (d.negative) value = -value;
  if (value < -32768 || value > 32767) return false;
  *out = static_cast<int16_t>(value);
  return true;
}

}  // namespace

std::optional<std::string> ParseTextAnswer(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  if (i < line.size() && line[i] == '"') {
    size_t close = line.find('"', i + 1);
    if (close == std::string_view::npos) return std::string(line.substr(i + 1));
    for (size_t j = close + 1; j < line.size(); ++j) {
      if (line[j] != ' ') return std::nullopt;
    }
    return std::string(line.substr(i + 1, close - i - 1));
  }
  std::string_view rest = line.substr(i);
  if (rest.find(',') != std::string_view::npos) return std::nullopt;
  // Only blanks go from the end: a trailing tab is part of the answer.
  size_t end = rest.size();
  while (end > 0 && rest[end - 1] == ' ') --end;
  return std::string(rest.substr(0, end));
}

NumberScan ScanNumber(std::string_view text) {
  NumberScan scan;
  Decimal d;
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) d.negative = text[i++] == '-';
  size_t mantissa_digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++mantissa_digits) d.digits += text[i];
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i, ++mantissa_digits) {
      d.digits += text[i];
      --d.scale;
    }
  }
  if (mantissa_digits == 0) return scan;
  if (i < text.size() && IsExponentLetter(text[i])) {
    size_t j = i + 1;
    bool negative = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) negative = text[j++] == '-';
    // Without digits the letter (and sign) is no exponent: the number ends before it.
    if (j < text.size() && IsDigit(text[j])) {
      long exponent = 0;
      for (; j < text.size() && IsDigit(text[j]); ++j) {
        exponent = std::min(exponent * 10 + (text[j] - '0'), 1000000L);
      }
      d.scale += negative ? -exponent : exponent;
      i = j;
    }
  }
  scan.length = i;
  scan.status = RoundToInt16(d, &scan.value) ? NumberStatus::kOk : NumberStatus::kOverflow;
  return scan;
}

IntegerAnswer ParseIntegerAnswer(std::string_view line) {
  std::string packed;
  packed.reserve(line.size());
  for (char c : line) {
    if (!IsBlank(c)) packed += c;
  }
  if (packed.empty()) return {};
  NumberScan scan = ScanNumber(packed);
  if (scan.status == NumberStatus::kNotANumber || scan.length != packed.size()) {
    return {NumberStatus::kNotANumber, 0};
  }
  return {scan.status, scan.value};
}

}  // namespace dribloto
