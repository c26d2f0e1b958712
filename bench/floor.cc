// The least a program linked like dribloto costs the machine: it starts,
// loads the same libraries (the C++ library and readline), and ends. The
// season's figures are read against this floor.
#include <readline/readline.h>

#include <memory>
#include <string>

int main(int argc, char**) {
  // Referenced so that the linker keeps both libraries.
  rl_readline_name = "floor";
  auto text = std::make_unique<std::string>(static_cast<size_t>(argc) * 40, 'x');
  return text->empty() ? 1 : 0;
}
