// The one line dribloto-standings gives on stderr when the pool cannot be
// read or the page not written.
#pragma once

#include <string>

#include "console/failure.h"

namespace dribloto::standings {

// "pool/dribloto.003: ends early (a value is missing)": the file that the
// failure names, taken in `folder`, and what is wrong with it in words.
std::string DescribeFailure(const Failure& failure, const std::string& folder);

// `name` in `folder` as the user would type it.
std::string PathIn(const std::string& folder, const std::string& name);

}  // namespace dribloto::standings
