// A failed check in a fuzz target: say what broke and abort, so libFuzzer
// keeps the input and the replay test fails.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

#define FUZZ_CHECK(condition)                                                            \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (0)

// Hands `check` every line of a fuzzer's input, as the console would get them
// typed: '\n' ends a line, and what follows the last one is a line too.
template <typename Check>
void ForEachLine(std::string_view input, Check check) {
  for (size_t begin = 0; begin <= input.size();) {
    size_t end = input.find('\n', begin);
    if (end == std::string_view::npos) end = input.size();
    check(input.substr(begin, end - begin));
    begin = end + 1;
  }
}
