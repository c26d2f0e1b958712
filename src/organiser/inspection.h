// Reading a pool folder the way the organiser's tool needs it: everything
// that can be read, and every problem in the files, not just the first.
// Only reads.
#pragma once

#include <string>
#include <vector>

#include "bracket/pool_model.h"
#include "bracket/team_names.h"
#include "console/file_system.h"
#include "console/pool_settings.h"

namespace dribloto::organiser {

struct Problem {
  std::string file;
  int line = 0;  // 0: the file as a whole
  int game = 0;  // 0: no game
  std::string what;
  // False for what keeps no command from working (a leftover temporary file).
  bool blocks = true;
};

// "dribloto.dat: line 33 (game 33): ...", the file taken in `folder`.
std::string ProblemLine(const Problem& problem, const std::string& folder = ".");

// `name` in `folder` as the user would type it.
std::string InFolder(const std::string& folder, const std::string& name);

struct Inspection {
  bool teams_entered = false;  // the master file holds its 65 values
  int member_count = 0;        // line 65 of the master file, as the dialogue reads it
  Pool pool;                   // what the files hold, as far as they could be read
  PoolSettings settings;       // as far as the settings file could be read
  std::vector<Problem> problems;

  int rounds_in() const { return bracket::CompleteRounds(pool.results.count()); }
  // The first problem that keeps a command from working, or nullptr.
  const Problem* Blocking() const;
};

// Reads the master, picks, results and weights files through `fs`; `names`
// are the entries of the folder, for leftover temporary files.
Inspection Inspect(FileSystem& fs, const std::vector<std::string>& names);

// Whether `name` is a temporary file of an atomic replace: "dribloto.X.new"
// or "dribloto.X.new.SUFFIX".
bool IsTemporaryName(const std::string& name);

using bracket::ContenderNames;

// The results on file by slot; slots not played are "".
PickList WinnersOf(const Results& results);

}  // namespace dribloto::organiser
