/*
 * Decides whether imported entries can join the pool, and gathers every problem instead of
 * stopping at the first. ImportChecker lives for the whole import and holds what spans entries:
 * the count, the names seen and the errors. For each entry it makes a fresh Checker, which walks
 * the games in order and rebuilds the member's bracket from the teams' own names. Finish comes
 * last, since it judges the total and gives the result away.
 */
#include "organiser/import_check.h"

#include <algorithm>
#include <array>

#include "console/line_model.h"
#include "publish/text_forms.h"

namespace dribloto::organiser {
namespace {

// The result points into `text` and lasts no longer than it. " Team 1\t" starts at 1 and ends at
// 6, giving the six characters "Team 1"; a text of blanks alone gives an empty view.
std::string_view Trimmed(std::string_view text) {
  const size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// Teams are numbered from 1, so the search passes over element 0.
bool IsTeam(const TeamList& teams, std::string_view name) {
  return std::find(teams.begin() + 1, teams.end(), name) != teams.end();
}

// "game 40 (round 2: "A" or "B", the member's picks of games 15 and 16)".
std::string GameText(int slot, const std::string& first, const std::string& second) {
  std::string text = "game " + std::to_string(slot) + " (" + RoundName(slot) + ": " +
                     Quoted(first) + " or " + Quoted(second);
  const bracket::Contenders from = bracket::ContendersOf(slot);
  if (!from.from_teams) {
    text += ", the member's picks of games " + std::to_string(from.first) + " and " +
            std::to_string(from.second);
  }
  return text + ")";
}

// Serves one member only: known_ starts all false and speaks of that member's picks, so a Checker
// used again would carry over the last one's.
class Checker {
 public:
  Checker(const TeamList& teams, Problems& errors) : teams_(teams), errors_(errors) {}

  // The member `entry` describes; errors for whatever keeps it from being one.
  Member Check(const ImportEntry& entry);

 private:
  // The contender the pick of `slot` names; false, with an error, when it
  // names none. A game fed by a wrong pick is not checked: that pick's
  // error says enough.
  bool PickOf(const ImportEntry& entry, int slot, Member& member);

  const TeamList& teams_;
  Problems& errors_;
  // Whether the pick of each game was settled on a contender; a game is judged only when both
  // games feeding it are.
  std::array<bool, bracket::kSlots + 1> known_{};
};

bool Checker::PickOf(const ImportEntry& entry, int slot, Member& member) {
  const bracket::Contenders from = bracket::ContendersOf(slot);
  // The false passes on from game to game: a wrong pick in game 1 also leaves games 33, 49, 57, 61
  // and 63 unchecked.
  if (!from.from_teams && (!known_[from.first] || !known_[from.second])) return false;
  // In round 1 the two numbers are teams, later they are games. Later contenders come from
  // member.picks, not entry.picks, so they carry the team's exact name even where the file had
  // stray blanks.
  const std::string& first = from.from_teams ? teams_[from.first] : member.picks[from.first];
  const std::string& second = from.from_teams ? teams_[from.second] : member.picks[from.second];
  const std::string& pick = entry.picks[slot];
  const std::string_view trimmed = Trimmed(pick);
  const bool near_first = Trimmed(first) == trimmed;
  const bool near_second = Trimmed(second) == trimmed;
  // An exact match always counts; a match without blanks counts only when it fits one contender.
  // Were the two named "A" and "A ", a pick of " A" would fit both and be refused.
  if (pick == first || pick == second || near_first != near_second) {
    // An exact match with the second contender beats a near match with the first: between "A" and
    // "A ", the pick "A " is the second.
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
  // The order matters: PickOf reads known_ and the picks of the feeding games, which have lower
  // numbers (33 is fed by 1 and 2, 63 by 61 and 62).
  for (int slot = 1; slot <= bracket::kSlots; ++slot) known_[slot] = PickOf(entry, slot, member);
  return member;
}

}  // namespace

int CharacterCount(std::string_view text) {
  int count = 0;
  // A byte that starts no valid sequence still moves on by one, so the loop ends on any input. "é"
  // in UTF-8 is two bytes and counts one; "Caf\x82" counts four.
  for (size_t i = 0; i < text.size(); ++count) {
    const size_t n = Utf8SequenceLength(text.substr(i));
    i += n > 0 ? n : 1;
  }
  return count;
}

// Tells the first fault only, so a name both quoted and too long gives one error.
std::string NameProblem(const std::string& name) {
  if (name.empty()) return "the member's name is empty";
  if (name.find('"') != std::string::npos) {
    return "the member's name " + Quoted(name) +
           " holds a double quote, which the pool's files cannot hold";
  }
  // The name is left out of this message, as its line break would split the error over two lines.
  if (name.find_first_of("\r\n") != std::string::npos) {
    return "the member's name holds a line break";
  }
  if (const int count = CharacterCount(name); count > kMaxNameCharacters) {
    return "the member's name has " + std::to_string(count) + " characters; at most " +
           std::to_string(kMaxNameCharacters);
  }
  return "";
}

// The teams and existing members are held by reference and must outlive the checker; the names are
// copied, trimmed, into names_.
ImportChecker::ImportChecker(const TeamList& teams, const std::vector<Member>& existing,
                             bool allow_same_name)
    : teams_(teams), existing_(existing), allow_same_name_(allow_same_name) {
  for (const Member& member : existing_) names_.emplace(Trimmed(member.name));
}

// Counts the entry just added: 12 members and 3 entries make 15 and fit, a fourth makes 16.
bool ImportChecker::Kept() const {
  return existing_.size() + entries_ <= static_cast<size_t>(kPoolCapacity);
}

void ImportChecker::Add(const ImportEntry& entry) {
  // Counted before the checks, because Kept() below must include this entry.
  ++entries_;
  // An entry without room is still checked, so its own errors are reported as well.
  Member member = Checker(teams_, check_.errors).Check(entry);
  if (Kept()) check_.members.push_back(std::move(member));
  if (allow_same_name_) return;
  // A blank at either end is easily typed and never seen: "Kim" and " Kim"
  // are the same member twice.
  const std::string_view name = Trimmed(entry.name);
  // The first use of a name is accepted and recorded; each later one gets an error. Case counts,
  // so "Kim" and "kim" are two names.
  if (names_.count(name) == 0) {
    names_.emplace(name);
    return;
  }
  // names_ mixes the pool's names with the import's, so the pool is searched again to say which of
  // the two the name clashes with.
  const bool in_pool = std::any_of(existing_.begin(), existing_.end(),
                                   [name](const Member& m) { return Trimmed(m.name) == name; });
  check_.errors.push_back(entry.source + ": " + entry.name_place + ": " + Quoted(entry.name) +
                          (in_pool ? " is already a member of the pool (--allow-same-name adds "
                                     "it all the same)"
                                   : " comes twice in this import (--allow-same-name adds both)"));
}

ImportCheck ImportChecker::Finish() {
  // One error for the whole import, however many entries are too many.
  if (!Kept()) {
    check_.errors.push_back("the pool has " + std::to_string(existing_.size()) +
                            " members and the import adds " + std::to_string(entries_) +
                            ": a pool holds at most " + std::to_string(kPoolCapacity));
  }
  // Moves the result out, so nothing may be added or finished after this.
  return std::move(check_);
}

ImportCheck CheckImport(const TeamList& teams, const std::vector<Member>& existing,
                        const std::vector<ImportEntry>& entries, bool allow_same_name) {
  ImportChecker checker(teams, existing, allow_same_name);
  for (const ImportEntry& entry : entries) checker.Add(entry);
  return checker.Finish();
}

}  // namespace dribloto::organiser
