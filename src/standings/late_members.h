// Members whose picks were taken after results were in: the organiser's
// tool marks them so in the change log, and the standings say so beside
// their names.
#pragma once

#include <vector>

#include "console/change_log.h"

namespace dribloto::standings {

// The numbers of the members that the log's `import` lines mark late
// (`member 4 "Kim" (late: 32 of 63 games in) from kim.picks`), in order,
// each once.
std::vector<int> LateMembers(const std::vector<Correction>& imports);

}  // namespace dribloto::standings
