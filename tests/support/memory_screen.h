// An in-memory 80x25 screen with scripted input, for tests. It keeps the
// grid a person would see and a plain transcript of everything written.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "console/terminal.h"

namespace dribloto {

class MemoryScreen : public Terminal {
 public:
  // A scripted line equal to kCtrlC is Ctrl-C typed at that question.
  static constexpr const char* kCtrlC = "\x03";

  explicit MemoryScreen(std::vector<std::string> input = {}, bool utf8 = true);

  void Put(std::string_view bytes) override;
  void Wrap() override {
    NewLine();
    transcript_ += '\n';
  }
  void EndLine() override {
    NewLine();
    transcript_ += '\n';
  }
  void Flush() override { ++flushes_; }
  bool utf8() const override { return utf8_; }
  void Clear() override;
  bool GotoRow(int row) override;
  std::optional<std::string> ReadLine(std::string_view current_line) override;
  bool EchoesInput() const override { return false; }
  bool WaitKey() override;
  void DiscardTypeahead() override {}

  void AddInput(std::string line) { input_.push_back(std::move(line)); }
  size_t pending_input() const { return input_.size(); }

  // Row 1..25 as shown, trailing blanks removed.
  std::string Row(int row) const;
  // All rows, one per line, trailing blank rows dropped.
  std::string Screen() const;
  // Everything written: "\n" per line end, "\f" per clear.
  const std::string& transcript() const { return transcript_; }
  int cursor_row() const { return row_; }
  int cursor_column() const { return column_; }
  int flushes() const { return flushes_; }
  int reads() const { return reads_; }
  // What the last ReadLine saw left of the cursor.
  const std::string& last_prompt() const { return last_prompt_; }

 private:
  void NewLine();

  std::deque<std::string> input_;
  bool utf8_;
  std::vector<std::vector<std::string>> cells_;
  int row_ = 1;
  int column_ = 1;
  std::string transcript_;
  std::string last_prompt_;
  int flushes_ = 0;
  int reads_ = 0;
};

}  // namespace dribloto
