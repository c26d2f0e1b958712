/*
 * Writes one member's picks as lines of text and reads such a text back, tied to its pool by a
 * hash of the team names. Reading cuts the text into numbered non-blank lines, checks the three
 * heading lines in order, then takes each further line as a game and at the end lists the games
 * never seen. A fault in the heading stops the reading, while faults in game lines are gathered so
 * that one run reports them all. A member is handed out only when no error was found.
 */
#include "organiser/picks_format.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

namespace dribloto::organiser {
namespace {

// These prefixes include their trailing blank, and both the writer and the reader use them, so a
// change here alters the format on both sides.
constexpr std::string_view kFormatStart = "dribloto picks ";
constexpr std::string_view kPoolStart = "pool ";
constexpr std::string_view kNameStart = "name ";
constexpr std::string_view kGameStart = "game ";

// `text` is a view into the text given to SplitLines and is valid only as long as that text is.
struct Line {
  int number;
  std::string_view text;
};

bool IsBlankText(std::string_view text) {
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

std::string_view TrimEnd(std::string_view text) {
  const size_t end = text.find_last_not_of(" \t");
  return text.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

// The non-blank lines with their numbers, line ends removed: LF, CR LF, or
// a lone CR as an editor of old ways writes it. No name or team holds a line
// end, so a lone CR can only end a line.
std::vector<Line> SplitLines(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<Line> lines;
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, end);
    size_t skip = end == std::string_view::npos ? text.size() : end + 1;
    // CR LF is one line end. Were the LF left in place, it would be read as an empty line of its
    // own and every later line number would be too high.
    if (end != std::string_view::npos && text[end] == '\r' && end + 1 < text.size() &&
        text[end + 1] == '\n') {
      ++skip;
    }
    text.remove_prefix(skip);
    // Blank lines are counted before they are dropped, so the numbers in messages match what an
    // editor shows.
    ++number;
    if (!IsBlankText(line)) lines.push_back({number, line});
  }
  return lines;
}

// The pool line's digest as written, hex digits in either case taken alike.
std::string DigestText(std::string_view text) {
  std::string digest(TrimEnd(text));
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which bytes above 127 have where char is signed.
  for (char& c : digest) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return digest;
}

// "games 5, 7, 40-63".
std::string GameList(const std::vector<int>& games) {
  // Expects ascending numbers. A run of two is written out and a longer one as a range: 5, 6, 9,
  // 10, 11 gives "games 5, 6, 9-11".
  std::string list = games.size() == 1 ? "game " : "games ";
  for (size_t i = 0; i < games.size();) {
    size_t j = i;
    while (j + 1 < games.size() && games[j + 1] == games[j] + 1) ++j;
    if (i > 0) list += ", ";
    list += std::to_string(games[i]);
    if (j > i) list += (j == i + 1 ? ", " : "-") + std::to_string(games[j]);
    i = j + 1;
  }
  return list;
}

// A game number of 1..63 written in plain digits, else nullopt.
std::optional<int> GameNumber(std::string_view digits) {
  // Three digits at most keep `value` far from overflow. Leading zeros pass, so "007" is 7, while
  // "0" and "64" fall to the range check below.
  if (digits.empty() || digits.size() > 3) return std::nullopt;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > bracket::kSlots) return std::nullopt;
  return value;
}

// Good for one Read, which moves entry_ and errors_ out. It keeps references to the source name
// and the teams, so both must outlive it.
class PicksReader {
 public:
  PicksReader(const std::string& source, const TeamList& teams) : source_(source), teams_(teams) {
    entry_.source = source;
  }

  ReadOutcome Read(std::string_view text);

 private:
  void Error(int line, const std::string& what) {
    errors_.push_back(source_ + ": line " + std::to_string(line) + ": " + what);
  }
  // The format line, the pool line and the name line; false when the rest
  // cannot be read as this pool's picks.
  bool ReadHeading(const std::vector<Line>& lines);
  void ReadGame(const Line& line);
  void ReportMissingGames(int last_line);

  const std::string& source_;
  const TeamList& teams_;
  ImportEntry entry_;
  Problems errors_;
};

bool PicksReader::ReadHeading(const std::vector<Line>& lines) {
  if (lines.empty()) {
    errors_.push_back(source_ + ": empty: no picks in it");
    return false;
  }
  const std::string_view format = TrimEnd(lines[0].text);
  if (format != kPicksFormatLine) {
    // std::min keeps substr from throwing on a line shorter than the prefix. "dribloto picks 2"
    // leaves "2" and is reported as another version; a remainder of more than 8 characters is
    // reported as no picks file at all.
    const std::string_view version = format.substr(std::min(format.size(), kFormatStart.size()));
    if (format.substr(0, kFormatStart.size()) == kFormatStart && version.size() <= 8) {
      Error(lines[0].number,
            "picks of format version " + std::string(version) + "; this program reads version 1");
    } else {
      Error(lines[0].number, "not a picks file: its first line is not \"dribloto picks 1\"");
    }
    return false;
  }
  if (lines.size() < 2 || lines[1].text.substr(0, kPoolStart.size()) != kPoolStart) {
    // When the text ends early there is no line to blame, so the error names the last one there
    // is.
    Error(lines.size() < 2 ? lines[0].number : lines[1].number,
          "the line \"pool ...\" that names the pool should follow");
    return false;
  }
  if (DigestText(lines[1].text.substr(kPoolStart.size())) != PoolDigest(teams_)) {
    Error(lines[1].number, "made for another pool: the teams differ");
    return false;
  }
  if (lines.size() < 3 || lines[2].text.substr(0, kNameStart.size()) != kNameStart) {
    Error(lines.size() < 3 ? lines[1].number : lines[2].number,
          "the line \"name ...\" with the member's name should follow");
    return false;
  }
  // Taken without trimming, so blanks at either end of the name stay part of it.
  entry_.name = lines[2].text.substr(kNameStart.size());
  entry_.name_place = "line " + std::to_string(lines[2].number);
  return true;
}

void PicksReader::ReadGame(const Line& line) {
  const std::string_view text = line.text;
  // The first colon is the one after the number, so a team name may hold colons itself: "game 3:
  // A: B" gives "A: B".
  const size_t colon = text.find(':');
  std::optional<int> game;
  if (text.substr(0, kGameStart.size()) == kGameStart && colon != std::string_view::npos) {
    game = GameNumber(text.substr(kGameStart.size(), colon - kGameStart.size()));
  }
  if (!game) {
    Error(line.number, "not a line \"game N: TEAM\" with N from 1 to 63");
    return;
  }
  const std::string place = "line " + std::to_string(line.number);
  // pick_places rather than picks marks a game as seen, since a line such as "game 5:" has an
  // empty team but still counts. On a repeat the first pick stays.
  if (!entry_.pick_places[*game].empty()) {
    Error(line.number,
          "game " + std::to_string(*game) + " again (first on " + entry_.pick_places[*game] + ")");
    return;
  }
  // One blank after the colon; the rest is the name as the form wrote it.
  std::string_view team = text.substr(colon + 1);
  // Only one blank goes, so a team name that starts with a blank itself comes back whole.
  if (!team.empty() && team.front() == ' ') team.remove_prefix(1);
  entry_.picks[*game] = team;
  entry_.pick_places[*game] = place;
}

void PicksReader::ReportMissingGames(int last_line) {
  std::vector<int> missing;
  for (int slot = 1; slot <= bracket::kSlots; ++slot) {
    if (entry_.pick_places[slot].empty()) missing.push_back(slot);
  }
  if (!missing.empty()) Error(last_line, GameList(missing) + " missing");
}

ReadOutcome PicksReader::Read(std::string_view text) {
  const std::vector<Line> lines = SplitLines(text);
  if (ReadHeading(lines)) {
    for (size_t i = 3; i < lines.size(); ++i) ReadGame(lines[i]);
    // A true ReadHeading means there are at least three lines, so back() exists. Games on lines
    // that were refused are listed as missing too.
    ReportMissingGames(lines.back().number);
  }
  ReadOutcome outcome;
  if (errors_.empty()) outcome.members.push_back(std::move(entry_));
  outcome.errors = std::move(errors_);
  return outcome;
}

}  // namespace

std::string PoolDigest(const TeamList& teams) {
  uint64_t hash = 0xcbf29ce484222325u;
  auto add = [&hash](unsigned char byte) {
    hash ^= byte;
    hash *= 0x100000001b3u;
  };
  for (int team = 1; team <= bracket::kTeams; ++team) {
    for (char c : teams[team]) add(static_cast<unsigned char>(c));
    add('\n');
  }
  // 16 digits and the ending NUL. The zero padding in the format keeps the length at 16 when the
  // hash has leading zeros, which the comparison with the pool line relies on.
  char hex[17];
  // NOLINTNEXTLINE(cert-err33-c): the buffer holds every value of the format
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

// The mirror of PicksReader: the single blank written after each colon is the one ReadGame takes
// off.
std::string WritePicksText(const TeamList& teams, const Member& member) {
  std::string text = std::string(kPicksFormatLine) + "\n";
  text += std::string(kPoolStart) + PoolDigest(teams) + "\n";
  text += std::string(kNameStart) + member.name + "\n";
  for (int slot = 1; slot <= bracket::kSlots; ++slot) {
    text += std::string(kGameStart) + std::to_string(slot) + ": " + member.picks[slot] + "\n";
  }
  return text;
}

ReadOutcome ReadPicksText(std::string_view text, const std::string& source, const TeamList& teams) {
  return PicksReader(source, teams).Read(text);
}

}  // namespace dribloto::organiser
