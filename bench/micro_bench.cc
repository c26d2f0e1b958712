// Micro-benchmarks of the pure work behind each screen: the answer rules,
// reading a picks file, scoring a pool, the summary order and the consensus
// counts. Inputs are built once outside the timed loops.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "consensus/consensus.h"
#include "console/answers.h"
#include "console/data_files.h"
#include "console/file_system.h"
#include "console/terminal.h"
#include "pool/picks_file.h"
#include "scoring/scoring.h"
#include "scoring/summary.h"
#include "season.h"
#include "support/test_run.h"

namespace dribloto {
namespace {

using bench::Choice;
using bench::kMembers;
using bench::TeamName;

void BM_TextAnswer(benchmark::State& state, const char* line) {
  for (auto _ : state) benchmark::DoNotOptimize(ParseTextAnswer(line));
}
BENCHMARK_CAPTURE(BM_TextAnswer, yes, "y");
BENCHMARK_CAPTURE(BM_TextAnswer, team_name, "  North Fork Miners  ");
BENCHMARK_CAPTURE(BM_TextAnswer, quoted_comma, "\"Smith, Ann\"  ");
BENCHMARK_CAPTURE(BM_TextAnswer, refused_comma, "Smith, Ann");

void BM_IntegerAnswer(benchmark::State& state, const char* line) {
  for (auto _ : state) benchmark::DoNotOptimize(ParseIntegerAnswer(line));
}
BENCHMARK_CAPTURE(BM_IntegerAnswer, game_choice, "1");
BENCHMARK_CAPTURE(BM_IntegerAnswer, weight_32767, "32767");
BENCHMARK_CAPTURE(BM_IntegerAnswer, half_to_even, " 2.5 ");
BENCHMARK_CAPTURE(BM_IntegerAnswer, exponent, "-1.25E+3");
BENCHMARK_CAPTURE(BM_IntegerAnswer, overflow, "40000");
BENCHMARK_CAPTURE(BM_IntegerAnswer, refused_letter, "y");

// One member's picks as the season's pick entry makes them.
PickList PicksOf(int who) {
  PickList picks{};
  for (int slot = 1; slot <= 63; ++slot) {
    int game = slot <= 32 ? 2 * slot : 2 * slot - 64;
    int chosen = game - 2 + Choice(who, slot);
    picks[slot] = slot <= 32 ? TeamName(chosen) : picks[chosen];
  }
  return picks;
}

std::string PicksFile(int who) {
  PickList picks = PicksOf(who);
  ValueWriter writer;
  writer.Text("Member " + std::to_string(who));
  for (int slot = 1; slot <= 63; ++slot) writer.Text(picks[slot]);
  return writer.contents();
}

// The 64 values of a picks file, by the file value rule, from the bytes on
// disk; the bytes are copied in as DataFiles::Open hands them over.
void BM_ReadPicksFile(benchmark::State& state) {
  const std::string contents = PicksFile(1);
  for (auto _ : state) {
    ValueReader reader(contents, "dribloto.001");
    Member member;
    member.name = reader.ReadText();
    for (int slot = 1; slot <= 63; ++slot) member.picks[slot] = reader.ReadText();
    benchmark::DoNotOptimize(member);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(contents.size()));
}
BENCHMARK(BM_ReadPicksFile);

// A folder on the disk for the file benchmarks, removed afterwards.
class DiskFolder {
 public:
  DiskFolder() {
    char name[] = "/tmp/dribloto-micro.XXXXXX";
    path_ = mkdtemp(name) ? name : "";
  }
  ~DiskFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A picks file opened, read and closed on the disk, then read by the value
// rule: what scoring and the consensus report each do 15 times a run.
void BM_OpenPicksFileOnDisk(benchmark::State& state) {
  DiskFolder folder;
  RealFileSystem disk(folder.path());
  DataFiles files(disk);
  files.Replace("dribloto.001", PicksFile(1));
  for (auto _ : state) benchmark::DoNotOptimize(ReadPicksFile(files, 1));
}
BENCHMARK(BM_OpenPicksFileOnDisk);

// Replacing a picks file on the disk: a temporary file written and forced to
// the disk, renamed over the old one, and the folder forced. Real time is
// mostly the disk; CPU time is what the program pays.
void BM_ReplacePicksFileOnDisk(benchmark::State& state) {
  DiskFolder folder;
  RealFileSystem disk(folder.path());
  DataFiles files(disk);
  const std::string contents = PicksFile(1);
  for (auto _ : state) files.Replace("dribloto.001", contents);
}
BENCHMARK(BM_ReplacePicksFileOnDisk)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The members' picks and the season's actual winners, `count` of them on file.
struct SeasonPool {
  std::vector<PickList> picks;
  Results results;
  RoundWeights weights = {0, 1, 2, 4, 8, 16, 32};
  explicit SeasonPool(int count = 63) {
    for (int who = 1; who <= kMembers; ++who) picks.push_back(PicksOf(who));
    const PickList winners = PicksOf(0);
    results.lines.assign(winners.begin() + 1, winners.begin() + 1 + count);
  }
};

void BM_ScorePool(benchmark::State& state) {
  const SeasonPool pool(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    int32_t total = 0;
    for (const PickList& picks : pool.picks) total += ScorePicks(picks, pool.results, pool.weights);
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_ScorePool)->Arg(32)->Arg(63);

// The listing order for 15 scores made with weights 1 and with weights 32767:
// the work must not follow how large the scores can get.
void BM_SummaryOrder(benchmark::State& state) {
  const SeasonPool pool;
  RoundWeights weights{};
  weights.fill(static_cast<int16_t>(state.range(0)));
  std::vector<MemberScore> scores;
  for (const PickList& picks : pool.picks) {
    scores.push_back({"", ScorePicks(picks, pool.results, weights)});
  }
  for (auto _ : state) benchmark::DoNotOptimize(SummaryOrder(scores));
  state.counters["score_bound"] = 63 * static_cast<double>(state.range(0));
}
BENCHMARK(BM_SummaryOrder)->Arg(1)->Arg(32767);

// The consensus counts through the whole report: 15 picks files read from
// memory, counted for each of the seven sections and printed to a string.
void BM_ConsensusReport(benchmark::State& state) {
  TestRun run;
  for (int team = 1; team <= 64; ++team) run.state.teams[team] = TeamName(team);
  run.state.participant_count = kMembers;
  for (int who = 1; who <= kMembers; ++who) run.fs.Set(PicksFileName(who), PicksFile(who));
  for (auto _ : state) {
    run.screen.AddInput("y");
    run.printed.clear();
    RunConsensus(run.state, run.io);
    benchmark::DoNotOptimize(run.printed.data());
  }
  state.counters["printed_bytes"] = static_cast<double>(run.printed.size());
}
BENCHMARK(BM_ConsensusReport);

// A terminal that works as the plain one does, with the typed lines in
// memory and the screen bytes kept in a string: no system calls.
class ScriptTerminal : public Terminal {
 public:
  explicit ScriptTerminal(const std::vector<std::string>& lines) : lines_(lines) {}
  void Put(std::string_view bytes) override { out_.append(bytes); }
  void Wrap() override { out_ += '\n'; }
  void EndLine() override { out_ += '\n'; }
  void Flush() override {
    bytes_ += out_.size();
    out_.clear();
  }
  bool utf8() const override { return true; }
  void Clear() override { out_ += '\f'; }
  bool GotoRow(int) override { return false; }
  std::optional<std::string> ReadLine(std::string_view) override {
    if (next_ == lines_.size()) return std::nullopt;
    return lines_[next_++];
  }
  bool EchoesInput() const override { return false; }
  bool WaitKey() override { return ReadLine("").has_value(); }
  void DiscardTypeahead() override {}
  bool finished() const { return next_ == lines_.size(); }

 private:
  const std::vector<std::string>& lines_;
  size_t next_ = 0;
  std::string out_;
  size_t bytes_ = 0;
};

// The whole scripted season inside one process, with the folder in memory:
// the program's own work, without process start-up or system calls.
void BM_SeasonInMemory(benchmark::State& state) {
  const std::vector<bench::ScriptedRun> runs = bench::Season();
  for (auto _ : state) {
    MemoryFileSystem fs;
    std::string printed;
    for (const bench::ScriptedRun& run : runs) {
      ScriptTerminal terminal(run.lines);
      Console console(terminal);
      DataFiles files(fs);
      Printer printer(std::make_unique<StringPort>(&printed), true);
      Io io{console, printer, files};
      if (Run(io) != 0 || !terminal.finished()) state.SkipWithError("left the script");
    }
    benchmark::DoNotOptimize(printed.data());
  }
}
BENCHMARK(BM_SeasonInMemory)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dribloto

BENCHMARK_MAIN();
