// One member as an import file holds them, before any check: the name and the
// 63 picks as texts, and where in the file each came from, so that every
// complaint can point at the line or row to put right.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "bracket/bracket.h"
#include "bracket/pool_model.h"

namespace dribloto::organiser {

struct ImportEntry {
  std::string source;  // the file's name as the organiser gave it
  std::string name;
  std::string name_place;  // "line 3", "row 2"
  PickList picks{};
  // Where pick s was read ("line 14", "row 2"); "" for a game the file lacks.
  std::array<std::string, bracket::kSlots + 1> pick_places{};
};

// What a reader made of one file: the members it holds and every problem
// found, each a whole line that starts with the file's name.
struct ReadOutcome {
  std::vector<ImportEntry> members;
  std::vector<std::string> errors;
};

}  // namespace dribloto::organiser
