// The printer channel: printed lines go through the same line model as the
// console, end with CR LF, and each goes to the device as soon as it ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "console/line_model.h"

namespace dribloto {

// Where printed bytes end up: a device or file, or a command's standard input.
class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // Sends one whole line. Throws Failure ("Out of paper", "Device timeout",
  // "Device fault", "Device I/O error").
  virtual void Send(std::string_view line) = 0;
  // Throws Failure("Device fault") when a printer command ends unsuccessfully.
  virtual void Close() = 0;
};

// `target` as DRIBLOTO_PRINTER gives it: "|command" (run by /bin/sh) or a path
// opened for appending. Throws Failure("Device fault") when it cannot be opened.
// A command's own output and errors are kept off the screen; when it fails,
// the Failure's detail quotes the first line it wrote ("printer: lp: ...").
std::unique_ptr<PrinterPort> OpenPrinterPort(const std::string& target);

// The printer's message for a failed write's errno.
std::string PrinterErrorMessage(int err);

class Printer {
 public:
  // Opens `target` at the first printed item.
  explicit Printer(std::string target, bool utf8 = false);
  // For tests: prints to `port`, already open.
  explicit Printer(std::unique_ptr<PrinterPort> port, bool utf8 = false);
  ~Printer();

  // Writes `text` in its printed form (PrintText), as the console does.
  void Write(std::string_view text, Sep sep = Sep::kLineEnd);
  void Write(int32_t value, Sep sep = Sep::kLineEnd);
  void EmptyLine();
  // Whether a UTF-8 character takes one column, as on the console.
  bool utf8() const { return model_.utf8(); }
  // Closes the port; a pending partial line is sent first. Throws as Send and
  // PrinterPort::Close do. Safe to call more than once.
  void Close();

 private:
  class Sink;

  std::string target_;
  std::unique_ptr<PrinterPort> port_;
  LineModel model_;
  std::string line_;
  bool closed_ = false;
};

// DRIBLOTO_PRINTER, or "dribloto.prn" in the current folder when it is unset.
std::string PrinterTargetFromEnvironment();

}  // namespace dribloto
