// The file of the 64 team names that `new` makes a pool from: one name a
// line, or CSV rows "region,team" whose region column also names the regions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bracket/pool_model.h"

namespace dribloto::organiser {

struct TeamFile {
  TeamList teams{};                  // team 1 to 64, in bracket order
  std::vector<std::string> regions;  // the four regions' names (CSV), or none
};

// What keeps `name` out of the master file, or "" when nothing does: a typed
// line (at most 255 characters) holds it, and a data file can hold it (no
// double quote, no control character). An empty name, which the dialogue
// takes, is refused too: no command could name that team.
std::string TeamNameProblem(const std::string& name);

// Reads the file's bytes. A text whose first line is "region,team" is CSV;
// any other holds one name a line, blank lines skipped. Names lose the blanks
// at their ends, as a typed answer does. Throws Failure ("line 17: ...") for
// the first fault: a name refused, a name given twice, not 64 names, a
// region's rows not sixteen together under one name.
TeamFile ParseTeamFile(std::string_view text);

}  // namespace dribloto::organiser
