// dribloto with its console flushed after every piece of output, the way a
// console without a screen buffer would send it: the comparison for the one
// write per screen that the real console makes. Built for the benchmarks only
// (bench/flush-per-item/dribloto); the program itself is the same code.
//
// The console hands its backend each item as pieces (the text, then its line
// end or the blanks to the next zone), so this wrapper writes once or twice
// per item.
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "console/plain_terminal.h"
#include "console/signals.h"
#include "console/tty_terminal.h"
#include "run/run.h"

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

// As the program decides it: a terminal when both ends are one, else plain.
std::unique_ptr<Terminal> OpenBackend(bool utf8) {
  const char* term = std::getenv("TERM");
  std::unique_ptr<Terminal> backend;
  if (isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1 && term != nullptr && *term != '\0' &&
      std::strcmp(term, "dumb") != 0) {
    backend = dribloto::OpenTtyTerminal(STDIN_FILENO, STDOUT_FILENO, utf8);
  }
  if (!backend)
    backend = std::make_unique<dribloto::PlainTerminal>(STDIN_FILENO, STDOUT_FILENO, utf8);
  return backend;
}

}  // namespace

int main() {
  using namespace dribloto;
  std::setlocale(LC_CTYPE, "");
  const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  InstallSignalHandlers();

  auto terminal = std::make_unique<FlushPerItem>(OpenBackend(utf8));
  RealFileSystem disk;
  DataFiles files(disk);
  Printer printer(PrinterTargetFromEnvironment(), utf8);
  Console console(*terminal);
  Io io{console, printer, files};
  int status = Run(io);
  terminal.reset();  // puts the terminal back the way it was
  return status;
}
