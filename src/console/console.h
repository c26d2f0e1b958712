// The operator's console: output items through the line model, screen control,
// and the questions of the dialogue with their answer rules.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/failure.h"
#include "console/line_model.h"
#include "console/terminal.h"

namespace dribloto {

inline constexpr int kScreenRows = 25;

class Console {
 public:
  explicit Console(Terminal& terminal);

  void Write(std::string_view text, Sep sep = Sep::kLineEnd);
  void Write(int32_t value, Sep sep = Sep::kLineEnd);
  void EmptyLine();
  void Clear();
  // Column 1 of `row`; nothing is erased.
  void PlaceCursor(int row);

  // Questions. Each writes the prompt and "? ", reads a line and applies its
  // answer rule, repeating after "Redo from start" until the line is accepted.
  std::string AskText(std::string_view prompt);
  int16_t AskInteger(std::string_view prompt);
  // Yes/no that asks the same prompt again on the next line for any other answer.
  bool AskYesNo(std::string_view prompt);

  // The opening wait. End of input here is a failure.
  void WaitForKey();

  // Ends a run that failed: the message (with where it happened) on a new
  // line, "Hit any key to return to system", typed-ahead keys dropped and one
  // key awaited. Never throws.
  void FatalReport(const Failure& failure, std::string_view where);

  void Flush() { terminal_.Flush(); }
  int row() const { return row_; }
  int column() const { return model_.column(); }

 private:
  class Sink;
  std::string ReadAnswer(std::string_view prompt);

  Terminal& terminal_;
  LineModel model_;
  int row_ = 1;
  std::string current_line_;  // shown bytes left of the cursor, for line editing
};

// "y"/"Y" yes, "n"/"N" no, anything else nullopt.
std::optional<bool> YesNoAnswer(std::string_view answer);

}  // namespace dribloto
