/*
 * Turns a bracket and a game model into each member's win chances, overall and given single
 * results. The count is made once into a tally of whole-number sums, by halves or one completion
 * at a time, and the chances are ratios read from that tally afterwards. The list of next games is
 * made first because its order indexes the tally's rows, both while counting and when the figures
 * are read. The champions' chances come from the model alone, without the tally, and serve as
 * divisors for the figures by champion.
 */
#include "standings/engine/scenarios.h"

#include <cassert>
#include <limits>

#include "standings/engine/scenario_tally.h"
#include "standings/engine/win_count.h"

namespace dribloto::standings {
namespace {

constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();
// More games than this are not counted one by one.
constexpr int kMostOneByOne = 22;

// Part over whole is the chance that the condition holds and the member wins; dividing by the
// condition's own chance leaves the chance given the condition. With 0.15 for both and 0.6 for the
// condition, the result is 0.25. A condition of chance 0 gives NaN rather than a division by zero.
double Ratio(Total part, double whole, double chance) {
  return chance > 0 ? static_cast<double>(part) / whole / chance : kUnknown;
}

}  // namespace

std::vector<NextGameSlot> NextGames(const Field& field, const GameModel& model) {
  std::vector<NextGameSlot> next;
  for (int slot = 1; slot <= bracket::kSlots; ++slot) {
    const bracket::Contenders c = bracket::ContendersOf(slot);
    if (field.Played(slot)) continue;
    if (!c.from_teams && !(field.Played(c.first) && field.Played(c.second))) continue;
    const int a = c.from_teams ? c.first : field.Winner(c.first);
    const int b = c.from_teams ? c.second : field.Winner(c.second);
    next.push_back({slot, a, b, model.Chance(a, b)});
  }
  return next;
}

std::array<double, bracket::kTeams + 1> ChampionChances(const Field& field,
                                                        const GameModel& model) {
  // chance[slot][team]: team wins slot, over the teams under it.
  std::vector<std::array<double, bracket::kTeams + 1>> chance(bracket::kSlots + 1);
  // Slots are taken in ascending order because a later game reads the finished rows of the two
  // games that feed it.
  for (int slot = 1; slot <= bracket::kSlots; ++slot) {
    chance[slot].fill(0);
    if (field.Played(slot)) {
      chance[slot][field.Winner(slot)] = 1;
      continue;
    }
    const bracket::Contenders c = bracket::ContendersOf(slot);
    if (c.from_teams) {
      chance[slot][c.first] = model.Chance(c.first, c.second);
      chance[slot][c.second] = model.Chance(c.second, c.first);
      continue;
    }
    for (int side = 0; side < 2; ++side) {
      const int mine = side ? c.second : c.first;
      const int theirs = side ? c.first : c.second;
      // Bit t - 1 of a mask stands for team t, hence the + 1; a &= a - 1 drops the lowest team
      // still set.
      for (TeamMask a = field.Possible(mine); a; a &= a - 1) {
        const int team = __builtin_ctzll(a) + 1;
        double beats = 0;
        for (TeamMask b = field.Possible(theirs); b; b &= b - 1) {
          const int other = __builtin_ctzll(b) + 1;
          beats += chance[theirs][other] * model.Chance(team, other);
        }
        // Reaching the game times beating whoever comes from the other side. A team that arrives
        // with 0.6 and meets opponents of chance 0.7 and 0.3, beating them with 0.5 and 0.8, gets
        // 0.6 * (0.35 + 0.24) = 0.354.
        chance[slot][team] = chance[mine][team] * beats;
      }
    }
  }
  return chance[bracket::kSlots];
}

void ScenarioTally::Add(const ScenarioTally& other) {
  for (int k = 0; k < kLanes; ++k) win[k] += other.win[k];
  // The other tally must have been made for the same next games, as only this one's size bounds
  // the loop.
  for (size_t g = 0; g < first.size(); ++g) {
    for (int k = 0; k < kLanes; ++k) first[g][k] += other.first[g][k];
  }
  for (int team = 1; team <= bracket::kTeams; ++team) {
    for (int k = 0; k < kLanes; ++k) champion[team][k] += other.champion[team][k];
  }
}

ScenarioFigures FiguresOf(const ScenarioTally& tally, double whole, int members,
                          std::vector<NextGameSlot> next,
                          const std::array<double, bracket::kTeams + 1>& champion, bool scenarios) {
  ScenarioFigures figures;
  figures.champion = champion;
  for (int k = 0; k < members; ++k)
    figures.win.push_back({static_cast<double>(tally.win[k]) / whole, 0});
  if (scenarios) {
    for (size_t g = 0; g < next.size(); ++g) {
      const double p = next[g].chance_first;
      std::vector<Estimate> first, second;
      for (int k = 0; k < members; ++k) {
        first.push_back({Ratio(tally.first[g][k], whole, p), 0});
        // Every completion gives the game to one of its two contenders, so what the first's wins
        // leave of the member's total belongs to the second.
        second.push_back({Ratio(tally.win[k] - tally.first[g][k], whole, 1 - p), 0});
      }
      figures.if_first.push_back(std::move(first));
      figures.if_second.push_back(std::move(second));
    }
    figures.if_champion.resize(bracket::kTeams + 1);
    for (int team = 1; team <= bracket::kTeams; ++team) {
      if (champion[team] <= 0) continue;
      for (int k = 0; k < members; ++k) {
        figures.if_champion[team].push_back(
            {Ratio(tally.champion[team][k], whole, champion[team]), 0});
      }
    }
  }
  figures.next = std::move(next);
  return figures;
}

std::optional<ScenarioFigures> CountScenarios(const Field& field, const Bounds& points,
                                              const GameModel& model, int threads, Kernel kernel,
                                              bool scenarios,
                                              const std::function<void(double)>& progress) {
  assert(field.games_left() <= kMostGamesCounted && "too many games left to count");
  std::vector<NextGameSlot> next = NextGames(field, model);
  ScenarioTally tally(next.size());
  double whole = 0;
  constexpr int kFewGames = 12;
  // Up to 12 games skip the halves altogether. With 13 to 22, a refusal by the halves leaves the
  // tally untouched, so the count one by one can start on it; with more, a refusal means no
  // figures.
  if (field.games_left() <= kFewGames ||
      !CountScenariosByHalves(field, points, model, next, {threads, kernel, scenarios, progress},
                              tally, whole)) {
    if (field.games_left() > kMostOneByOne) return std::nullopt;
    whole = CountScenariosOneByOne(field, model, next, tally);
  }
  return FiguresOf(tally, whole, field.members(), std::move(next), ChampionChances(field, model),
                   scenarios);
}

}  // namespace dribloto::standings
