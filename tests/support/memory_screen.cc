/*
 * Plays a text terminal for tests: input comes from a scripted queue, and output goes both to a
 * grid of cells, showing what is on the screen now, and to a transcript of all that was sent. Rows
 * and columns count from 1, the grid's indexes from 0.
 */
#include "support/memory_screen.h"

#include "console/console.h"
#include "console/failure.h"

namespace dribloto {

MemoryScreen::MemoryScreen(std::vector<std::string> input, bool utf8)
    : input_(input.begin(), input.end()), utf8_(utf8) {
  Clear();
  // Clear() has just recorded a form feed, which must not open the transcript.
  transcript_.clear();
}

void MemoryScreen::Put(std::string_view bytes) {
  transcript_.append(bytes);
  for (size_t i = 0; i < bytes.size();) {
    // n is the length of one character in bytes. In UTF-8 the continuation bytes join their lead
    // byte, so a two-byte letter fills one cell.
    size_t n = 1;
    if (utf8_) {
      while (i + n < bytes.size() && (static_cast<unsigned char>(bytes[i + n]) & 0xC0) == 0x80) ++n;
    }
    // Text past the right edge does not wrap: it is missing from the grid but kept in the
    // transcript.
    if (column_ <= kLineWidth) cells_[row_ - 1][column_ - 1] = std::string(bytes.substr(i, n));
    ++column_;
    i += n;
  }
}

void MemoryScreen::NewLine() {
  column_ = 1;
  if (row_ < kScreenRows) {
    ++row_;
    return;
  }
  // On the bottom row the screen scrolls, and row_ stays where it is.
  cells_.erase(cells_.begin());
  cells_.emplace_back(kLineWidth, " ");
}

void MemoryScreen::Clear() {
  cells_.assign(kScreenRows, std::vector<std::string>(kLineWidth, " "));
  row_ = 1;
  column_ = 1;
  transcript_ += '\f';
}

bool MemoryScreen::GotoRow(int row) {
  row_ = row;
  column_ = 1;
  transcript_ += "\x1b[" + std::to_string(row) + "H";
  return true;
}

std::optional<std::string> MemoryScreen::ReadLine(std::string_view current_line) {
  ++reads_;
  last_prompt_ = std::string(current_line);
  // Running out of script reads as end of input, and still counts as a read.
  if (input_.empty()) return std::nullopt;
  std::string line = std::move(input_.front());
  input_.pop_front();
  // The entry is already off the queue, so reading after the break goes on with the next one.
  if (line == kCtrlC) throw Break();
  if (line.size() > kMaxLine) line.resize(kMaxLine);
  return line;
}

bool MemoryScreen::WaitKey() {
  if (input_.empty()) return false;
  input_.pop_front();
  return true;
}

std::string MemoryScreen::Row(int row) const {
  std::string text;
  for (const std::string& cell : cells_[row - 1]) text += cell;
  // For a blank row the search gives npos, and npos + 1 wraps to 0, so the result is empty.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string MemoryScreen::Screen() const {
  std::string all;
  for (int row = 1; row <= kScreenRows; ++row) all += Row(row) + "\n";
  // Blank rows at the bottom are dropped; an empty screen gives a single newline.
  return all.substr(0, all.find_last_not_of('\n') + 1) + "\n";
}

}  // namespace dribloto
