// `new`: a pool made from a file of the 64 team names, in a folder that
// holds none: the files the dialogue's first run writes for those names.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "organiser/command.h"
#include "organiser/team_file.h"

namespace dribloto::organiser {

inline constexpr char kNewHelp[] =
    "Makes a new pool from TEAMS (\"-\": standard input), the 64 team names in\n"
    "bracket order: teams 1 and 2 meet in Round 1, their winner meets that of 3\n"
    "and 4, and so on; teams 1-16 are region 1, 17-32 region 2, 33-48 region 3,\n"
    "49-64 region 4, and the winners of regions 1 and 2 meet in a semi-final.\n"
    "TEAMS holds one name a line, or is CSV with the header row region,team, whose\n"
    "region column also names the four regions (see config). A name holds no\n"
    "double quote and at most 255 characters, and no two teams share one.\n"
    "The files are those the dialogue's first run and team entry write: the\n"
    "teams, no results, weights of 1 (see weights). Refuses a folder that holds\n"
    "any pool file. The regions are shown, and on a terminal it asks before it\n"
    "writes; --yes writes without asking, and is needed where there is no\n"
    "terminal to ask on.\n"
    "  --yes   write without asking\n";

// The files a new pool of `file`'s teams is made of, in the order they are
// written: the settings (when the file names the regions), results, weights,
// and the master file last.
std::vector<std::pair<std::string, std::string>> NewPoolFiles(const TeamFile& file);

// The regions as `new` shows them before it writes: each region's name,
// then its sixteen teams by number.
std::string RegionsText(const TeamFile& file);

int RunNew(Context& context, const std::vector<std::string>& args);

}  // namespace dribloto::organiser
