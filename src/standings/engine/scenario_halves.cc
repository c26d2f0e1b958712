// The count of scenarios by meeting the two halves at the final, as the win
// count does (halves.h), with what the scenarios need carried along: each
// group of a half's completions keeps its mass by the outcome of every next
// game in that half, and the finalist when the final's chance or the
// champion depends on it. Every pair of groups adds its share both to the
// group of the top half and to the group of the bottom half; the groups'
// sums are then turned into the scenarios' masses tile by tile.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "standings/engine/halves.h"
#include "standings/engine/scenario_groups.h"
#include "standings/engine/scenario_meeting.h"
#include "standings/engine/scenario_tally.h"
#include "standings/engine/workers.h"

namespace dribloto::standings {

using namespace scenario_count;

namespace {

// The final's chances: [0] a top finalist against a bottom one, [1] the
// bottom one against the top one, both by half-team index.
void FillFinalChances(const GameModel& model, FinalChances (&f)[2]) {
  for (int a = 0; a < kHalfTeams; ++a) {
    for (int b = 0; b < kHalfTeams; ++b) {
      f[0][a][b] = model.Chance(1 + a, 33 + b);
      f[1][a][b] = model.Chance(33 + b, 1 + a);
    }
  }
}

// Fills the blocks' `toward` of both lists of a pairing: a block's scaled
// weight against each finalist of the other half, times that final's
// chance (under ratings the outer list's by its entries).
template <typename Mass, bool kRated>
void Toward(Groups<Mass>& outer, Groups<Mass>& inner, const FinalChances& f) {
  auto fill = [](Groups<Mass>& groups, auto add) {
    groups.toward.assign(groups.blocks.size(), std::array<Mass, kHalfTeams>{});
    for (size_t b = 0; b < groups.blocks.size(); ++b) {
      for (int i = groups.blocks[b].begin; i < groups.blocks[b].end; ++i) add(i, groups.toward[b]);
    }
  };
  fill(outer, [&](int i, std::array<Mass, kHalfTeams>& toward) {
    if constexpr (kRated) {
      for (int e = outer.entries[i]; e < outer.entries[i + 1]; ++e) {
        for (int b = 0; b < kHalfTeams; ++b) {
          toward[b] += outer.entry_weight[e] * f[outer.entry_finalist[e]][b];
        }
      }
    } else {
      for (Mass& to : toward) to += outer.scaled[i];
    }
  });
  fill(inner, [&](int j, std::array<Mass, kHalfTeams>& toward) {
    for (int a = 0; a < kHalfTeams; ++a) {
      if constexpr (kRated) {
        toward[a] += inner.scaled[j] * f[a][inner.finalist[j]];
      } else {
        toward[a] += inner.scaled[j];
      }
    }
  });
}

// What the count shares: the halves walked, the members in play and how the
// four lists are grouped.
struct Halves {
  const Field& field;
  const InPlay& in_play;
  const std::array<std::vector<Part>, 2>& parts;
  const Grouping (&how)[4];
};

// The four lists grouped: the final won from the top half, then from the
// bottom half, each pairing a top list with a bottom one; false when a
// list does not fit 16-bit lanes.
template <typename Mass>
bool GroupLists(const Halves& h, int threads, Groups<Mass> (&groups)[4]) {
  bool fitted[4] = {};
  RunTasks(std::min(threads, 4), 4,
           [&](int, int64_t task) {
             const std::vector<Part>& parts = h.parts[task % 2];
             fitted[task] = Group<Mass>(
                 parts,
                 [&, task](const Part& p) {
                   Lanes lanes = task % 2 ? p.points : h.in_play.offset + p.points;
                   if (task == 0 || task == 3) {
                     lanes += h.field.PointsOf(bracket::kSlots, p.finalist);
                   }
                   return lanes;
                 },
                 h.how[task], groups[task]);
           },
           {});
  return std::all_of(std::begin(fitted), std::end(fitted), [](bool fit) { return fit; });
}

// Both pairings of the four lists, tile by tile on the threads, each worker
// with sums of its own that are added up at the end.
template <typename Mass, bool kRated, bool kScenarios>
void Meet(Groups<Mass> (&groups)[4], const HalfWalk (&walks)[2], const FinalChances (&f)[2],
          int members, const ScenarioRun& run, ScenarioTally& tally) {
  using Pairing = Meeting<Mass, kRated, kScenarios>;
  const Pairing pairings[2] = {
      Pairing({&groups[0], &walks[0].games(), 1}, {&groups[1], &walks[1].games(), 33}, f[0], true,
              members, run.kernel),
      Pairing({&groups[2], &walks[0].games(), 1}, {&groups[3], &walks[1].games(), 33}, f[1], false,
              members, run.kernel)};
  const int threads = run.threads;
  const int first_tasks = pairings[0].Tiles();
  const int tasks = first_tasks + pairings[1].Tiles();
  // The most rows of outer sums a tile has.
  int rows = 0;
  for (int task = 0; task < tasks; ++task) {
    const int pair = task < first_tasks ? 0 : 1;
    const auto span = pairings[pair].Span(pair ? task - first_tasks : task);
    rows = std::max(rows, span.rend - span.rbase);
  }
  const int inner_rows = std::max(pairings[0].InnerRows(), pairings[1].InnerRows());
  std::vector<Scratch<Mass>> scratch(threads);
  std::vector<ScenarioTally> tallies(threads, ScenarioTally(tally.first.size()));
  RunTasks(
      threads, tasks,
      [&](int worker, int64_t task) {
        Scratch<Mass>& mine = scratch[worker];
        if (mine.outer.empty()) {
          mine.outer.resize(rows);
          mine.inner.resize(kScenarios ? inner_rows : 0);
          if (kScenarios) mine.columns.resize(kColumnStride);
          mine.first.resize(tally.first.size());
        }
        const int pair = task < first_tasks ? 0 : 1;
        pairings[pair].Tile(static_cast<int>(pair ? task - first_tasks : task), mine,
                            tallies[worker]);
      },
      run.progress);
  for (const ScenarioTally& worker : tallies) tally.Add(worker);
}

// The count in `Mass`: whole share units for even odds, doubles for ratings.
template <typename Mass>
bool CountIn(const Halves& h, const HalfWalk (&walks)[2], const FinalChances (&f)[2],
             const ScenarioRun& run, ScenarioTally& tally) {
  Groups<Mass> groups[4];
  if (!GroupLists<Mass>(h, run.threads, groups)) return false;
  if (!PairsFit(groups, h.in_play.lanes, h.field.members())) return false;
  constexpr bool kRated = std::is_floating_point_v<Mass>;
  Toward<Mass, kRated>(groups[0], groups[1], f[0]);
  Toward<Mass, kRated>(groups[2], groups[3], f[1]);
  const int members = h.field.members();
  if (run.scenarios) {
    Meet<Mass, kRated, true>(groups, walks, f, members, run, tally);
  } else {
    Meet<Mass, kRated, false>(groups, walks, f, members, run, tally);
  }
  return true;
}

// Whether the rated inner lists are grouped by finalist first: on the wide
// kernel alone, which meets a block of one finalist by
// RatedAgainstOneFinalist. Its blocks, cut where the finalist changes, are
// more, but each costs about as little as under the equal model, and their
// bounds are often closer.
bool FinalistFirst(bool rated, Kernel kernel) {
  return rated && kernel == Kernel::kWide;
}

}  // namespace

bool CountScenariosByHalves(const Field& field, const Bounds& points, const GameModel& model,
                            const std::vector<NextGameSlot>& next, const ScenarioRun& asked,
                            ScenarioTally& tally, double& whole) {
  if (field.Played(bracket::kSlots) || field.Played(61) || field.Played(62)) return false;
  const InPlay in_play = MembersInPlay(field, points);
  const ScenarioRun run{ThreadCount(asked.threads), asked.kernel, asked.scenarios, asked.progress};
  const bool scenarios = run.scenarios;
  const HalfWalk walks[2] = {HalfWalk(field, model, 61, next), HalfWalk(field, model, 62, next)};
  const std::array<std::vector<Part>, 2> parts = WalkPieces<Part>(walks, run.threads);
  const bool rated = model.rated();
  const int games[2] = {static_cast<int>(walks[0].games().size()),
                        static_cast<int>(walks[1].games().size())};
  // Under ratings the final's chance depends on both finalists: the inner
  // (bottom) lists are grouped by finalist (on the wide kernel by finalist
  // first, FinalistFirst), and the outer (top) lists keep
  // each group's weight by finalist, and each entry's by next game, as the
  // outer sums are then kept by entry. The lists whose finalist is the
  // champion keep their weight by finalist for the scenarios.
  const bool first = FinalistFirst(rated, run.kernel);
  const Grouping how[4] = {
      {in_play.lanes, kFloor, &in_play.order, false, rated || scenarios, rated, 1, games[0]},
      {in_play.lanes, 0, &in_play.order, rated, false, false, 33, games[1], first},
      {in_play.lanes, kFloor, &in_play.order, false, rated, rated, 1, games[0]},
      {in_play.lanes, 0, &in_play.order, rated, scenarios, false, 33, games[1], first}};
  FinalChances f[2];
  FillFinalChances(model, f);
  const Halves halves{field, in_play, parts, how};
  if (rated) {
    whole = kMassScale;
    return CountIn<double>(halves, walks, f, run, tally);
  }
  whole = static_cast<double>(kShareUnit) * std::ldexp(1.0, field.games_left());
  return CountIn<int64_t>(halves, walks, f, run, tally);
}

}  // namespace dribloto::standings
