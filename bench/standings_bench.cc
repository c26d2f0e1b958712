// The standings engine against the yardstick and over generated pools:
//   standings_bench yardstick   exact counts with 31 games left, engine and
//                               yardstick, then the engine on 1..all cores
//   standings_bench stages      the whole analysis at 0, 32, 48, 56, 60, 62
//                               results for 2, 7 and 15 members
//   standings_bench cores [R]   the exact counts of `yardstick` on 1..all
//                               cores only, best of R (default 3), checked
//                               against the top-down search
//   standings_bench plain [R [POOL]]  the engine's side of `yardstick`, on
//                               the fastest kernel and the portable one,
//                               best of R (default 3)
//   standings_bench can-win [N] can_win and path for every member of N pools
//                               (default 1000) at every stage
//   standings_bench sampled     1,000,000 drawn completions before Round 1
//   standings_bench sampled-ratings  the same under ratings, by the eighths'
//                               tables and game by game
//   standings_bench scenarios [R [POOL]] the whole --json report (scenarios
//                               and history, equal and ratings) against plain
//                               chances after Rounds 1 and 2, best of R
//   standings_bench memory S M [whole|ratings]  one analysis at S results, M
//                               members (plain, or the whole report); peak RSS
//   standings_bench report KIND POOL  one report of pool POOL (0-7) on all
//                               cores, KIND plain, equal or ratings, for
//                               timing the whole process from outside
// The modes run on the fastest kernel, or the one DRIBLOTO_KERNEL names.
// Every answer is checked (against the yardstick, a walk over every
// completion, or by scoring the path given) before a time is printed; a
// wrong answer ends the program with status 1.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "standings/engine/analysis.h"
#include "standings/engine/field.h"
#include "standings/engine/game_model.h"
#include "standings/engine/kernel.h"
#include "standings/engine/scenarios.h"
#include "standings/engine/win_count.h"
#include "standings/engine/win_search.h"
#include "standings/reports/json_report.h"
#include "standings_bench.h"
#include "support/pool_generator.h"
#include "yardstick.h"

namespace dribloto::bench {
namespace {

using standings::Analyze;
using standings::Standings;
using test_support::GeneratePool;
using test_support::PickStyle;
using test_support::PoolShape;

// Checks every figure that a walk over every completion gives.
void CheckAgainst(const Standings& standings, const YardstickCount& expected,
                  const std::string& label) {
  // One completion is worth 360360 units, a number divisible by everything from 1 to 15, so an
  // even split among up to 15 members stays whole: two get 180180 each.
  const double whole = 360360.0 * static_cast<double>(expected.completions);
  for (const standings::MemberStanding& member : standings.members) {
    // Members are numbered from 1, the yardstick's arrays from 0.
    const size_t k = member.number - 1;
    const double chance = static_cast<double>(expected.units[k]) / whole;
    // The best score and can_win must agree exactly. The chance gets a tolerance of 1e-12, as the
    // two sides may round their floating-point steps differently.
    if (member.max_possible != expected.best[k] || member.can_win != expected.can_win[k] ||
        std::fabs(member.win_chance - chance) > 1e-12) {
      Wrong(label + ", " + member.name);
    }
  }
}

// A member's path must be a completion that leaves nobody above them.
void CheckPaths(const Pool& pool, const Standings& standings, const std::string& label) {
  for (const standings::MemberStanding& member : standings.members) {
    // A path must be there exactly when can_win is set, so both a missing and a surplus path are
    // wrong.
    if (member.can_win != member.path.has_value()) Wrong(label + ": path without can_win");
    if (!member.path) continue;
    // Indexed by slot number from 1, so entry 0 stays unused. Winners and scores start afresh for
    // each member, since every path describes a different completion.
    std::array<std::string, bracket::kSlots + 1> winners{};
    std::vector<int32_t> scores(pool.members.size());
    const int played = pool.results.played();
    for (int slot = 1; slot <= bracket::kSlots; ++slot) {
      // A slot's contenders are either two teams or the winners of two other slots. Going up in
      // slot order means those winners are already filled in when they are needed.
      const bracket::Contenders c = bracket::ContendersOf(slot);
      const std::string& a = c.from_teams ? pool.teams[c.first] : winners[c.first];
      const std::string& b = c.from_teams ? pool.teams[c.second] : winners[c.second];
      // The path holds team indices for the open slots only. With 32 results, slot 33 reads entry
      // 0 and slot 63 reads entry 30. An index outside either container throws through at().
      winners[slot] = slot <= played ? pool.results.Winner(slot)
                                     : pool.teams.at(member.path->at(slot - played - 1));
      // Rejects a path that lets a team win a game it never reached, for instance after losing in
      // an earlier round.
      if (winners[slot] != a && winners[slot] != b) Wrong(label + ": path is no completion");
      for (size_t k = 0; k < scores.size(); ++k) {
        // Picks are compared by team name, and a hit earns the weight of the slot's round.
        if (pool.members[k].picks[slot] == winners[slot]) {
          scores[k] += pool.weights[bracket::RoundOf(slot)];
        }
      }
    }
    // Being level with the highest score is enough, so a shared first place counts as a win.
    if (*std::max_element(scores.begin(), scores.end()) != scores[member.number - 1]) {
      Wrong(label + ": " + member.name + " does not win on their path");
    }
  }
}

// The yardstick over several pools at once, one thread each; each count's
// own CPU time.
struct Timed {
  YardstickCount count;
  double cpu;
};
std::vector<Timed> YardsticksInParallel(const std::vector<Pool>& pools) {
  std::vector<std::future<Timed>> runs;
  for (const Pool& pool : pools) {
    // The launch policy forces a real thread; the default could put the work off until get().
    // Capturing the pool by reference works because every future is collected before this function
    // returns.
    runs.push_back(std::async(std::launch::async, [&pool] {
      // Read inside the worker on both sides of the count, so the time of the other threads stays
      // out of it.
      const double start = ThreadCpu();
      YardstickCount count = CountEveryCompletion(pool);
      return Timed{std::move(count), ThreadCpu() - start};
    }));
  }
  std::vector<Timed> out;
  // Collected in starting order and not in finishing order, so out[i] belongs to pools[i]. An
  // exception in a worker comes out here.
  for (auto& run : runs) out.push_back(run.get());
  return out;
}

// 1, 2, 4, 8, 12 (when there are more) and every core.
std::vector<int> ThreadCounts() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  std::vector<int> counts = {1, 2, 4, 8};
  // On 6 cores the list {1, 2, 4, 8, 6} loses the 8 and becomes {1, 2, 4, 6}. On 4 cores {1, 2, 4,
  // 8, 4} becomes {1, 2, 4, 4}, and unique drops the second 4. On 12 cores the 12 is added twice
  // and kept once.
  if (cores > 8) counts.push_back(12);
  counts.push_back(cores);
  counts.erase(std::remove_if(counts.begin(), counts.end(), [&](int n) { return n > cores; }),
               counts.end());
  counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
  return counts;
}

int Yardstick() {
  std::vector<Pool> pools;
  std::vector<std::string> labels;
  RoundOnePools(pools, labels);
  std::printf(
      "### Exact win chances, 31 games left, 15 members (engine on one thread, %s kernel)\n\n",
      standings::KernelName(BenchKernel()));
  std::fflush(stdout);
  const std::vector<struct Timed> yardsticks = YardsticksInParallel(pools);
  std::printf("| pool | yardstick CPU | engine CPU | ratio |\n|---|---|---|---|\n");
  double sum_ratio = 0, worst_ratio = 1e9;
  for (size_t i = 0; i < pools.size(); ++i) {
    const Run engine = TimedAnalysis(pools[i], 1, 3);
    CheckAgainst(engine.standings, yardsticks[i].count, labels[i]);
    const double ratio = yardsticks[i].cpu / engine.cpu;
    sum_ratio += ratio;
    worst_ratio = std::min(worst_ratio, ratio);
    std::printf("| %s | %.1f s | %.3f s | %.0fx |\n", labels[i].c_str(), yardsticks[i].cpu,
                engine.cpu, ratio);
  }
  std::printf("\nratio: mean %.0fx, lowest %.0fx\n\n", sum_ratio / pools.size(), worst_ratio);

  std::printf("### The same count on more cores (sum over the %zu pools, best of 3)\n\n",
              pools.size());
  std::printf("| threads | wall | CPU | speed-up | efficiency |\n|---|---|---|---|---|\n");
  double one = 0;
  for (int threads : ThreadCounts()) {
    double wall = 0, cpu = 0;
    for (size_t i = 0; i < pools.size(); ++i) {
      const Run run = TimedAnalysis(pools[i], threads, 3);
      CheckAgainst(run.standings, yardsticks[i].count, labels[i]);
      wall += run.wall;
      cpu += run.cpu;
    }
    if (threads == 1) one = wall;
    std::printf("| %d | %.3f s | %.3f s | %.2f | %.0f%% |\n", threads, wall, cpu, one / wall,
                100 * one / wall / threads);
  }
  return 0;
}

// The cores table alone, without the yardstick's minutes: every answer is
// checked against the top-down search, a second way of counting.
int Cores(int repeats) {
  std::vector<Pool> pools;
  std::vector<std::string> labels;
  RoundOnePools(pools, labels);
  // The expected units per pool and member, computed once before the table so that their cost is
  // in none of the timings.
  std::vector<std::vector<int64_t>> expected;
  for (const Pool& pool : pools) {
    const standings::Field field(pool);
    expected.push_back(standings::CountWinUnitsBySearch(field, standings::PointBounds(field), 0));
  }
  std::printf(
      "### Exact counts, 31 games left, 15 members, on more cores (sum over the %zu "
      "pools, best of %d)\n\n",
      pools.size(), repeats);
  std::printf("| threads | wall | CPU | speed-up | efficiency |\n|---|---|---|---|---|\n");
  double one = 0;
  for (int threads : ThreadCounts()) {
    double wall = 0, cpu = 0;
    for (size_t i = 0; i < pools.size(); ++i) {
      const Run run = TimedAnalysis(pools[i], threads, repeats);
      for (const standings::MemberStanding& member : run.standings.members) {
        // Compared without a tolerance, unlike CheckAgainst. The engine's chance has to be the
        // same double as this quotient, on every number of threads.
        if (member.win_chance !=
            static_cast<double>(expected[i][member.number - 1]) / kRoundOneWhole) {
          Wrong(labels[i] + ", " + member.name + " on " + std::to_string(threads) + " threads");
        }
      }
      wall += run.wall;
      cpu += run.cpu;
    }
    if (threads == 1) one = wall;
    std::printf("| %d | %.3f s | %.3f s | %.2f | %.0f%% |\n", threads, wall, cpu, one / wall,
                100 * one / wall / threads);
    // Each row appears as soon as it is measured, since the whole table can take a while.
    std::fflush(stdout);
  }
  return 0;
}

int Stages() {
  const int stages[] = {0, 32, 48, 56, 60, 62};
  const int sizes[] = {2, 7, 15};
  std::vector<Pool> pools;
  std::vector<std::string> labels;
  for (int results : stages) {
    for (int members : sizes) {
      // The two styles alternate in the innermost loop, so even indices are realistic and odd ones
      // uniform. The table below tells the style from the index and depends on this order.
      for (PickStyle style : {PickStyle::kRealistic, PickStyle::kUniform}) {
        pools.push_back(GeneratePool({members, results, style, 7, kDoubling}));
        labels.push_back(std::to_string(results) + " results, " + std::to_string(members) +
                         " members, " + StyleName(style));
      }
    }
  }
  // Check first: every state with 31 or fewer games left against the
  // yardstick (all at once), the sampled ones by their paths and by a plain
  // sampler.
  std::vector<Pool> walkable;
  // Keeps the order of pools, so next_walk can step through the yardsticks later. With 32 results
  // 31 games are open, at most 2^31 completions to walk; without results there would be 2^63.
  for (const Pool& pool : pools) {
    if (pool.results.played() >= 32) walkable.push_back(pool);
  }
  const std::vector<struct Timed> yardsticks = YardsticksInParallel(walkable);
  std::printf("### The whole analysis by stage (all cores; CPU and wall, best of 5)\n\n");
  std::printf("| results | members | picks | method | CPU | wall |\n|---|---|---|---|---|---|\n");
  size_t next_walk = 0;
  for (size_t i = 0; i < pools.size(); ++i) {
    const Run run = TimedAnalysis(pools[i], 0, 5);
    // Paths are checked for every pool, as this costs only one pass over the slots per member,
    // whether the chances were counted or sampled.
    CheckPaths(pools[i], run.standings, labels[i]);
    if (pools[i].results.played() >= 32) {
      // The counter moves on only for pools that were walked, which keeps it in step with the
      // filter above.
      CheckAgainst(run.standings, yardsticks[next_walk++].count, labels[i]);
    } else {
      const std::vector<double> plain = SampleCompletions(pools[i], 1'000'000, 99);
      for (const standings::MemberStanding& member : run.standings.members) {
        // The difference of two independent estimates with the same standard error has sqrt(2)
        // times that error, and five of those are allowed. An error of 0.0005 permits about
        // 0.0035. The 1e-6 keeps the limit above zero when the error is zero.
        const double spread = 5 * std::sqrt(2.0) * member.win_chance_error + 1e-6;
        if (std::fabs(member.win_chance - plain[member.number - 1]) > spread) {
          Wrong(labels[i] + ": sampled chance of " + member.name);
        }
      }
    }
    std::printf("| %d | %zu | %s | %s | %.1f ms | %.1f ms |\n", pools[i].results.played(),
                pools[i].members.size(),
                StyleName(i % 2 ? PickStyle::kUniform : PickStyle::kRealistic),
                run.standings.exact ? "exact" : "sampled", run.cpu * 1e3, run.wall * 1e3);
  }
  return 0;
}

// Sorts a copy and takes the entry at share * size, rounded down and capped at the last one. For
// 200 times, 0.5 picks index 100, the 101st smallest, with no averaging. The list must not be
// empty.
double Percentile(std::vector<double> times, double share) {
  std::sort(times.begin(), times.end());
  return times[std::min(times.size() - 1, static_cast<size_t>(share * times.size()))];
}

int CanWin(int pools_per_stage) {
  const int stages[] = {0, 1, 8, 16, 24, 32, 40, 48, 52, 56, 60, 62};
  std::printf("### can_win and path, every member of %d pools a stage (CPU per member)\n\n",
              pools_per_stage);
  std::printf("| results | answers | can win | p50 | p99 | worst |\n|---|---|---|---|---|---|\n");
  std::vector<double> all;
  for (int results : stages) {
    std::vector<double> times;
    int winners = 0;
    for (int i = 0; i < pools_per_stage; ++i) {
      const PoolShape shape{2 + i % 14, results,
                            i % 2 ? PickStyle::kUniform : PickStyle::kRealistic,
                            static_cast<uint64_t>(1000 * results + i), kDoubling};
      const Pool pool = GeneratePool(shape);
      const standings::Field field(pool);
      Standings answers;
      answers.members.resize(pool.members.size());
      for (int k = 0; k < field.members(); ++k) {
        const double start = ThreadCpu();
        const std::optional<standings::Winners> found = standings::FindWin(field, k);
        times.push_back(ThreadCpu() - start);
        answers.members[k].number = k + 1;
        answers.members[k].name = pool.members[k].name;
        answers.members[k].can_win = found.has_value();
        winners += found.has_value();
        if (found) {
          answers.members[k].path.emplace(found->begin() + field.played() + 1, found->end());
        }
      }
      const std::string label =
          "can_win, " + std::to_string(results) + " results, pool " + std::to_string(i);
      CheckPaths(pool, answers, label);
      // A member who cannot win has no share of any completion.
      if (results >= 40) {
        const std::vector<int64_t> units =
            standings::CountWinUnits(field, standings::PointBounds(field), 0, BenchKernel());
        for (int k = 0; k < field.members(); ++k) {
          if ((units[k] > 0) != answers.members[k].can_win) Wrong(label);
        }
      }
    }
    all.insert(all.end(), times.begin(), times.end());
    std::printf("| %d | %zu | %d | %.3f ms | %.3f ms | %.3f ms |\n", results, times.size(), winners,
                Percentile(times, 0.5) * 1e3, Percentile(times, 0.99) * 1e3,
                *std::max_element(times.begin(), times.end()) * 1e3);
  }
  std::printf("| all | %zu | | %.3f ms | %.3f ms | %.3f ms |\n", all.size(),
              Percentile(all, 0.5) * 1e3, Percentile(all, 0.99) * 1e3,
              *std::max_element(all.begin(), all.end()) * 1e3);
  return 0;
}

int Sampled() {
  std::printf("### 1,000,000 drawn completions, no results yet (one thread)\n\n");
  std::printf("| members | picks | CPU | largest chance | its standard error | largest error |\n");
  std::printf("|---|---|---|---|---|---|\n");
  for (int members : {2, 7, 15}) {
    for (PickStyle style : {PickStyle::kRealistic, PickStyle::kUniform}) {
      const Pool pool = GeneratePool({members, 0, style, 3, kDoubling});
      const standings::Field field(pool);
      const double start = ProcessCpu();
      // The clock readings enclose only this call; the field is built before them and the plain
      // sampler runs after them.
      const standings::ScenarioFigures drawn =
          standings::SampleScenarios(field, {}, 1'000'000, 1, false);
      const double cpu = ProcessCpu() - start;
      const std::vector<double> plain = SampleCompletions(pool, 1'000'000, 99);
      size_t top = 0;
      double largest_error = 0;
      for (size_t k = 0; k < drawn.win.size(); ++k) {
        const standings::Estimate& chance = drawn.win[k];
        // The same limit as in Stages. Here both samplers draw 1,000,000 completions, so their
        // errors are about equal and the factor sqrt(2) fits.
        if (std::fabs(chance.value - plain[k]) > 5 * std::sqrt(2.0) * chance.error + 1e-6) {
          Wrong("sampled chance, member " + std::to_string(k + 1));
        }
        // The strict comparison leaves the lowest-numbered member on top when chances are equal.
        if (chance.value > drawn.win[top].value) top = k;
        // Tracked apart from top, because the member with the largest error need not be the one
        // with the largest chance.
        largest_error = std::max(largest_error, chance.error);
      }
      std::printf("| %d | %s | %.0f ms | %.4f | %.5f | %.5f |\n", members, StyleName(style),
                  cpu * 1e3, drawn.win[top].value, drawn.win[top].error, largest_error);
    }
  }
  return 0;
}

}  // namespace
}  // namespace dribloto::bench

int main(int argc, char** argv) {
  using namespace dribloto::bench;
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "yardstick") return Yardstick();
  if (mode == "scenarios") {
    return Scenarios(argc > 2 ? std::atoi(argv[2]) : 3, argc > 3 ? std::atoi(argv[3]) : -1);
  }
  if (mode == "scenario-count") {
    return ScenarioCount(argc > 2 ? std::atoi(argv[2]) : 3, argc > 3 ? std::atoi(argv[3]) : -1);
  }
  if (mode == "report" && argc > 3) return OneReport(argv[2], std::atoi(argv[3]));
  if (mode == "cores") return Cores(argc > 2 ? std::atoi(argv[2]) : 3);
  if (mode == "stages") return Stages();
  if (mode == "plain") {
    return Plain(argc > 2 ? std::atoi(argv[2]) : 3, argc > 3 ? std::atoi(argv[3]) : -1);
  }
  if (mode == "can-win") return CanWin(argc > 2 ? std::atoi(argv[2]) : 1000);
  if (mode == "sampled") return Sampled();
  if (mode == "sampled-ratings") return SampledRatings();
  if (mode == "memory" && argc > 3) {
    const std::string what = argc > 4 ? argv[4] : "";
    return Memory(std::atoi(argv[2]), std::atoi(argv[3]), !what.empty(), what == "ratings");
  }
  std::fprintf(stderr,
               "usage: standings_bench yardstick|cores [R]|plain [R [POOL]]|scenarios "
               "[R [POOL]]|scenario-count [R [POOL]]|stages|can-win [N]|sampled|sampled-ratings|"
               "memory S M [whole|ratings]|report plain|equal|ratings POOL\n");
  return 2;
}
