// The command line of dribloto-standings:
//   dribloto-standings [--json | --csv] [--html FILE] [--title TEXT] [--samples N]
//                      [--ratings FILE] [--all] [--what-if SLOT=TEAM]... [FOLDER]
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace dribloto::standings {

enum class Format { kText, kJson, kCsv };

struct Options {
  Format format = Format::kText;
  std::string html;     // the page's file; "" for none
  std::string title;    // the page's heading; "" for the usual one
  int64_t samples = 0;  // 0: exact when few enough games are left
  std::string ratings;  // the ratings file; "" for the equal model
  bool all = false;     // in Round 1 too, the text lists every next game and champion
  // The --what-if games as given, (game number 1..63, team name), each game
  // once; whether the team plays there is for the pool to say (what_if.h).
  std::vector<std::pair<int, std::string>> what_if;
  std::string folder = ".";
  bool help = false;
  bool version = false;
};

struct ParsedOptions {
  Options options;
  std::string error;  // what is wrong with the command line; "" when nothing is
};

// Reads the arguments with getopt_long (argv[0] is the program's name); it
// prints nothing itself.
ParsedOptions ParseOptions(int argc, char* const argv[]);

// The --help text.
std::string UsageText();

}  // namespace dribloto::standings
