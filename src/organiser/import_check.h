// The check every imported member passes before anything is written: what
// the dialogue's own pick entry lets an operator enter, and what the pool
// can take.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bracket/pool_model.h"
#include "organiser/import_entry.h"

namespace dribloto::organiser {

// The longest name the dialogue takes: a typed line holds 255 characters.
inline constexpr int kMaxNameCharacters = 255;

// Characters as the dialogue's line editor counts them under UTF-8: a valid
// sequence is one, any other byte is one.
int CharacterCount(std::string_view text);

// What is wrong with `name` as a member's name, or "" when nothing is: it
// must hold 1 to 255 characters (UTF-8 characters where the bytes are
// UTF-8, else bytes, as the dialogue counts a typed line) and no double
// quote or line end, which a picks file cannot hold.
std::string NameProblem(const std::string& name);

struct ImportCheck {
  // The entries as they would be added, in order; only as many as the pool
  // has room for, since more give an error of their own.
  std::vector<Member> members;
  Problems errors;  // every problem found; nothing is added unless empty
};

// Checks the entries of an import, one at a time as they are read, for the
// pool of `teams` whose members now are `existing`: each name; each pick a
// contender of its game given the member's own earlier picks (round 1: one
// of the game's two teams), a pick that differs from a contender's name only
// by blanks at its ends taken as that name; at most 15 members in all; and,
// unless `allow_same_name`, no name already in the pool or earlier in the
// import, names compared without the blanks at their ends (the names are
// kept as they are). Each error names the file, the line or row, and for a
// pick the game's number, round and contenders.
class ImportChecker {
 public:
  ImportChecker(const TeamList& teams, const std::vector<Member>& existing, bool allow_same_name);

  void Add(const ImportEntry& entry);
  // Whether the entry just added is among those the pool has room for.
  bool Kept() const;
  ImportCheck Finish();

 private:
  const TeamList& teams_;
  const std::vector<Member>& existing_;
  const bool allow_same_name_;
  std::set<std::string, std::less<>> names_;  // trimmed, of the pool and the import so far
  size_t entries_ = 0;
  ImportCheck check_;
};

// All of `entries` through one ImportChecker.
ImportCheck CheckImport(const TeamList& teams, const std::vector<Member>& existing,
                        const std::vector<ImportEntry>& entries, bool allow_same_name);

}  // namespace dribloto::organiser
