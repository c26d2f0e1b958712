// The file value reader over arbitrary bytes, as a damaged or hand-edited data
// file would give it: every read returns a value or throws Failure, always
// moves on, and the values read are written back and read again unchanged.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/data_files.h"
#include "console/failure.h"
#include "fuzz_check.h"

namespace {

bool Expected(const dribloto::Failure& failure) {
  std::string message = failure.what();
  return (message == "Input past end of file" || message == "Overflow") && failure.detail() == "f";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte chooses which reads are texts and which integers.
  const uint8_t pattern = data[0];
  std::string contents(reinterpret_cast<const char*>(data) + 1, size - 1);

  dribloto::ValueReader mixed(contents, "f");
  size_t reads = 0;
  try {
    for (; !mixed.AtEnd(); ++reads) {
      FUZZ_CHECK(reads < contents.size());  // every value takes a character
      if (pattern & (1u << (reads % 8))) {
        mixed.ReadInteger();
      } else {
        FUZZ_CHECK(contents.find(mixed.ReadText()) != std::string::npos);
      }
    }
  } catch (const dribloto::Failure& failure) {
    FUZZ_CHECK(Expected(failure));
  }

  std::vector<std::string> texts;
  dribloto::ValueReader reader(contents, "f");
  bool ran_out = false;
  try {
    while (!reader.AtEnd()) texts.push_back(reader.ReadText());
  } catch (const dribloto::Failure& failure) {
    FUZZ_CHECK(Expected(failure));
    FUZZ_CHECK(std::string(failure.what()) == "Input past end of file");
    ran_out = true;
  }
  try {
    int count = dribloto::ValueReader(contents, "f").CountValues();
    FUZZ_CHECK(!ran_out && count == static_cast<int>(texts.size()));
  } catch (const dribloto::Failure& failure) {
    FUZZ_CHECK(ran_out && Expected(failure));
  }

  // Rewritten in the line encoding, the values read back as they are.
  dribloto::ValueWriter writer;
  for (const std::string& text : texts) {
    FUZZ_CHECK(text.find_first_of("\r\n") == std::string::npos);
    if (text.find('"') != std::string::npos) return 0;  // the encoding cannot hold it
    writer.Text(text);
  }
  dribloto::ValueReader again(writer.contents(), "f");
  for (const std::string& text : texts) FUZZ_CHECK(again.ReadText() == text);
  FUZZ_CHECK(again.AtEnd());
  return 0;
}
