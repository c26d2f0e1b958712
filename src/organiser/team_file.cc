/*
 * Turns the text of a team file into 64 names in bracket order, with the region names when it is
 * CSV. ParseTeamFile strips a byte order mark and picks the reader: NameLines for plain lines,
 * FromCsv for rows. Both keep the line each name came from, so that CheckNames can point at it in
 * a complaint. CheckNames must pass before the names are copied into the list, because the copy
 * reads 64 entries without testing the count.
 */
#include "organiser/team_file.h"

#include <map>

#include "console/failure.h"
#include "console/pool_settings.h"
#include "organiser/command.h"
#include "organiser/import_check.h"
#include "organiser/picks_csv.h"

namespace dribloto::organiser {
namespace {

constexpr int kPerRegion = 16;
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A name and where it was read.
struct Entry {
  std::string name;
  std::string place;  // "line 5"
};

// The index is the team number less one: index 64 is the 65th team, and a repeated name is
// reported with the number of its first use, which emplace leaves in the map. Too few names can
// show only after the loop.
void CheckNames(const std::vector<Entry>& entries) {
  std::map<std::string, size_t> seen;
  for (size_t k = 0; k < entries.size(); ++k) {
    const Entry& entry = entries[k];
    if (k == static_cast<size_t>(bracket::kTeams)) {
      throw Failure(entry.place + ": a 65th team; the bracket has 64");
    }
    if (const std::string problem = TeamNameProblem(entry.name); !problem.empty()) {
      throw Failure(entry.place + ": " + problem);
    }
    const auto [at, fresh] = seen.emplace(entry.name, k);
    if (!fresh) {
      throw Failure(entry.place + ": " + Quoted(entry.name) + " is team " +
                    std::to_string(at->second + 1) +
                    " already; every team needs a name of its own");
    }
  }
  if (entries.size() < static_cast<size_t>(bracket::kTeams)) {
    throw Failure(std::to_string(entries.size()) + " teams; the bracket needs 64");
  }
}

std::vector<Entry> NameLines(std::string_view text) {
  std::vector<Entry> entries;
  // Blank lines are skipped but still counted, so the number matches the file.
  for (int line = 1; !text.empty(); ++line) {
    const size_t end = text.find('\n');
    std::string_view name = text.substr(0, end);
    // A last line without a line end needs the npos case: npos + 1 wraps to 0, so nothing would be
    // removed and the loop would not end.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!name.empty() && name.back() == '\r') name.remove_suffix(1);
    name = Trimmed(name);
    if (!name.empty()) entries.push_back({std::string(name), "line " + std::to_string(line)});
  }
  return entries;
}

TeamFile FromCsv(std::string_view text) {
  const CsvParse parse = ParseCsv(text);
  if (!parse.error.empty()) throw Failure(parse.error);
  std::vector<Entry> entries;
  std::vector<std::string> regions;
  for (size_t k = 1; k < parse.records.size(); ++k) {
    const CsvRecord& record = parse.records[k];
    const std::string place = "line " + std::to_string(record.line);
    bool empty = true;
    for (const std::string& field : record.fields) empty = empty && Trimmed(field).empty();
    if (empty) continue;  // a spreadsheet's trailing rows
    if (record.fields.size() != 2) throw Failure(place + ": not two fields (region,team)");
    const std::string region(Trimmed(record.fields[0]));
    const size_t index = entries.size() / kPerRegion;
    // Entries 0, 16, 32 and 48 open a region, and the rows between must repeat its name. Entry 64
    // gives index 4, which fits neither branch, so the row is kept and CheckNames reports the 65th
    // team.
    if (entries.size() % kPerRegion == 0 && index < static_cast<size_t>(bracket::kRegions)) {
      if (!IsStorableSetting(region)) throw Failure(place + ": the region needs a name");
      for (size_t r = 0; r < regions.size(); ++r) {
        if (regions[r] == region) {
          throw Failure(place + ": region " + Quoted(region) + " has its sixteen teams already");
        }
      }
      regions.push_back(region);
    } else if (index < regions.size() && region != regions[index]) {
      throw Failure(place + ": region " + Quoted(region) + " where " + Quoted(regions[index]) +
                    " has " + std::to_string(entries.size() % kPerRegion) +
                    " of its sixteen teams; each region's rows come together");
    }
    entries.push_back({std::string(Trimmed(record.fields[1])), place});
  }
  CheckNames(entries);
  TeamFile file;
  for (int team = 1; team <= bracket::kTeams; ++team) file.teams[team] = entries[team - 1].name;
  file.regions = regions;
  return file;
}

// Only this exact lower-case header, blanks around it aside, makes the text CSV; otherwise the
// first line is read as a team name.
bool IsCsv(std::string_view text) {
  std::string_view first = text.substr(0, text.find('\n'));
  if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
  return Trimmed(first) == "region,team";
}

}  // namespace

std::string TeamNameProblem(const std::string& name) {
  if (name.empty()) return "the team's name is empty";
  if (name.find('"') != std::string::npos) {
    return "the team's name " + Quoted(name) +
           " holds a double quote, which the pool's files cannot hold";
  }
  // Where char is signed, bytes from 0x80 up are negative and without the cast would count as
  // below 0x20, so UTF-8 accents would be refused.
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      return "the team's name " + Quoted(name) + " holds a control character";
    }
  }
  if (const int count = CharacterCount(name); count > kMaxNameCharacters) {
    return "the team's name has " + std::to_string(count) + " characters; at most " +
           std::to_string(kMaxNameCharacters);
  }
  return "";
}

TeamFile ParseTeamFile(std::string_view text) {
  // Left in place, the mark would hide a CSV header or become part of the first name.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(3);
  if (IsCsv(text)) return FromCsv(text);
  const std::vector<Entry> entries = NameLines(text);
  CheckNames(entries);
  TeamFile file;
  for (int team = 1; team <= bracket::kTeams; ++team) file.teams[team] = entries[team - 1].name;
  return file;
}

}  // namespace dribloto::organiser
