// Looking things up in a program's output.
#pragma once

#include <cstddef>
#include <string_view>

namespace dribloto::test_support {

// How many times `part` occurs in `text`, overlapping ones too.
inline size_t Count(std::string_view text, std::string_view part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

}  // namespace dribloto::test_support
