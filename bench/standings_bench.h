// What the modes of standings_bench share: the clocks, the check that ends
// the program on a wrong answer, the pools after Round 1 and one timed
// analysis.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "standings/engine/analysis.h"
#include "standings/engine/field.h"
#include "standings/engine/kernel.h"
#include "support/pool_generator.h"

namespace dribloto::bench {

using standings::Analyze;
using standings::Standings;
using test_support::GeneratePool;
using test_support::PickStyle;
using test_support::PoolShape;

constexpr RoundWeights kDoubling = {0, 1, 2, 4, 8, 16, 32};

inline double Seconds(clockid_t clock) {
  timespec now;
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
inline double ProcessCpu() {
  return Seconds(CLOCK_PROCESS_CPUTIME_ID);
}
inline double ThreadCpu() {
  return Seconds(CLOCK_THREAD_CPUTIME_ID);
}
inline double Wall() {
  return Seconds(CLOCK_MONOTONIC);
}

[[noreturn]] inline void Wrong(const std::string& what) {
  std::fprintf(stderr, "WRONG ANSWER: %s\n", what.c_str());
  std::exit(1);
}

inline const char* StyleName(PickStyle style) {
  return style == PickStyle::kRealistic ? "realistic" : "uniform";
}

// The kernel the modes run on: as the program, the fastest this processor
// has unless DRIBLOTO_KERNEL names another.
inline standings::Kernel BenchKernel() {
  const char* name = std::getenv("DRIBLOTO_KERNEL");
  const auto named = standings::KernelNamed(name ? name : "");
  if (named && standings::KernelRuns(*named)) return *named;
  if (name && *name) Wrong(std::string("DRIBLOTO_KERNEL names no kernel that runs here: ") + name);
  return standings::FastestKernel();
}

struct Run {
  Standings standings;
  double cpu;
  double wall;
};
inline Run TimedAnalysis(const Pool& pool, int threads, int repeats = 1,
                         standings::Kernel kernel = BenchKernel()) {
  Run best{{}, 1e9, 1e9};
  for (int i = 0; i < repeats; ++i) {
    const double cpu = ProcessCpu(), wall = Wall();
    Standings standings =
        Analyze(pool, {.samples = 0, .threads = threads, .kernel = kernel, .progress = {}});
    const double used = ProcessCpu() - cpu, took = Wall() - wall;
    if (took < best.wall) best = {std::move(standings), used, took};
  }
  return best;
}

// What every completion after Round 1 (31 games left) is worth together in
// the counts' share units: a member's count over it is the member's chance.
inline const double kRoundOneWhole =
    static_cast<double>(standings::kShareUnit) * std::ldexp(1.0, 31);

// The pools after Round 1 that the exact count is measured on.
inline void RoundOnePools(std::vector<Pool>& pools, std::vector<std::string>& labels) {
  const PickStyle styles[] = {PickStyle::kRealistic, PickStyle::kUniform};
  const RoundWeights weights[] = {kDoubling, {0, 1, 1, 1, 1, 1, 1}};
  for (PickStyle style : styles) {
    for (const RoundWeights& w : weights) {
      for (uint64_t seed = 1; seed <= 2; ++seed) {
        pools.push_back(GeneratePool({15, 32, style, seed, w}));
        labels.push_back(std::string(StyleName(style)) + ", weights " +
                         (w[2] == 2 ? "1-32" : "all 1") + ", seed " + std::to_string(seed));
      }
    }
  }
}

// The whole --json report against plain chances (scenario_bench.cc).
int Scenarios(int repeats, int only);
// The scenario count alone on one thread, both models, beside the plain count.
int ScenarioCount(int repeats, int only);
int OneReport(const std::string& kind, int only);
// 1,000,000 rated draws with no results, by the eighths' tables and game by
// game, on one thread.
int SampledRatings();
// The plain count with each pair loop, one thread (plain_bench.cc).
int Plain(int repeats, int only);
// One analysis's peak memory: plain chances, or the whole report under the
// equal model or ratings.
int Memory(int results, int members, bool whole, bool rated);

}  // namespace dribloto::bench
