// `check`: the pool's state, then every problem in its files.
#pragma once

#include <string>
#include <vector>

#include "organiser/command.h"
#include "organiser/inspection.h"

namespace dribloto::organiser {

inline constexpr char kCheckHelp[] =
    "Shows whether the teams are entered, the members (n of 15, with their names),\n"
    "the rounds of results in and the weights; then every problem in the pool's\n"
    "files, one a line with the file and the line: a file missing or ending early,\n"
    "a number out of range, a result whose winner did not play in that game, a\n"
    "results file that stops inside a round, a pick that names no contender of its\n"
    "game, a leftover temporary file. Only reads. Exit status 1 when there is a\n"
    "problem.\n";

// The report: the state lines, then one line per problem, each ended by "\n".
std::string CheckReport(const Inspection& inspection, const std::string& folder);

// "rounds 1-2", "Round 1", "the final": the rounds first..last.
std::string RoundsText(int first, int last);

int RunCheck(Context& context, const std::vector<std::string>& args);

}  // namespace dribloto::organiser
