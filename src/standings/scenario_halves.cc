// The count of scenarios by meeting the two halves at the final, as the win
// count does (halves.h), with what the scenarios need carried along: each
// group of a half's completions keeps its mass by the outcome of every next
// game in that half, and the finalist when the final's chance or the
// champion depends on it. Every pair of groups adds its share both to the
// group of the top half and to the group of the bottom half; the groups'
// sums are then turned into the scenarios' masses tile by tile.
#include <algorithm>

#include "standings/scenario_groups.h"
#include "standings/scenario_meeting.h"
#include "standings/scenario_tally.h"
#include "standings/workers.h"

namespace dribloto::standings {

using namespace scenario_count;

bool CountScenariosByHalves(const Field& field, const Bounds& points, const GameModel& model,
                            const std::vector<NextGameSlot>& next, int threads, bool scenarios,
                            const std::function<void(double)>& progress, ScenarioTally& tally,
                            double& whole) {
  if (field.Played(bracket::kSlots) || field.Played(61) || field.Played(62)) return false;
  const int members = field.members();
  // Only members who can reach the best sure score matter; the offset puts
  // that score at 0.
  const Lanes low = field.base() + points.FreeLow(bracket::kSlots);
  const Lanes high = field.base() + points.FreeHigh(bracket::kSlots);
  const int32_t best = MaxOf(low, members);
  uint32_t in_play = 0;
  std::vector<int> order;
  for (int k = 0; k < members; ++k) {
    if (high[k] >= best) in_play |= 1u << k;
  }
  for (int k = 0; k < kLanes; ++k) order.push_back(k);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return (in_play >> a & 1) > (in_play >> b & 1) ||
           ((in_play >> a & 1) == (in_play >> b & 1) && high[a] > high[b]);
  });
  const Lanes offset = field.base() - Broadcast(best);

  threads = ThreadCount(threads);
  const HalfWalk walks[2] = {HalfWalk(field, model, 61, next), HalfWalk(field, model, 62, next)};
  std::vector<Part> top(walks[0].size()), bottom(walks[1].size());
  RunTasks(threads, walks[0].pieces() + walks[1].pieces(),
           [&](int, int64_t task) {
             const int piece = static_cast<int>(task);
             if (piece < walks[0].pieces()) {
               walks[0].Run(piece, top);
             } else {
               walks[1].Run(piece - walks[0].pieces(), bottom);
             }
           },
           {});
  auto final_points = [&field](int winner) { return field.PointsOf(bracket::kSlots, winner); };
  const bool rated = model.rated();
  const int games[2] = {static_cast<int>(walks[0].games().size()),
                        static_cast<int>(walks[1].games().size())};
  // The final won from the top half, then from the bottom half; the lists
  // whose finalist names the champion keep it for the scenarios, and every
  // list keeps it under ratings, where the final's chance depends on it.
  const Grouping how[4] = {{in_play, kFloor, &order, rated || scenarios, 1, games[0]},
                           {in_play, 0, &order, rated, 33, games[1]},
                           {in_play, kFloor, &order, rated, 1, games[0]},
                           {in_play, 0, &order, rated || scenarios, 33, games[1]}};
  std::array<std::array<double, kHalfTeams>, kHalfTeams> f[2];
  for (int a = 0; a < kHalfTeams; ++a) {
    for (int b = 0; b < kHalfTeams; ++b) {
      f[0][a][b] = model.Chance(1 + a, 33 + b);
      f[1][a][b] = model.Chance(33 + b, 1 + a);
    }
  }
  auto count = [&](auto mass) {
    using Mass = decltype(mass);
    Groups<Mass> groups[4];
    bool fitted[4] = {};
    RunTasks(std::min(threads, 4), 4,
             [&](int, int64_t task) {
               const std::vector<Part>& parts = task % 2 ? bottom : top;
               fitted[task] = Group<Mass>(
                   parts,
                   [&, task](const Part& p) {
                     Lanes lanes = task % 2 ? p.points : offset + p.points;
                     if (task == 0 || task == 3) lanes += final_points(p.finalist);
                     return lanes;
                   },
                   how[task], groups[task]);
             },
             {});
    if (!std::all_of(std::begin(fitted), std::end(fitted), [](bool fit) { return fit; })) {
      return false;
    }
    for (int pair = 0; pair < 2; ++pair) {
      for (int k = 0; k < members; ++k) {
        if (!(in_play >> k & 1)) continue;
        const int64_t least = int64_t{groups[2 * pair].low[k]} + groups[2 * pair + 1].low[k];
        const int64_t most = int64_t{groups[2 * pair].high[k]} + groups[2 * pair + 1].high[k];
        if (least < -kLaneRange || most > kLaneRange) return false;
      }
    }
    constexpr bool kRated = std::is_floating_point_v<Mass>;
    Toward<Mass, kRated>(groups[0], groups[1], f[0]);
    Toward<Mass, kRated>(groups[2], groups[3], f[1]);
    if (scenarios) {
      Meet<Mass, kRated, true>(groups, walks, f, members, threads, progress, tally);
    } else {
      Meet<Mass, kRated, false>(groups, walks, f, members, threads, progress, tally);
    }
    return true;
  };
  if (rated) {
    whole = kMassScale;
    return count(0.0);
  }
  whole = static_cast<double>(kShareUnit) * std::ldexp(1.0, field.games_left());
  return count(int64_t{0});
}

}  // namespace dribloto::standings
