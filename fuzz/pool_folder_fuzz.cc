// A pool folder loaded and reported on from the fuzzer's bytes, as
// dribloto-standings does it, in memory. Lines at the start set the folder:
//   @season M R W   a whole pool of M members, R rounds of results, weights set W
//   @file NAME      the lines up to "@end" become file NAME (CR LF each)
//   @count N        the master file's participant count becomes N
//   @drop NAME      file NAME is removed
//   @raw NAME       the rest of the input, byte for byte, becomes file NAME
// Whatever the files hold, loading and the analysis end with a pool or a
// Failure that names a file, and every report made of a pool keeps its form.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "console/data_files.h"
#include "console/failure.h"
#include "console/line_model.h"
#include "fuzz_check.h"
#include "standings/engine/analysis.h"
#include "standings/failure_message.h"
#include "standings/load.h"
#include "standings/page/html_report.h"
#include "standings/reports/csv_report.h"
#include "standings/reports/json_report.h"
#include "standings/reports/report_forms.h"
#include "standings/reports/text_report.h"
#include "support/memory_file_system.h"
#include "support/season_oracle.h"

namespace {

using namespace dribloto;
using namespace dribloto::standings;

// Fewer draws than the program makes, so that each input runs quickly.
constexpr int64_t kSamples = 64;

void SetCount(MemoryFileSystem& fs, long count) {
  std::string master = fs.Get("dribloto.mas");
  size_t end = master.size();
  while (end > 0 && (master[end - 1] == '\r' || master[end - 1] == '\n')) --end;
  const size_t start = master.find_last_of("\r\n", end ? end - 1 : 0);
  master =
      master.substr(0, start == std::string::npos ? 0 : start + 1) + std::to_string(count) + "\r\n";
  fs.Set("dribloto.mas", master);
}

void ReadFolder(std::string_view input, MemoryFileSystem& fs) {
  size_t pos = 0;
  auto next_line = [&](std::string& line) {
    if (pos >= input.size()) return false;
    size_t end = input.find('\n', pos);
    if (end == std::string_view::npos) end = input.size();
    line = std::string(input.substr(pos, end - pos));
    pos = end + 1;
    return true;
  };
  std::string line;
  while (pos < input.size() && input[pos] == '@' && next_line(line)) {
    std::istringstream words(line.substr(1));
    std::string verb, name;
    words >> verb;
    if (verb == "season") {
      long members = 0, rounds = 0, weights = 0;
      words >> members >> rounds >> weights;
      members = std::clamp(members, 0L, 15L);
      fs.Set("dribloto.mas", season::MasterFile(static_cast<int>(members)));
      for (int k = 1; k <= members; ++k) fs.Set(season::PicksFileName(k), season::PicksFile(k));
      fs.Set("dribloto.dat", season::ResultsFile(static_cast<int>(std::clamp(rounds, 0L, 6L))));
      fs.Set("dribloto.wgt", season::WeightsFile(static_cast<int>(std::clamp(weights, 0L, 7L))));
    } else if (verb == "file" && words >> name) {
      std::string contents;
      while (next_line(line) && line != "@end") contents += line + "\r\n";
      fs.Set(name, contents);
    } else if (verb == "count") {
      long count = 0;
      words >> count;
      SetCount(fs, count);
    } else if (verb == "drop" && words >> name) {
      fs.files().erase(name);
    } else if (verb == "raw" && words >> name) {
      fs.Set(name, std::string(input.substr(std::min(pos, input.size()))));
      return;
    }
  }
}

bool IsUtf8(const std::string& text) {
  return ToUtf8(text) == text;
}

void CheckReports(const Standings& standings) {
  for (bool utf8 : {true, false}) {
    const std::string text = TextReport(standings, utf8);
    FUZZ_CHECK(!text.empty() && text.back() == '\n');
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
         start = end + 1) {
      FUZZ_CHECK(ColumnCount(text.substr(start, end - start), utf8) <= kLineWidth);
    }
  }
  const std::string json = JsonReport(standings);
  FUZZ_CHECK(IsUtf8(json));
  for (char c : json) FUZZ_CHECK(c == '\n' || static_cast<unsigned char>(c) >= 0x20);
  const std::string csv = CsvReport(standings);
  FUZZ_CHECK(IsUtf8(csv));
  const std::string html = HtmlReport(standings);
  FUZZ_CHECK(IsUtf8(html));
  FUZZ_CHECK(html.find("<script") == std::string::npos);
  FUZZ_CHECK(html == HtmlReport(standings));
}

void CheckStandings(const Pool& pool, const Standings& standings) {
  FUZZ_CHECK(standings.members.size() == pool.members.size());
  FUZZ_CHECK(standings.games_played + standings.games_left == bracket::kSlots);
  double total = 0;
  for (const MemberStanding& m : standings.members) {
    FUZZ_CHECK(m.rank >= 1 && m.rank <= static_cast<int>(standings.members.size()));
    FUZZ_CHECK(m.behind >= 0);
    FUZZ_CHECK(m.can_win == m.path.has_value());
    if (m.path) FUZZ_CHECK(static_cast<int>(m.path->size()) == standings.games_left);
    FUZZ_CHECK(m.win_chance >= 0 && m.win_chance <= 1);
    FUZZ_CHECK(m.can_win || m.win_chance == 0);
    total += m.win_chance;
  }
  FUZZ_CHECK(standings.members.empty() || std::fabs(total - 1) < 1e-9);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MemoryFileSystem fs;
  ReadFolder(std::string_view(reinterpret_cast<const char*>(data), size), fs);
  const auto before = fs.files();
  DataFiles files(fs);
  Pool pool;
  try {
    pool = LoadStandingsPool(files);
  } catch (const Failure& failure) {
    FUZZ_CHECK(!failure.detail().empty());
    FUZZ_CHECK(DescribeFailure(failure, "pool").find('\n') == std::string::npos);
    FUZZ_CHECK(fs.files() == before);
    return 0;
  }
  FUZZ_CHECK(pool.members.size() <= static_cast<size_t>(kPoolCapacity));
  const Standings standings = Analyze(pool, {.samples = kSamples, .threads = 1, .progress = {}});
  CheckStandings(pool, standings);
  CheckReports(standings);
  FUZZ_CHECK(fs.files() == before);
  return 0;
}
