/*
 * Analyses a pool, optionally with assumed winners for open games, into one Standings. Analyze
 * resolves the games into a Field, fills the scores, then runs the path search beside Figures,
 * which chooses between counting and drawing the win chances. Scenarios are unpacked from that
 * same run, while the history replays Figures on the pool cut back to each earlier round boundary.
 * What-ifs can leave gaps among the played slots, so whether a game is played is asked slot by
 * slot, not inferred from games_played.
 */
#include "standings/engine/analysis.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <system_error>

#include "standings/engine/field.h"
#include "standings/engine/scenarios.h"
#include "standings/engine/win_count.h"
#include "standings/engine/win_search.h"

namespace dribloto::standings {
namespace {

static_assert(kMostSamples <= INT64_MAX / kShareUnit, "a sampled share could overflow");
static_assert(kMostExactGamesLeft <= kMostGamesCounted, "the exact counts take these states");

void FillScores(const Pool& pool, const Field& field, const Bounds& points, Standings& standings) {
  const int count = field.members();
  const int32_t leader = count ? MaxOf(field.base(), count) : 0;
  for (int k = 0; k < count; ++k) {
    MemberStanding& member = standings.members[k];
    member.number = k + 1;
    member.name = pool.members[k].name;
    member.score = field.base()[k];
    member.correct = field.correct()[k];
    member.rank = 1;
    for (int j = 0; j < count; ++j) member.rank += field.base()[j] > member.score;
    member.behind = leader - member.score;
    member.max_possible =
        member.score + (field.RootOpen() ? points.FreeHigh(bracket::kSlots)[k] : 0);
    member.champion = pool.members[k].picks[bracket::kSlots];
    member.picks = field.Picks(k);
    // A name shared by two teams stays alive while either is unbeaten; a pick that names no team
    // has an empty mask and is not alive.
    member.champion_alive = (member.picks[bracket::kSlots] & ~field.Lost()) != 0;
  }
}

void FillPaths(const Field& field, Standings& standings) {
  for (int k = 0; k < field.members(); ++k) {
    const std::optional<Winners> winners = FindWin(field, k);
    MemberStanding& member = standings.members[k];
    member.can_win = winners.has_value();
    if (!winners) continue;
    std::vector<int>& path = member.path.emplace();
    for (int slot = 1; slot <= bracket::kSlots; ++slot) {
      // Slots are tested singly because a what-if may sit beyond open games: with 1 to 40 and 45
      // played, the path holds 41 to 44, then 46 onwards.
      if (!field.Played(slot)) path.push_back((*winners)[slot]);
    }
  }
}

Chance ChanceOf(const Estimate& estimate) {
  // NaN marks a condition that no drawn completion met; it becomes an empty value so that it
  // cannot pass for a number.
  if (std::isnan(estimate.value)) return {std::nullopt, 0};
  return {estimate.value, estimate.error};
}

// The win chances, and the scenarios when asked for, by one count or one
// run of draws.
ScenarioFigures Figures(const Field& field, const Bounds& points, const AnalysisOptions& options,
                        const GameModel& model, bool exact, bool scenarios) {
  // CountWins takes neither a game model nor a request for scenarios, so it serves only when
  // neither is wanted.
  if (exact && !model.rated() && !scenarios) {
    const WinShares shares =
        CountWins(field, points, options.threads, options.kernel, options.progress);
    ScenarioFigures figures;
    for (double chance : shares.chance) figures.win.push_back({chance, 0});
    return figures;
  }
  if (exact) {
    std::optional<ScenarioFigures> counted = CountScenarios(
        field, points, model, options.threads, options.kernel, scenarios, options.progress);
    if (counted) return std::move(*counted);
  }
  const int64_t samples = options.samples ? options.samples : kDefaultSamples;
  ScenarioFigures figures = SampleScenarios(field, model, samples, options.threads, scenarios);
  if (exact && !model.rated()) {
    // Scores too large for the halves: the chances themselves are still
    // counted exactly by the search, the scenarios drawn.
    const WinShares shares =
        CountWins(field, points, options.threads, options.kernel, options.progress);
    // Only the win chances are replaced by exact ones; the conditional chances in figures remain
    // sampled, hence the separate scenario flags below.
    for (size_t k = 0; k < figures.win.size(); ++k) figures.win[k] = {shares.chance[k], 0};
    figures.exact = true;
    figures.samples = 0;
    figures.scenarios_exact = false;
    figures.scenario_samples = samples;
  }
  return figures;
}

// The counts walk each half of the bracket whole, which takes at most 15
// open games: so it is once Round 1 is on file, but what-ifs can leave more
// open in one half with 31 or fewer in all. Such a state is drawn, as the
// states with more games left are, rather than counted at many times the
// cost of the report without the what-ifs.
bool ExactFor(const Field& field, const AnalysisOptions& options) {
  constexpr int kMostHalfGames = 15;
  // With Round 1 done the halves hold 15 open games each plus the final, 31 in all. A split of 16,
  // 14 and the final is also 31 but is drawn.
  return options.samples == 0 && field.games_left() <= kMostExactGamesLeft &&
         field.GamesBelow(61) <= kMostHalfGames && field.GamesBelow(62) <= kMostHalfGames;
}

void FillScenarios(const Field& field, const ScenarioFigures& figures, Standings& standings) {
  for (size_t g = 0; g < figures.next.size(); ++g) {
    const NextGameSlot& slot = figures.next[g];
    NextGame game;
    game.slot = slot.slot;
    game.round = bracket::RoundOf(slot.slot);
    game.teams = {slot.first, slot.second};
    game.chance_first = slot.chance_first;
    for (int side = 0; side < 2; ++side) {
      game.names[side] = field.Name(game.teams[side]);
      for (int k = 0; k < field.members(); ++k) {
        game.picked[side] += bracket::Holds(field.Picks(k)[slot.slot], game.teams[side]);
      }
    }
    standings.next_games.push_back(std::move(game));
    // Filled in step with next_games, so a member's rooting[g] belongs to next_games[g].
    for (int k = 0; k < field.members(); ++k) {
      standings.members[k].rooting.push_back(
          {slot.slot, ChanceOf(figures.if_first[g][k]), ChanceOf(figures.if_second[g][k])});
    }
  }
  // Each pass clears the lowest set bit, and bit t - 1 stands for team t: a mask of binary 1010
  // gives team 2, then team 4.
  for (TeamMask teams = field.Possible(bracket::kSlots); teams; teams &= teams - 1) {
    const int team = __builtin_ctzll(teams) + 1;
    TitleScenario scenario{team, field.Name(team), figures.champion[team], {}};
    // A team with chance 0 keeps an empty win_chances, since there is nothing to condition on.
    for (int k = 0; k < field.members() && figures.champion[team] > 0; ++k) {
      scenario.win_chances.push_back(ChanceOf(figures.if_champion[team][k]));
    }
    standings.title_scenarios.push_back(std::move(scenario));
  }
}

int RankOf(const Lanes& scores, int members, int k) {
  int rank = 1;
  for (int j = 0; j < members; ++j) rank += scores[j] > scores[k];
  return rank;
}

// Whether every game up to `boundary` is played, on file or as a what-if.
bool PlayedUpTo(const Standings& standings, int boundary) {
  // The number of games played does not settle this: 30 results plus what-ifs for slots 33, 34 and
  // 35 make 33 games, yet slots 31 and 32 are open.
  for (int slot = 1; slot <= boundary; ++slot) {
    if (standings.winners[slot] == 0) return false;
  }
  return true;
}

void FillHistory(const Pool& pool, const AnalysisOptions& options, const GameModel& model,
                 Standings& standings) {
  AnalysisOptions quiet = options;
  quiet.progress = {};
  for (int round = 0; round < bracket::kRounds; ++round) {
    const int boundary = bracket::Boundary(round);
    // Boundaries rise, so the first that fails ends the loop. The comparison leaves out the
    // present state: with exactly 48 games played, the boundary at 48 is not repeated as history.
    if (boundary >= standings.games_played || !PlayedUpTo(standings, boundary)) break;
    Pool then = pool;
    // The list is only shortened: where what-ifs fill part of a round there may be fewer lines
    // than the boundary, and growing it would add blank results.
    if (then.results.lines.size() > static_cast<size_t>(boundary)) {
      then.results.lines.resize(boundary);
    }
    std::vector<WhatIf> what_if;
    for (const WhatIf& game : standings.what_if) {
      if (game.slot <= boundary) what_if.push_back(game);
    }
    const Field field(then, what_if);
    const bool exact = ExactFor(field, quiet);
    const ScenarioFigures figures = Figures(field, PointBounds(field), quiet, model, exact, false);
    HistoryPoint point{
        boundary, exact, exact ? 0 : (options.samples ? options.samples : kDefaultSamples), {}};
    for (int k = 0; k < field.members(); ++k) {
      point.members.push_back({k + 1, field.base()[k], RankOf(field.base(), field.members(), k),
                               figures.win[k].value, figures.win[k].error});
    }
    standings.history.push_back(std::move(point));
  }
  // Before any game everyone ties for first, so moving from there says nothing.
  const HistoryPoint* since = MovementBase(standings);
  if (since == nullptr) return;
  for (MemberStanding& member : standings.members) {
    // Positive means a climb: rank 5 then and 2 now gives 3. Indexing by number works because
    // history members are in participant order.
    member.movement = since->members[member.number - 1].rank - member.rank;
  }
}

}  // namespace

// The history runs from early to late, so the first match from the back is the latest. The pointer
// refers into standings.history and is invalid once that vector reallocates or is destroyed.
const HistoryPoint* MovementBase(const Standings& standings) {
  for (auto point = standings.history.rbegin(); point != standings.history.rend(); ++point) {
    if (point->games_played > 0) return &*point;
  }
  return nullptr;
}

PickStatus PickStatusOf(const Standings& standings, bracket::TeamMask named, int slot) {
  if (standings.winners[slot] != 0) {
    return bracket::Holds(named, standings.winners[slot]) ? PickStatus::kCorrect
                                                          : PickStatus::kWrong;
  }
  return named & standings.possible[slot] ? PickStatus::kPossible : PickStatus::kImpossible;
}

Standings Analyze(const Pool& pool, const AnalysisOptions& options, const AnalysisScope& scope,
                  const std::vector<WhatIf>& what_if) {
  const Field field(pool, what_if);
  const Bounds points = PointBounds(field);
  Standings standings;
  standings.what_if = what_if;
  std::sort(standings.what_if.begin(), standings.what_if.end(),
            [](const WhatIf& a, const WhatIf& b) { return a.slot < b.slot; });
  standings.games_played = field.played();
  standings.games_left = field.games_left();
  standings.weights = pool.weights;
  standings.teams = pool.teams;
  for (int slot = 1; slot <= bracket::kSlots; ++slot) {
    if (field.Played(slot)) standings.winners[slot] = field.Winner(slot);
  }
  for (int slot = 1; slot <= bracket::kSlots; ++slot)
    standings.possible[slot] = field.Possible(slot);
  standings.members.resize(field.members());
  FillScores(pool, field, points, standings);
  if (field.members() == 0) return standings;

  standings.model = scope.model.name();
  const bool exact = ExactFor(field, options);
  // The paths beside the chances: while the count walks and groups the
  // halves it leaves threads free, and after that the search would run alone.
  auto fill = [&] { FillPaths(field, standings); };
  // Declared after field and standings, which the search uses by reference: if Figures throws, the
  // future's destructor waits for a running search before they are destroyed.
  std::future<void> paths;
  try {
    paths = std::async(options.threads == 1 ? std::launch::deferred : std::launch::async, fill);
  } catch (const std::system_error&) {
    paths = std::async(std::launch::deferred, fill);  // no thread to be had: after the chances
  }
  const ScenarioFigures figures =
      Figures(field, points, options, scope.model, exact, scope.scenarios);
  paths.get();
  // Taken from figures rather than from the plan in exact, because a count can fall back to draws.
  standings.exact = figures.exact;
  standings.samples = figures.samples;
  standings.scenarios_exact = figures.exact && figures.scenarios_exact;
  // After such a fallback under the equal model, exact is true with samples 0, while
  // scenario_samples holds 1,000,000.
  standings.scenario_samples = figures.exact ? figures.scenario_samples : figures.samples;
  for (int k = 0; k < field.members(); ++k) {
    standings.members[k].win_chance = figures.win[k].value;
    standings.members[k].win_chance_error = figures.win[k].error;
  }
  if (scope.scenarios) FillScenarios(field, figures, standings);
  // Comes last because it reads games_played, winners, what_if and the members' current ranks from
  // standings.
  if (scope.history) FillHistory(pool, options, scope.model, standings);
  return standings;
}

}  // namespace dribloto::standings
