/*
 * Sends output to the terminal through the line model and reads answers back, keeping row_,
 * current_line_ and the model's column in step with the screen. Writes build a Sink, which updates
 * the bookkeeping and passes bytes, wraps and line ends on. The questions loop over ReadAnswer,
 * which prints the prompt and reads a line, until a parser accepts it. Code that moves the cursor
 * without the Sink must reset the model and the current line itself, as Clear does.
 */
#include "console/console.h"

#include "console/answers.h"

namespace dribloto {

// Keeps the console's row and current-line bookkeeping in step with what the
// line model sends to the terminal.
class Console::Sink : public LineSink {
 public:
  explicit Sink(Console& console) : console_(console) {}
  void Put(std::string_view bytes) override {
    console_.current_line_.append(bytes);
    console_.terminal_.Put(bytes);
  }
  void Wrap() override {
    NextRow();
    console_.terminal_.Wrap();
  }
  void EndLine() override {
    NextRow();
    console_.terminal_.EndLine();
  }

 private:
  void NextRow() {
    console_.current_line_.clear();
    // On the last row a line end scrolls the screen, so the row stays at kScreenRows.
    if (console_.row_ < kScreenRows) ++console_.row_;
  }
  Console& console_;
};

Console::Console(Terminal& terminal) : terminal_(terminal), model_(terminal.utf8()) {}

void Console::Write(std::string_view text, Sep sep) {
  Sink sink(*this);
  model_.Item(sink, DisplayText(text, model_.utf8()), sep);
}

void Console::Write(int32_t value, Sep sep) {
  Write(NumberForm(value), sep);
}

void Console::EmptyLine() {
  Write(std::string_view(), Sep::kLineEnd);
}

void Console::Clear() {
  terminal_.Clear();
  model_.Home();
  row_ = 1;
  current_line_.clear();
}

void Console::PlaceCursor(int row) {
  if (terminal_.GotoRow(row)) {
    model_.Home();
    current_line_.clear();
    row_ = row;
    return;
  }
  Sink sink(*this);
  // Without cursor movement, line ends lead down to the row: from 3 to 5 takes two. A row above
  // cannot be reached, so output goes on at the start of a line and row_ just takes the requested
  // number. The row may be at most kScreenRows, where the count stops.
  if (row_ < row) {
    while (row_ < row) model_.EndLine(sink);
  } else if (model_.column() != 1) {
    model_.EndLine(sink);
  }
  row_ = row;
}

std::string Console::ReadAnswer(std::string_view prompt) {
  Write(std::string(prompt) + "? ", Sep::kAdjacent);
  // The prompt has no line end, so it is flushed before the wait for input.
  terminal_.Flush();
  std::optional<std::string> line = terminal_.ReadLine(current_line_);
  if (!line) throw Failure("Input past end of file");
  Sink sink(*this);
  if (terminal_.EchoesInput()) {
    // The terminal has shown the line and moved to the next one; only the
    // bookkeeping follows it.
    int columns =
        model_.column() - 1 + ColumnCount(DisplayText(*line, model_.utf8()), model_.utf8());
    // A line that exactly fills the width adds no wrap and one column more adds one, hence the -
    // 1.
    for (int wrapped = (columns - 1) / kLineWidth; wrapped > 0; --wrapped) {
      if (row_ < kScreenRows) ++row_;
    }
    if (row_ < kScreenRows) ++row_;
    model_.Home();
    current_line_.clear();
  } else {
    model_.Flow(sink, DisplayText(*line, model_.utf8()));
    model_.EndLine(sink);
  }
  return *line;
}

std::string Console::AskText(std::string_view prompt) {
  for (;;) {
    if (std::optional<std::string> text = ParseTextAnswer(ReadAnswer(prompt))) return *text;
    Write("Redo from start");
  }
}

int16_t Console::AskInteger(std::string_view prompt) {
  for (;;) {
    IntegerAnswer answer = ParseIntegerAnswer(ReadAnswer(prompt));
    if (answer.status == NumberStatus::kOk) return answer.value;
    // An overflow gets both messages, other refused input just the second.
    if (answer.status == NumberStatus::kOverflow) Write("Overflow");
    Write("Redo from start");
  }
}

bool Console::AskYesNo(std::string_view prompt) {
  for (;;) {
    // AskText has already dealt with refused lines, so other text such as "maybe" brings the
    // prompt back without a message.
    if (std::optional<bool> yes = YesNoAnswer(AskText(prompt))) return *yes;
  }
}

void Console::WaitForKey() {
  terminal_.Flush();
  if (!terminal_.WaitKey()) throw Failure("Input past end of file");
}

void Console::FatalReport(const Failure& failure, std::string_view where) {
  try {
    Sink sink(*this);
    if (model_.column() != 1) model_.EndLine(sink);
    std::string line = failure.what();
    if (!where.empty()) line += " in " + std::string(where);
    Write(line);
    Write("Hit any key to return to system");
    terminal_.Flush();
    // A key typed before the message appeared would otherwise end the wait at once.
    terminal_.DiscardTypeahead();
    // The result is ignored: unlike in WaitForKey, end of input is no failure here, as the run is
    // ending anyway.
    terminal_.WaitKey();
  } catch (const Failure&) {
    // The console itself failed (a second Ctrl-C, a closed terminal): there
    // is nobody left to tell.
  }
}

std::optional<bool> YesNoAnswer(std::string_view answer) {
  if (answer == "y" || answer == "Y") return true;
  if (answer == "n" || answer == "N") return false;
  return std::nullopt;
}

}  // namespace dribloto
