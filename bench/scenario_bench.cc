// The whole --json report (scenarios, history) against plain chances, and
// the peak memory of one analysis; modes of standings_bench.
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "standings/engine/game_model.h"
#include "standings/engine/kernel.h"
#include "standings/engine/scenarios.h"
#include "standings/engine/win_count.h"
#include "standings/reports/json_report.h"
#include "standings_bench.h"

namespace dribloto::bench {
namespace {

// Ratings of the generated pools' teams: stronger seeds rated higher.
standings::GameModel SeededRatings(uint64_t seed) {
  // Indexed by team number from 1, so slot 0 stays at zero.
  std::array<double, bracket::kTeams + 1> ratings{};
  uint64_t state = seed;
  for (int team = 1; team <= bracket::kTeams; ++team) {
    // Unsigned arithmetic wraps at 2^64, so a seed gives the same 64 ratings on every run. The
    // rating uses the top byte because the low bits of such a generator repeat quickly.
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    // The base climbs by 25 within each group of 16 teams, from 1300 to 1675, and the top byte
    // adds 0 to 255. Team 18 has base 1300 + 25 * 1 = 1325 and lands between 1325 and 1580, so
    // neighbours can change places.
    ratings[team] = 1300 + 25.0 * ((team - 1) % 16) + static_cast<double>(state >> 56);
  }
  return standings::GameModel(ratings);
}

// One timed report: both times, the standings and the text come from the same repeat.
struct Whole {
  Standings standings;
  std::string json;
  double cpu;
  double wall;
};
// The whole --json report with everything, best of `repeats`.
Whole WholeReport(const Pool& pool, const standings::GameModel& model, int repeats) {
  // The 1e9 times lose to the first real repeat; with no repeats they are returned beside empty
  // standings.
  Whole best{{}, {}, 1e9, 1e9};
  for (int i = 0; i < repeats; ++i) {
    const double cpu = ProcessCpu(), wall = Wall();
    Standings standings =
        Analyze(pool, {.samples = 0, .threads = 0, .kernel = BenchKernel(), .progress = {}},
                {.model = model, .scenarios = true, .history = true});
    std::string json = standings::JsonReport(standings);
    const double used = ProcessCpu() - cpu, took = Wall() - wall;
    // Least CPU decides, so the wall time kept is that of the same repeat and need not be the
    // shortest one. The moves come after the clocks are read and cost the figures nothing.
    if (used < best.cpu) best = {std::move(standings), std::move(json), used, took};
  }
  return best;
}

// The identities that tie the scenarios to the chances, and the chances to
// the plain count's (equal) or to drawn completions (ratings).
void CheckScenarios(const Standings& whole, const Standings& plain, const std::string& label) {
  // Members are matched by position, so both standings must list the same pool in the same order.
  for (size_t k = 0; k < whole.members.size(); ++k) {
    const standings::MemberStanding& m = whole.members[k];
    if (whole.model == "equal" && m.win_chance != plain.members[k].win_chance) {
      Wrong(label + ": chance of " + m.name);
    }
    // Under ratings the other side is an estimate, so five of its standard errors are allowed: an
    // error of 0.0005 permits a gap of 0.002501. The 1e-6 leaves some room when the error is zero.
    if (whole.model != "equal" && std::fabs(m.win_chance - plain.members[k].win_chance) >
                                      5 * plain.members[k].win_chance_error + 1e-6) {
      Wrong(label + ": rated chance of " + m.name + " against drawn completions");
    }
    for (size_t g = 0; g < whole.next_games.size(); ++g) {
      const double p = whole.next_games[g].chance_first;
      // The two outcomes of a game, weighted by their chances, must give back the member's chance:
      // p = 0.6 with 0.2 and 0.1 gives 0.12 + 0.04 = 0.16. A missing figure counts as 1e9 and so
      // fails the check, unless its outcome has chance zero and the product vanishes.
      const double through = p * m.rooting[g].if_first.value.value_or(1e9) +
                             (1 - p) * m.rooting[g].if_second.value.value_or(1e9);
      if (std::fabs(through - m.win_chance) > 1e-12) Wrong(label + ": rooting of " + m.name);
    }
    // The same identity over champions: the sum reaches the member's chance if the title scenarios
    // leave out no champion under whom the member can win.
    double titles = 0;
    for (const standings::TitleScenario& title : whole.title_scenarios) {
      titles += title.chance * title.win_chances[k].value.value_or(1e9);
    }
    if (std::fabs(titles - m.win_chance) > 1e-12) Wrong(label + ": titles of " + m.name);
  }
}

// Every figure of two counts of the same state: equal under the equal
// model, within 1e-12 under ratings (ties are shared out in another order).
void CheckAlike(const standings::ScenarioFigures& a, const standings::ScenarioFigures& b,
                bool rated, const std::string& label) {
  // Lengths are compared first because y is indexed by x's length.
  auto alike = [rated](const std::vector<standings::Estimate>& x,
                       const std::vector<standings::Estimate>& y) {
    if (x.size() != y.size()) return false;
    for (size_t k = 0; k < x.size(); ++k) {
      if (rated ? std::fabs(x[k].value - y[k].value) > 1e-12 : x[k].value != y[k].value) {
        return false;
      }
    }
    return true;
  };
  // The number of games is settled before the loop indexes b by a's count; `same` in each loop
  // condition stops at the first difference.
  bool same = alike(a.win, b.win) && a.if_first.size() == b.if_first.size();
  for (size_t g = 0; same && g < a.if_first.size(); ++g) {
    same = alike(a.if_first[g], b.if_first[g]) && alike(a.if_second[g], b.if_second[g]);
  }
  for (size_t t = 0; same && t < a.if_champion.size(); ++t) {
    same = alike(a.if_champion[t], b.if_champion[t]);
  }
  if (!same) Wrong(label + ": the two kernels differ");
}

}  // namespace

// Takes each pool through three whole reports (equal and rated after Round 1, equal after Round
// 2), checks each against chances found without scenarios, and prints its CPU as a multiple of the
// plain count after Round 1.
int Scenarios(int repeats, int only) {
  std::vector<Pool> pools;
  std::vector<std::string> labels;
  RoundOnePools(pools, labels);
  std::printf(
      "### The whole --json report against plain chances, 15 members (all cores, best of %d)\n\n",
      repeats);
  std::printf(
      "| pool | plain CPU | after Round 1, equal | ratings | after Round 2, equal | wall (R1 equal "
      "/ ratings / R2) |\n"
      "|---|---|---|---|---|---|\n");
  double worst[3] = {0, 0, 0}, worst_wall = 0;
  for (size_t i = 0; i < pools.size(); ++i) {
    // A negative `only` runs every pool. Skipping by index keeps i, and with it the seed and
    // label, the same as in a full run.
    if (only >= 0 && static_cast<int>(i) != only) continue;
    const Run plain = TimedAnalysis(pools[i], 0, repeats);
    // Seeds start at 1 for pool 0, as in OneReport and ScenarioCount, so a pool has the same
    // ratings in all three modes.
    const standings::GameModel rated = SeededRatings(i + 1);
    const Whole equal = WholeReport(pools[i], {}, repeats);
    const Whole ratings = WholeReport(pools[i], rated, repeats);
    CheckScenarios(equal.standings, plain.standings, labels[i]);
    // The timed plain run uses no ratings, so the rated chances are held against a million
    // completions drawn under the same model.
    const Standings drawn = Analyze(pools[i], {.samples = 1'000'000, .threads = 0, .progress = {}},
                                    {.model = rated, .scenarios = false, .history = false});
    CheckScenarios(ratings.standings, drawn, labels[i] + ", ratings");
    // 48 results are the 32 games of Round 1 and the 16 of Round 2. Style, seed and weights follow
    // from i: pool 5 is uniform, seed 2, doubling. They must reproduce the picks and first 32
    // results of pools[i], or the history check below fails.
    Pool later =
        GeneratePool({15, 48, i < 4 ? PickStyle::kRealistic : PickStyle::kUniform, (i % 2) + 1,
                      i % 4 < 2 ? kDoubling : RoundWeights{0, 1, 1, 1, 1, 1, 1}});
    const Whole second = WholeReport(later, {}, repeats);
    const Standings second_plain =
        Analyze(later, {.samples = 0, .threads = 0, .kernel = BenchKernel(), .progress = {}});
    CheckScenarios(second.standings, second_plain, labels[i] + ", Round 2");
    // The size is tested first, so history[1] is read only when it exists.
    if (second.standings.history.size() != 2 || second.standings.history[1].members[0].win_chance !=
                                                    plain.standings.members[0].win_chance) {
      Wrong(labels[i] + ": history at 32 is not the count after Round 1");
    }
    const double ratio[3] = {equal.cpu / plain.cpu, ratings.cpu / plain.cpu,
                             second.cpu / plain.cpu};
    // Kept per column, so the three worst ratios may come from different pools.
    for (int r = 0; r < 3; ++r) worst[r] = std::max(worst[r], ratio[r]);
    worst_wall = std::max({worst_wall, equal.wall, ratings.wall, second.wall});
    std::printf(
        "| %s | %.3f s | %.3f s (%.2fx) | %.3f s (%.2fx) | %.3f s (%.2fx) | %.2f / %.2f / %.2f s "
        "|\n",
        labels[i].c_str(), plain.cpu, equal.cpu, ratio[0], ratings.cpu, ratio[1], second.cpu,
        ratio[2], equal.wall, ratings.wall, second.wall);
    std::fflush(stdout);
  }
  std::printf("\nworst: %.2fx, %.2fx, %.2fx of the plain CPU; worst wall %.2f s\n", worst[0],
              worst[1], worst[2], worst_wall);
  return 0;
}

// One report for timing from outside: KIND plain, equal or ratings, pool
// `only` of the eight, on every core; prints a digest of the JSON, so that
// two builds' answers can be compared.
int OneReport(const std::string& kind, int only) {
  std::vector<Pool> pools;
  std::vector<std::string> labels;
  RoundOnePools(pools, labels);
  if (only < 0 || only >= static_cast<int>(pools.size())) Wrong("no such pool");
  const standings::AnalysisOptions options{
      .samples = 0, .threads = 0, .kernel = BenchKernel(), .progress = {}};
  // Any kind other than "plain" or "ratings" runs as the equal whole report.
  const bool whole = kind != "plain";
  const standings::GameModel model =
      kind == "ratings" ? SeededRatings(only + 1) : standings::GameModel();
  const std::string json = standings::JsonReport(
      Analyze(pools[only], options, {.model = model, .scenarios = whole, .history = whole}));
  // std::hash differs between standard libraries, so digests compare only between builds that use
  // the same one.
  std::printf("%s %s %zu %016zx\n", kind.c_str(), labels[only].c_str(), json.size(),
              std::hash<std::string>{}(json));
  return 0;
}

// Times the counting functions alone, without Analyze or JSON, on one thread, and compares the two
// kernels' answers as it goes.
int ScenarioCount(int repeats, int only) {
  const standings::Kernel fastest = standings::FastestKernel();
  const standings::Kernel kernels[2] = {fastest, standings::Kernel::kPortable};
  std::vector<Pool> pools;
  std::vector<std::string> labels;
  RoundOnePools(pools, labels);
  std::printf(
      "| pool | plain count | equal, %s kernel | equal, portable kernel | ratings, %s kernel | "
      "ratings, portable kernel |\n|---|---|---|---|---|---|\n",
      standings::KernelName(fastest), standings::KernelName(fastest));
  double sums[5] = {0, 0, 0, 0, 0};
  for (size_t i = 0; i < pools.size(); ++i) {
    if (only >= 0 && static_cast<int>(i) != only) continue;
    const standings::Field field(pools[i]);
    const standings::Bounds points = standings::PointBounds(field);
    const std::vector<int64_t> expected = standings::CountWinUnits(field, points, 1, fastest);
    const standings::GameModel models[2] = {standings::GameModel(), SeededRatings(i + 1)};
    // Slot 0 is the plain count, 1 and 2 the equal model on the fastest and portable kernels, 3
    // and 4 the same under ratings.
    double best[5] = {1e9, 1e9, 1e9, 1e9, 1e9};
    for (int r = 0; r < repeats; ++r) {
      double cpu = ThreadCpu();
      if (standings::CountWinUnits(field, points, 1, fastest) != expected) {
        Wrong(labels[i] + ": plain");
      }
      best[0] = std::min(best[0], ThreadCpu() - cpu);
      for (int m = 0; m < 2; ++m) {
        std::optional<standings::ScenarioFigures> figures[2];
        for (int loop = 0; loop < 2; ++loop) {
          cpu = ThreadCpu();
          figures[loop] =
              standings::CountScenarios(field, points, models[m], 1, kernels[loop], true, {});
          // Ratings (m = 1) on the portable kernel (loop = 1) go to slot 1 + 2 + 1 = 4.
          best[1 + 2 * m + loop] = std::min(best[1 + 2 * m + loop], ThreadCpu() - cpu);
          if (!figures[loop]) Wrong(labels[i] + ": no scenario count");
        }
        CheckAlike(*figures[0], *figures[1], m == 1, labels[i]);
        // The plain count knows no ratings, hence m == 0. Testing figures[0] is enough, since
        // CheckAlike has just required figures[1] to be equal to it.
        for (size_t k = 0; m == 0 && k < expected.size(); ++k) {
          if (figures[0]->win[k].value != static_cast<double>(expected[k]) / kRoundOneWhole) {
            Wrong(labels[i] + ": chance against the plain count");
          }
        }
      }
    }
    for (int k = 0; k < 5; ++k) sums[k] += best[k];
    std::printf("| %s | %.3f s |", labels[i].c_str(), best[0]);
    for (int k = 1; k < 5; ++k) std::printf(" %.3f s (%.2fx) |", best[k], best[k] / best[0]);
    std::printf("\n");
    std::fflush(stdout);
  }
  std::printf("\nsums: plain %.3f s;", sums[0]);
  for (int k = 1; k < 5; ++k) std::printf(" %.3f s (%.2fx);", sums[k], sums[k] / sums[0]);
  // Above 1 means the portable kernel is slower.
  std::printf(" portable / fastest: %.2fx equal, %.2fx ratings\n", sums[2] / sums[1],
              sums[4] / sums[3]);
  return 0;
}

// Compares two ways of drawing completions, in speed and in the chances they give.
int SampledRatings() {
  std::printf(
      "### 1,000,000 drawn completions under ratings, no results yet, chances alone (one "
      "thread)\n\n");
  std::printf("| picks | by eighths | game by game | ratio |\n|---|---|---|---|\n");
  for (PickStyle style : {PickStyle::kRealistic, PickStyle::kUniform}) {
    const Pool pool = GeneratePool({15, 0, style, 3, kDoubling});
    const standings::Field field(pool);
    const standings::GameModel rated = SeededRatings(3);
    double cpu[2];
    std::optional<standings::ScenarioFigures> drawn[2];
    // Pass 0 draws game by game and pass 1 by eighths; the table prints them the other way round.
    for (int by_eighths = 0; by_eighths < 2; ++by_eighths) {
      const double start = ThreadCpu();
      drawn[by_eighths] = standings::SampleScenarios(field, rated, 1'000'000, 1, false, by_eighths);
      cpu[by_eighths] = ThreadCpu() - start;
    }
    // Other draws of the same chances: the figures agree within their errors.
    for (size_t k = 0; k < drawn[0]->win.size(); ++k) {
      const standings::Estimate a = drawn[0]->win[k], b = drawn[1]->win[k];
      // The errors of two separate estimates combine as a root of squares: 0.0003 and 0.0004 give
      // 0.0005, so a gap up to 0.0025 passes. The 1e-12 covers rounding when both errors are zero.
      if (std::fabs(a.value - b.value) > 5 * std::hypot(a.error, b.error) + 1e-12) {
        Wrong(std::string(StyleName(style)) + ": the draws by eighths disagree");
      }
    }
    std::printf("| %s | %.0f ms | %.0f ms | %.2fx |\n", StyleName(style), cpu[1] * 1e3,
                cpu[0] * 1e3, cpu[0] / cpu[1]);
  }
  return 0;
}

// The peak belongs to the process's whole life and never falls, so each configuration needs a
// process of its own.
int Memory(int results, int members, bool whole, bool rated) {
  const Pool pool = GeneratePool({members, results, PickStyle::kRealistic, 5, kDoubling});
  const Standings standings =
      Analyze(pool, {.samples = 0, .threads = 0, .kernel = BenchKernel(), .progress = {}},
              {.model = rated ? SeededRatings(5) : standings::GameModel(),
               .scenarios = whole,
               .history = whole});
  // The text is thrown away; building it lets its memory count towards the peak.
  if (whole) standings::JsonReport(standings);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives ru_maxrss in kilobytes, hence the division by 1024.
  std::printf("| %d | %d | %s | %s | %.1f MB |\n", results, members,
              standings.exact ? "exact" : "sampled",
              whole ? (rated ? "whole report, ratings" : "whole report") : "plain chances",
              usage.ru_maxrss / 1024.0);
  return 0;
}

}  // namespace dribloto::bench
