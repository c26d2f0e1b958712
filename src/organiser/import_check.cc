/*
 * Turns import entries into pool members and collects, as texts for the operator, whatever stands
 * against them. CheckImport hands the entries one by one to a single Checker, which judges the
 * name through NameProblem and then settles the picks in game order, because a later game's
 * contenders come from picks settled before. The Checker writes straight into the error list of
 * the ImportCheck being built, so errors come out entry by entry, with the pool's capacity judged
 * last. A problem does not end the run: the remaining entries are still checked.
 */
#include "organiser/import_check.h"

#include <algorithm>
#include <array>

#include "console/line_model.h"
#include "standings/text_forms.h"

namespace dribloto::organiser {
namespace {

// The result is a view into `text` and lasts no longer than it does; a text of blanks alone gives
// an empty view.
std::string_view Trimmed(std::string_view text) {
  const size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// Skips element 0, since team numbers start at 1, and compares exactly, blanks included.
bool IsTeam(const TeamList& teams, std::string_view name) {
  return std::find(teams.begin() + 1, teams.end(), name) != teams.end();
}

// "game 40 (round 2: "A" or "B", the member's picks of games 15 and 16)".
std::string GameText(int slot, const std::string& first, const std::string& second) {
  std::string text = "game " + std::to_string(slot) + " (" + standings::RoundName(slot) + ": " +
                     Quoted(first) + " or " + Quoted(second);
  const bracket::Contenders from = bracket::ContendersOf(slot);
  if (!from.from_teams) {
    text += ", the member's picks of games " + std::to_string(from.first) + " and " +
            std::to_string(from.second);
  }
  return text + ")";
}

class Checker {
 public:
  Checker(const TeamList& teams, std::vector<std::string>& errors)
      : teams_(teams), errors_(errors) {}

  // The member `entry` describes; errors for whatever keeps it from being one.
  Member Check(const ImportEntry& entry);

 private:
  // The contender the pick of `slot` names; false, with an error, when it
  // names none. A game fed by a wrong pick is not checked: that pick's
  // error says enough.
  bool PickOf(const ImportEntry& entry, int slot, Member& member);

  const TeamList& teams_;
  std::vector<std::string>& errors_;
  // known_[s] is true once pick s of the entry at hand is settled. Games are numbered from 1,
  // hence the extra element.
  std::array<bool, bracket::kSlots + 1> known_{};
};

bool Checker::PickOf(const ImportEntry& entry, int slot, Member& member) {
  const bracket::Contenders from = bracket::ContendersOf(slot);
  // A false travels on: a wrong pick 1 leaves game 33 unchecked, which in turn leaves 49, 57, 61
  // and 63 unchecked.
  if (!from.from_teams && (!known_[from.first] || !known_[from.second])) return false;
  // After round 1 the contenders are the names settled in `member`, not the entry's raw texts, so
  // blanks dropped in one round do not come back in the next.
  const std::string& first = from.from_teams ? teams_[from.first] : member.picks[from.first];
  const std::string& second = from.from_teams ? teams_[from.second] : member.picks[from.second];
  const std::string& pick = entry.picks[slot];
  const std::string_view trimmed = Trimmed(pick);
  const bool near_first = Trimmed(first) == trimmed;
  const bool near_second = Trimmed(second) == trimmed;
  // An exact match decides at once; a match by trimmed text counts when just one contender has it.
  // With contenders "Owls" and "Owls ", the pick "Owls " is the second, while " Owls" fits both
  // and is refused. What gets stored is the contender's own spelling.
  if (pick == first || pick == second || near_first != near_second) {
    member.picks[slot] = pick == first || (pick != second && near_first) ? first : second;
    return true;
  }
  std::string what;
  if (pick.empty()) {
    what = "no winner given";
  } else if (IsTeam(teams_, pick)) {
    what = Quoted(pick) + " does not play in this game";
  } else {
    what = Quoted(pick) + " is no team of this pool";
  }
  errors_.push_back(entry.source + ": " + entry.pick_places[slot] + ": " +
                    GameText(slot, first, second) + ": " + what);
  return false;
}

Member Checker::Check(const ImportEntry& entry) {
  Member member;
  member.name = entry.name;
  if (const std::string problem = NameProblem(entry.name); !problem.empty()) {
    errors_.push_back(entry.source + ": " + entry.name_place + ": " + problem);
  }
  // Ascending order is needed, as PickOf reads what was settled for the lower-numbered feeding
  // games. The loop also overwrites known_[1] to known_[63], so nothing is left over from the
  // entry before.
  for (int slot = 1; slot <= bracket::kSlots; ++slot) known_[slot] = PickOf(entry, slot, member);
  return member;
}

}  // namespace

int CharacterCount(std::string_view text) {
  int count = 0;
  for (size_t i = 0; i < text.size(); ++count) {
    const size_t n = Utf8SequenceLength(text.substr(i));
    // A length of 0 means no valid sequence starts here; stepping one byte keeps the loop moving.
    // "Caf\x82" counts 4, while "é" in two bytes counts 1.
    i += n > 0 ? n : 1;
  }
  return count;
}

std::string NameProblem(const std::string& name) {
  if (name.empty()) return "the member's name is empty";
  if (name.find('"') != std::string::npos) {
    return "the member's name " + Quoted(name) +
           " holds a double quote, which the pool's files cannot hold";
  }
  // The name is left out of this message, as printing it would split the error over two lines.
  if (name.find_first_of("\r\n") != std::string::npos) {
    return "the member's name holds a line break";
  }
  if (const int count = CharacterCount(name); count > kMaxNameCharacters) {
    return "the member's name has " + std::to_string(count) + " characters; at most " +
           std::to_string(kMaxNameCharacters);
  }
  return "";
}

ImportCheck CheckImport(const TeamList& teams, const std::vector<Member>& existing,
                        const std::vector<ImportEntry>& entries, bool allow_same_name) {
  ImportCheck check;
  Checker checker(teams, check.errors);
  for (const ImportEntry& entry : entries) {
    check.members.push_back(checker.Check(entry));
    if (allow_same_name) continue;
    const auto same = [&entry](const Member& m) { return m.name == entry.name; };
    // The pool is asked first, so a name gets one of the two errors, not both. end() - 1 leaves
    // out the entry's own member, pushed just above even if it had errors; of two entries named
    // "Ann" the second is the one reported.
    if (std::any_of(existing.begin(), existing.end(), same)) {
      check.errors.push_back(entry.source + ": " + entry.name_place + ": " + Quoted(entry.name) +
                             " is already a member of the pool (--allow-same-name adds it all "
                             "the same)");
    } else if (std::any_of(check.members.begin(), check.members.end() - 1, same)) {
      check.errors.push_back(entry.source + ": " + entry.name_place + ": " + Quoted(entry.name) +
                             " comes twice in this import (--allow-same-name adds both)");
    }
  }
  // Entries with errors count too: 12 members and 4 entries make 16, one too many, even if one of
  // the 4 is refused on other grounds.
  const size_t total = existing.size() + entries.size();
  if (total > static_cast<size_t>(kPoolCapacity)) {
    check.errors.push_back("the pool has " + std::to_string(existing.size()) +
                           " members and the import adds " + std::to_string(entries.size()) +
                           ": a pool holds at most " + std::to_string(kPoolCapacity));
  }
  return check;
}

}  // namespace dribloto::organiser
