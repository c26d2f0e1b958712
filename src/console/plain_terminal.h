// The console for scripts, pipes and dumb terminals: no escape sequences, a
// form feed for each cleared screen, one input line per answer.
#pragma once

#include <string>

#include "console/terminal.h"

namespace dribloto {

class PlainTerminal : public Terminal {
 public:
  PlainTerminal(int in_fd, int out_fd, bool utf8);

  void Put(std::string_view bytes) override { out_.append(bytes); }
  void Wrap() override { out_ += '\n'; }
  void EndLine() override { out_ += '\n'; }
  void Flush() override;
  bool utf8() const override { return utf8_; }
  void Clear() override { out_ += '\f'; }
  bool GotoRow(int) override { return false; }
  std::optional<std::string> ReadLine(std::string_view current_line) override;
  bool EchoesInput() const override { return input_is_tty_; }
  bool WaitKey() override;
  void DiscardTypeahead() override;

 private:
  // Fills the input buffer; false at end of input.
  bool Fill();

  int in_fd_;
  int out_fd_;
  bool utf8_;
  bool input_is_tty_;
  std::string out_;
  std::string in_;
  size_t in_pos_ = 0;
  bool eof_ = false;
};

// Writes all of `data` to `fd`, retrying short writes. Returns 0 or errno.
int WriteAll(int fd, std::string_view data);

}  // namespace dribloto
