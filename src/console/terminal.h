// The console's backend: where screen bytes go and where typed lines come
// from. Three of them: a real terminal (line editing, escape sequences), a
// plain stream for scripts and pipes, and an in-memory screen for tests.
// The console decides what to write; a terminal only knows how.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/line_model.h"

namespace dribloto {

class Terminal : public LineSink {
 public:
  // Output is buffered until Flush; the console flushes before every read.
  virtual void Flush() = 0;

  // Whether DisplayText should produce UTF-8 for this terminal.
  virtual bool utf8() const = 0;

  // Blanks the screen; the cursor goes to row 1, column 1.
  virtual void Clear() = 0;

  // Puts the cursor at column 1 of `row`. Returns false when the backend cannot
  // address the cursor; the console then moves down by line ends itself.
  virtual bool GotoRow(int row) = 0;

  // Reads one typed line of at most 255 characters, without its line end.
  // `current_line` is what the screen shows left of the cursor (the prompt),
  // for a line editor's redisplay. Returns nullopt at end of input; throws
  // Break when the operator types Ctrl-C.
  virtual std::optional<std::string> ReadLine(std::string_view current_line) = 0;

  // True when typed characters already appear on the screen (a terminal echoes
  // them); false when the console must echo the line it got back.
  virtual bool EchoesInput() const = 0;

  // Waits for one key (a whole escape sequence counts as one) and discards it.
  // Returns false at end of input.
  virtual bool WaitKey() = 0;

  // Drops anything typed ahead.
  virtual void DiscardTypeahead() = 0;
};

inline constexpr size_t kMaxLine = 255;

}  // namespace dribloto
