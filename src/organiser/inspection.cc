/*
 * Gathers what a pool's files hold, with every problem met on the way, into one Inspection.
 * Inspect runs a single Inspector over the master, picks, results and weights files, then reads
 * the settings; each step fills part of the shared Inspection and appends to its problem list. The
 * master file has to come first: its teams and member count decide whether picks are read at all,
 * and whether results can be checked against names. Where a number is wanted the contents are read
 * twice, as text and as integers, so that a problem can quote what was written.
 */
#include "organiser/inspection.h"

#include <algorithm>
#include <cerrno>
#include <optional>

#include "console/answers.h"
#include "console/data_files.h"
#include "console/failure.h"
#include "outcomes/results_file.h"
#include "pool/picks_file.h"
#include "scoring/weights_file.h"
#include "tournament/master_file.h"

namespace dribloto::organiser {
namespace {

// A file's values read as texts, up to `most`; a file cut inside a value
// ends the list there.
std::vector<std::string> Texts(const std::string& contents, size_t most) {
  ValueReader reader(contents, "");
  std::vector<std::string> texts;
  try {
    while (texts.size() < most && !reader.AtEnd()) texts.push_back(reader.ReadText());
  } catch (const Failure&) {
  }
  return texts;
}

// The integers the dialogue reads from `contents` after `skip` texts, as
// many as there are up to `most`; nullopt for one out of range.
std::vector<std::optional<int16_t>> Integers(const std::string& contents, int skip, size_t most) {
  ValueReader reader(contents, "");
  std::vector<std::optional<int16_t>> values;
  try {
    // A Failure while skipping goes to the outer catch, so the caller gets an empty list.
    for (int k = 0; k < skip; ++k) reader.ReadText();
    while (values.size() < most && !reader.AtEnd()) {
      try {
        values.push_back(reader.ReadInteger());
      } catch (const Failure& failure) {
        // The message is all that tells an overflow from other failures. An overflow keeps its
        // place as nullopt, so later values stay at their own index; anything else is rethrown to
        // the outer catch and ends the list with what was read so far.
        if (std::string(failure.what()) != "Overflow") throw;
        values.push_back(std::nullopt);
      }
    }
  } catch (const Failure&) {
  }
  return values;
}

// Keeps references only, so the file system and the Inspection must outlive it. Results and Member
// use the teams that Master stored.
class Inspector {
 public:
  Inspector(FileSystem& fs, Inspection& out) : fs_(fs), out_(out) {}

  // The file's bytes, or false with the problem noted.
  bool Read(const std::string& name, std::string* contents, const std::string& missing) {
    const int err = fs_.ReadFile(name, contents);
    if (err == 0) return true;
    Note(name, 0, 0, err == ENOENT ? missing : "cannot be read: " + FileErrorMessage(err));
    return false;
  }

  // Problems stay in the order of the calls, which is what makes Blocking return the earliest one.
  // The file checks rely on the default of `blocks`; only Inspect passes false.
  void Note(const std::string& file, int line, int game, std::string what, bool blocks = true) {
    out_.problems.push_back({file, line, game, std::move(what), blocks});
  }

  // The integer the dialogue reads at `line` (`read`, nullopt for an
  // overflow), with a problem noted when it is out of range or no number
  // at all (`text`, the same value read as text).
  int16_t Number(const std::string& file, int line, std::optional<int16_t> read,
                 const std::string& text) {
    if (!read) {
      Note(file, line, 0, "number out of range (-32768 to 32767)");
      return 0;
    }
    // A blank text gives npos, which substr would answer with an exception; capped at the size, it
    // yields an empty string instead.
    const size_t start = std::min(text.find_first_not_of(" \t"), text.size());
    if (ScanNumber(text.substr(start)).status == NumberStatus::kNotANumber) {
      Note(file, line, 0, "\"" + text + "\" is no number (the dialogue reads 0)");
    }
    return *read;
  }

  void Master();
  void Member(int k);
  void Results();
  void Weights();

 private:
  FileSystem& fs_;
  Inspection& out_;
};

void Inspector::Master() {
  std::string contents;
  if (!Read(kMasterFile, &contents, "missing (the dialogue's first run creates it)")) return;
  // Read without a limit, so that an overlong file can be reported with its real count.
  const std::vector<std::string> values = Texts(contents, SIZE_MAX);
  const int count = static_cast<int>(values.size());
  // No problem is noted, but teams_entered stays false, so Inspect reads no picks and Results
  // compares no names.
  if (count == 0) return;  // set up, teams not entered yet
  if (count != bracket::kTeams + 1) {
    Note(kMasterFile, 0, 0,
         (count < 65 ? "ends early: " + std::to_string(count) + " of 65 values"
                     : "holds " + std::to_string(count) + " values, not 65") +
             " (the 64 teams, then the member count); the dialogue would ask for the teams again");
    return;
  }
  out_.teams_entered = true;
  // Teams count from 1 and values from 0: team 64 is values[63], which leaves values[64] for the
  // member count.
  for (int team = 1; team <= bracket::kTeams; ++team) out_.pool.teams[team] = values[team - 1];
  const auto read = Integers(contents, bracket::kTeams, 1);
  const int16_t members = Number(kMasterFile, 65, read.empty() ? 0 : read[0], values[64]);
  if (members > kPoolCapacity) {
    Note(kMasterFile, 65, 0, "member count " + std::to_string(members) + " is above 15");
  } else if (members < 0) {
    Note(kMasterFile, 65, 0,
         "member count " + std::to_string(members) + " is below 0 (the dialogue reads 0)");
  }
  // A negative count becomes 0, but one above kPoolCapacity is kept as it is, and Inspect then
  // reads no picks files.
  out_.member_count = members < 0 ? 0 : members;
}

// A missing or short picks file adds no member, so pool.members can be shorter than member_count
// and member k need not be at index k - 1. A wrong pick is only noted; the member is still added.
void Inspector::Member(int k) {
  const std::string name = PicksFileName(k);
  std::string contents;
  if (!Read(name, &contents,
            "missing (member " + std::to_string(k) + " of " + std::to_string(out_.member_count) +
                ")")) {
    return;
  }
  const std::vector<std::string> values = Texts(contents, bracket::kSlots + 1);
  if (values.size() < bracket::kSlots + 1) {
    Note(name, 0, 0,
         "ends early: " + std::to_string(values.size()) + " of 64 lines (the name, then 63 picks)");
    return;
  }
  dribloto::Member member;
  member.name = values[0];
  for (int slot = 1; slot <= bracket::kSlots; ++slot) member.picks[slot] = values[slot];
  // Runs after all picks are copied, because the contenders are worked out from the member's own
  // picks, not from the results.
  for (int slot = 1; slot <= bracket::kSlots; ++slot) {
    const auto [a, b] = ContenderNames(out_.pool.teams, member.picks, slot);
    const std::string& pick = member.picks[slot];
    if (pick != a && pick != b) {
      Note(name, slot + 1, slot,
           "\"" + pick + "\" is no contender of that game (\"" + a + "\" or \"" + b + "\")");
    }
  }
  out_.pool.members.push_back(std::move(member));
}

void Inspector::Results() {
  std::string contents;
  if (!Read(kResultsFile, &contents, "missing (the dialogue's first run creates it)")) return;
  dribloto::Results& results = out_.pool.results;
  results.lines = Texts(contents, kMostResults);
  const int count = results.count();
  if (count > bracket::kSlots) {
    Note(kResultsFile, 64, 0, "holds " + std::to_string(count) + " lines, at most 63");
  } else if (bracket::Boundary(bracket::CompleteRounds(count)) != count) {
    // With 40 lines only the first round is whole and its boundary is 32, not 40, so a problem is
    // noted; 48 lines pass.
    Note(kResultsFile, 0, 0,
         "ends inside a round: " + std::to_string(count) +
             " lines, while whole rounds end at line 32, 48, 56, 60, 62 or 63");
  }
  if (!out_.teams_entered) return;
  const PickList winners = WinnersOf(results);
  for (int slot = 1; slot <= results.played(); ++slot) {
    const auto [a, b] = ContenderNames(out_.pool.teams, winners, slot);
    if (winners[slot] != a && winners[slot] != b) {
      // Unlike a picks file, this one has no name line, so line and game are the same number.
      Note(kResultsFile, slot, slot,
           "\"" + winners[slot] + "\" did not play in that game (\"" + a + "\" v \"" + b + "\")");
    }
  }
}

void Inspector::Weights() {
  std::string contents;
  if (!Read(kWeightsFile, &contents, "missing (the dialogue's first run creates it)")) return;
  const std::vector<std::string> texts = Texts(contents, bracket::kRounds);
  const auto values = Integers(contents, 0, bracket::kRounds);
  // Weights are stored only when all six were read. An overflowing one counts as read: it is noted
  // on its own line and stored as 0.
  if (values.size() < bracket::kRounds) {
    Note(kWeightsFile, 0, 0, "ends early: " + std::to_string(values.size()) + " of 6 weights");
    return;
  }
  for (int round = 1; round <= bracket::kRounds; ++round) {
    const std::string text = round <= static_cast<int>(texts.size()) ? texts[round - 1] : "";
    out_.pool.weights[round] = Number(kWeightsFile, round, values[round - 1], text);
  }
}

}  // namespace

std::string InFolder(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder == ".") return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string ProblemLine(const Problem& problem, const std::string& folder) {
  std::string line = InFolder(folder, problem.file) + ": ";
  if (problem.line > 0) {
    line += "line " + std::to_string(problem.line);
    if (problem.game > 0) line += " (game " + std::to_string(problem.game) + ")";
    line += ": ";
  }
  return line + problem.what;
}

// The pointer leads into `problems`, so it is good only while this Inspection lives and the list
// is unchanged.
const Problem* Inspection::Blocking() const {
  for (const Problem& problem : problems) {
    if (problem.blocks) return &problem;
  }
  return nullptr;
}

bool IsTemporaryName(const std::string& name) {
  if (name.rfind("dribloto.", 0) != 0) return false;
  // The search starts just past the nine characters of "dribloto.", so "dribloto.new" does not
  // match. In "dribloto.dat.new" the mark is at 12, and 12 + 4 is the length, 16;
  // "dribloto.dat.news" fails on the letter after it.
  const size_t at = name.find(".new", 9);
  return at != std::string::npos && (at + 4 == name.size() || name[at + 4] == '.');
}

PickList WinnersOf(const Results& results) {
  PickList winners{};
  for (int slot = 1; slot <= results.played(); ++slot) winners[slot] = results.Winner(slot);
  return winners;
}

Inspection Inspect(FileSystem& fs, const std::vector<std::string>& names) {
  Inspection out;
  Inspector inspector(fs, out);
  inspector.Master();
  if (out.teams_entered && out.member_count <= kPoolCapacity) {
    for (int k = 1; k <= out.member_count; ++k) inspector.Member(k);
  }
  inspector.Results();
  inspector.Weights();
  // The settings only name things: what is wrong with them blocks nothing.
  try {
    ParsedSettings settings = ReadSettings(fs);
    out.settings = std::move(settings.settings);
    for (const std::string& problem : settings.problems) {
      inspector.Note(kSettingsFile, 0, 0, problem, false);
    }
  } catch (const Failure& failure) {
    inspector.Note(kSettingsFile, 0, 0, std::string("cannot be read: ") + failure.what(), false);
  }
  for (const std::string& name : names) {
    if (IsTemporaryName(name)) {
      inspector.Note(name, 0, 0,
                     "leftover temporary file of an interrupted save (never read; may be deleted)",
                     false);
    }
  }
  return out;
}

}  // namespace dribloto::organiser
