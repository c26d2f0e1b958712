// Where dribloto-standings finds the what-if's WebAssembly module: beside
// the program in the build tree, or in share/dribloto/ of the prefix it is
// installed under.
#pragma once

#include <string>

namespace dribloto::standings {

inline constexpr const char* kModuleName = "dribloto-what-if.wasm";

// The module's bytes, from the first of `program_folder`/dribloto-what-if.wasm
// and `program_folder`/../share/dribloto/dribloto-what-if.wasm that is a
// regular file (a link to one is fine) of at most 8 MiB that starts as a
// WebAssembly module does; "" when neither is.
std::string FindWhatIfModule(const std::string& program_folder);

// The folder of the running program, from /proc/self/exe; "" when unknown.
std::string ProgramFolder();

}  // namespace dribloto::standings
