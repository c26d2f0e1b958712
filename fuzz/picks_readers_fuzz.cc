// The import's two readers, the .picks text and the CSV, over arbitrary
// bytes, then the import check over whatever they read. Nothing may crash or
// throw; every complaint names the file; what is read writes back and reads
// again the same; CSV fields survive quoting.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "organiser/import_check.h"
#include "organiser/picks_csv.h"
#include "organiser/picks_format.h"
#include "support/bracket_pool.h"

namespace {

using namespace dribloto;
using namespace dribloto::organiser;

bool NamesTheFile(const std::string& error) {
  return error.rfind("f: ", 0) == 0;
}

void CheckPicks(std::string_view text, const TeamList& teams) {
  const ReadOutcome read = ReadPicksText(text, "f", teams);
  for (const std::string& error : read.errors) FUZZ_CHECK(NamesTheFile(error));
  FUZZ_CHECK(read.members.size() == (read.errors.empty() ? 1u : 0u));
  for (const ImportEntry& entry : read.members) {
    Member member{entry.name, entry.picks};
    // A value ending in a carriage return reads back without it: the line
    // end CR LF. No name or team holds one.
    bool line_end = member.name.find('\r') != std::string::npos;
    for (const std::string& pick : member.picks) line_end |= pick.find('\r') != std::string::npos;
    if (line_end) continue;
    const ReadOutcome again = ReadPicksText(WritePicksText(teams, member), "f", teams);
    FUZZ_CHECK(again.errors.empty() && again.members.size() == 1);
    FUZZ_CHECK(again.members[0].name == member.name && again.members[0].picks == member.picks);
  }
}

void CheckCsv(std::string_view text, const TeamList& teams) {
  const CsvParse parse = ParseCsv(text);
  if (parse.error.empty()) {
    std::string rewritten;
    for (const CsvRecord& record : parse.records) {
      for (size_t k = 0; k < record.fields.size(); ++k) {
        rewritten += (k ? "," : "") + CsvField(record.fields[k]);
      }
      rewritten += "\r\n";
    }
    const CsvParse again = ParseCsv(rewritten);
    FUZZ_CHECK(again.error.empty() && again.records.size() == parse.records.size());
    for (size_t r = 0; r < parse.records.size(); ++r) {
      FUZZ_CHECK(again.records[r].fields == parse.records[r].fields);
    }
  }
  const ReadOutcome read = ReadPicksCsv(text, "f", teams);
  for (const std::string& error : read.errors) FUZZ_CHECK(NamesTheFile(error));
  std::vector<Member> members;
  for (const ImportEntry& entry : read.members) members.push_back({entry.name, entry.picks});
  const ReadOutcome again = ReadPicksCsv(WritePicksCsv(members), "f", teams);
  FUZZ_CHECK(again.members.size() == members.size());
  for (size_t k = 0; k < members.size(); ++k) {
    FUZZ_CHECK(again.members[k].name == members[k].name);
    FUZZ_CHECK(again.members[k].picks == members[k].picks);
  }
}

}  // namespace

// The first byte chooses the reader: even for .picks, odd for CSV.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const TeamList teams = test_support::NumberedTeams();
  ReadOutcome read;
  if (data[0] % 2 == 0) {
    CheckPicks(text, teams);
    read = ReadPicksText(text, "f", teams);
  } else {
    CheckCsv(text, teams);
    read = ReadPicksCsv(text, "f", teams);
  }
  const ImportCheck check = CheckImport(teams, {}, read.members, data[0] & 2);
  // Members past the pool's room are checked but not kept.
  FUZZ_CHECK(check.members.size() == std::min<size_t>(read.members.size(), kPoolCapacity));
  for (const std::string& error : check.errors) {
    FUZZ_CHECK(NamesTheFile(error) || error.rfind("the pool has ", 0) == 0);
  }
  return 0;
}
