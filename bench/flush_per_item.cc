// dribloto with its console flushed after every piece of output, the way a
// console without a screen buffer would send it: the comparison for the one
// write per screen that the real console makes. Built for the benchmarks only
// (bench/flush-per-item/dribloto); the program itself is the same code.
//
// The console hands its backend each item as pieces (the text, then its line
// end or the blanks to the next zone), so this wrapper writes once or twice
// per item.

#include <memory>

#include "run/program.h"

namespace {

using dribloto::Terminal;

// The real backend, flushed after each piece of text and each line end.
class FlushPerItem : public Terminal {
 public:
  explicit FlushPerItem(std::unique_ptr<Terminal> backend) : backend_(std::move(backend)) {}

  void Put(std::string_view bytes) override {
    backend_->Put(bytes);
    backend_->Flush();
  }
  void Wrap() override { backend_->Wrap(); }
  void EndLine() override {
    backend_->EndLine();
    backend_->Flush();
  }
  void Flush() override { backend_->Flush(); }
  bool utf8() const override { return backend_->utf8(); }
  // A clear or a cursor placement goes out with the text that follows it.
  void Clear() override { backend_->Clear(); }
  bool GotoRow(int row) override { return backend_->GotoRow(row); }
  std::optional<std::string> ReadLine(std::string_view current_line) override {
    return backend_->ReadLine(current_line);
  }
  bool EchoesInput() const override { return backend_->EchoesInput(); }
  bool WaitKey() override { return backend_->WaitKey(); }
  void DiscardTypeahead() override { backend_->DiscardTypeahead(); }

 private:
  std::unique_ptr<Terminal> backend_;
};

}  // namespace

int main() {
  const bool utf8 = dribloto::StartProgram();
  return dribloto::RunProgram(std::make_unique<FlushPerItem>(dribloto::OpenConsoleTerminal(utf8)),
                              utf8);
}
