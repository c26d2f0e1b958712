// For tests: a printer port that collects the printed bytes in a string.
#pragma once

#include <string>
#include <string_view>

#include "console/printer.h"

namespace dribloto {

class StringPort : public PrinterPort {
 public:
  explicit StringPort(std::string* out) : out_(out) {}
  void Send(std::string_view line) override { out_->append(line); }
  void Close() override {}

 private:
  std::string* out_;
};

}  // namespace dribloto
