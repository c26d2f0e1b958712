// The integer answer rule and the number scanner against a slow reference
// that expands every number into its full decimal digits, and the file value
// reader against the same reference.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "console/answers.h"
#include "console/data_files.h"
#include "console/failure.h"
#include "fuzz_check.h"

namespace {

using dribloto::NumberStatus;

struct Reference {
  NumberStatus status = NumberStatus::kNotANumber;
  int value = 0;
  size_t length = 0;
};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The exact value of digits * 10^(point - digits.size()), rounded half to even.
Reference Round(bool negative, std::string digits, long long point) {
  Reference ref;
  ref.status = NumberStatus::kOk;
  while (!digits.empty() && digits[0] == '0') {
    digits.erase(0, 1);
    --point;
  }
  if (digits.empty() || point < 0) return ref;  // 0, or below 0.1
  if (point > 5) {                              // 100000 or more
    ref.status = NumberStatus::kOverflow;
    return ref;
  }
  std::string whole = digits.substr(0, std::min<size_t>(point, digits.size()));
  whole.append(point - whole.size(), '0');
  std::string fraction = digits.size() > static_cast<size_t>(point) ? digits.substr(point) : "";
  long value = whole.empty() ? 0 : std::stol(whole);
  if (!fraction.empty()) {
    bool rest = fraction.find_first_not_of('0', 1) != std::string::npos;
    if (fraction[0] > '5' || (fraction[0] == '5' && (rest || value % 2 == 1))) ++value;
  }
  if (negative) value = -value;
  if (value < -32768 || value > 32767) {
    ref.status = NumberStatus::kOverflow;
  } else {
    ref.value = static_cast<int>(value);
  }
  return ref;
}

// The longest number at the start of `text`.
Reference Scan(std::string_view text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::string whole, fraction;
  while (i < text.size() && IsDigit(text[i])) whole += text[i++];
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) fraction += text[i++];
  }
  if (whole.empty() && fraction.empty()) return {};
  long long exponent = 0;
  if (i < text.size() && std::strchr("EeDd", text[i]) != nullptr && text[i] != '\0') {
    size_t j = i + 1;
    bool minus = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) minus = text[j++] == '-';
    if (j < text.size() && IsDigit(text[j])) {
      for (; j < text.size() && IsDigit(text[j]); ++j) {
        exponent = std::min(exponent * 10 + (text[j] - '0'), 1000000000LL);
      }
      if (minus) exponent = -exponent;
      i = j;
    }
  }
  Reference ref =
      Round(negative, whole + fraction, static_cast<long long>(whole.size()) + exponent);
  ref.length = i;
  return ref;
}

Reference Answer(std::string_view line) {
  std::string packed;
  for (char c : line) {
    if (c != ' ' && c != '\t') packed += c;
  }
  if (packed.empty()) return {NumberStatus::kOk, 0, 0};
  Reference ref = Scan(packed);
  if (ref.length != packed.size()) return {};
  return ref;
}

void CheckLine(std::string_view line) {
  Reference want = Answer(line);
  dribloto::IntegerAnswer got = dribloto::ParseIntegerAnswer(line);
  FUZZ_CHECK(got.status == want.status);
  if (want.status == NumberStatus::kOk) FUZZ_CHECK(got.value == want.value);

  dribloto::NumberScan scan = dribloto::ScanNumber(line);
  Reference scanned = Scan(line);
  FUZZ_CHECK(scan.status == scanned.status);
  if (scan.status != NumberStatus::kNotANumber) FUZZ_CHECK(scan.length == scanned.length);
  if (scan.status == NumberStatus::kOk) FUZZ_CHECK(scan.value == scanned.value);

  // The same text as one value of a data file: the value ends at a blank, a
  // comma or a line end, and a value that is no number reads as 0.
  std::string value(line.substr(0, line.find_first_of(" ,\r\n")));
  if (value.empty()) return;
  std::string packed = value;
  std::erase(packed, '\t');
  Reference in_file = Scan(packed);
  dribloto::ValueReader reader(value + "\r\n", "fuzz");
  try {
    int16_t read = reader.ReadInteger();
    FUZZ_CHECK(in_file.status != NumberStatus::kOverflow);
    FUZZ_CHECK(read == (in_file.status == NumberStatus::kOk ? in_file.value : 0));
    FUZZ_CHECK(reader.AtEnd());
  } catch (const dribloto::Failure& failure) {
    FUZZ_CHECK(in_file.status == NumberStatus::kOverflow);
    FUZZ_CHECK(std::string(failure.what()) == "Overflow");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  ForEachLine(input, CheckLine);
  return 0;
}
