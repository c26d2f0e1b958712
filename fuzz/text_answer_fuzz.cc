// The text answer rule over arbitrary typed lines: what it accepts is a piece
// of the line, and whatever it accepts that the file encoding can hold comes
// back unchanged from a data file and when typed again in quotes.
#include <cstdint>
#include <string>
#include <string_view>

#include "console/answers.h"
#include "console/console.h"
#include "console/data_files.h"
#include "console/failure.h"
#include "fuzz_check.h"

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

void CheckLine(std::string_view line) {
  std::optional<std::string> answer = dribloto::ParseTextAnswer(line);
  size_t start = line.find_first_not_of(" \t");
  bool quoted = start != std::string_view::npos && line[start] == '"';
  if (!answer) {
    // Only a comma in an unquoted answer, or something after the closing quote.
    if (quoted) {
      size_t close = line.find('"', start + 1);
      FUZZ_CHECK(close != std::string_view::npos);
      FUZZ_CHECK(line.substr(close + 1).find_first_not_of(' ') != std::string_view::npos);
    } else {
      FUZZ_CHECK(line.find(',') != std::string_view::npos);
    }
    return;
  }
  FUZZ_CHECK(line.find(*answer) != std::string_view::npos);
  if (quoted) {
    FUZZ_CHECK(answer->find('"') == std::string::npos);
  } else if (!answer->empty()) {
    FUZZ_CHECK(answer->find(',') == std::string::npos);
    FUZZ_CHECK(!IsBlank(answer->front()) && answer->back() != ' ');
    FUZZ_CHECK(dribloto::ParseTextAnswer(*answer) == answer);
  }
  if (answer->find_first_of("\"\r\n") != std::string::npos) return;
  // What a team or member name goes through: stored, read back, typed again.
  dribloto::ValueWriter writer;
  writer.Text(*answer);
  dribloto::ValueReader reader(writer.contents(), "fuzz");
  FUZZ_CHECK(reader.ReadText() == *answer);
  FUZZ_CHECK(reader.AtEnd());
  FUZZ_CHECK(dribloto::ParseTextAnswer("\"" + *answer + "\"") == answer);
  std::optional<bool> yes = dribloto::YesNoAnswer(*answer);
  FUZZ_CHECK(yes.has_value() ==
             (*answer == "y" || *answer == "Y" || *answer == "n" || *answer == "N"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  ForEachLine(input, CheckLine);
  return 0;
}
