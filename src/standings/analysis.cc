/*
 * Works out a pool's standings in two stages: scores and ranks straight from the resolved Field,
 * then who can still win and how likely that is. The second stage runs the path search beside the
 * win count; both read the same Field, and the search writes only can_win and path. Members must
 * be sized and scored first, and the chances are copied in once the search has finished.
 */
#include "standings/analysis.h"

#include <future>
#include <system_error>

#include "standings/field.h"
#include "standings/win_count.h"
#include "standings/win_search.h"

namespace dribloto::standings {
namespace {

// Dividing the limit, rather than multiplying the two constants, keeps the check itself from
// overflowing.
static_assert(kMostSamples <= INT64_MAX / kShareUnit, "a sampled share could overflow");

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
    // Only strictly higher scores count, so ties share a rank: scores 10, 8, 8, 5 rank 1, 2, 2, 4.
    for (int j = 0; j < count; ++j) member.rank += field.base()[j] > member.score;
    member.behind = leader - member.score;
    member.max_possible =
        member.score + (field.RootOpen() ? points.FreeHigh(bracket::kSlots)[k] : 0);
    member.champion = pool.members[k].picks[bracket::kSlots];
    member.picks = field.Picks(k);
    member.champion_alive = (member.picks[bracket::kSlots] & ~field.Lost()) != 0;
  }
}

void FillPaths(const Field& field, Standings& standings) {
  for (int k = 0; k < field.members(); ++k) {
    const std::optional<Winners> winners = FindWin(field, k);
    MemberStanding& member = standings.members[k];
    member.can_win = winners.has_value();
    if (!winners) continue;
    // The array is indexed by slot with entry 0 unused, so with 60 games played the copy starts at
    // entry 61.
    member.path.emplace(winners->begin() + field.played() + 1, winners->end());
  }
}

}  // namespace

Standings Analyze(const Pool& pool, const AnalysisOptions& options) {
  const Field field(pool);
  const Bounds points = PointBounds(field);
  Standings standings;
  standings.games_played = field.played();
  standings.games_left = field.games_left();
  standings.weights = pool.weights;
  standings.teams = pool.teams;
  for (int slot = 1; slot <= field.played(); ++slot) standings.winners[slot] = field.Winner(slot);
  standings.members.resize(field.members());
  FillScores(pool, field, points, standings);
  if (field.members() == 0) return standings;

  const bool exact = options.samples == 0 && field.games_left() <= kMostExactGamesLeft;
  standings.exact = exact;
  // A request for 500 draws is honoured even with 3 games left; no request with 40 left draws
  // kDefaultSamples.
  standings.samples = exact ? 0 : (options.samples ? options.samples : kDefaultSamples);
  // The paths beside the chances: while the count walks and groups the
  // halves it leaves threads free, and after that the search would run alone.
  auto fill = [&] { FillPaths(field, standings); };
  std::future<void> paths;
  try {
    paths = std::async(options.threads == 1 ? std::launch::deferred : std::launch::async, fill);
  } catch (const std::system_error&) {
    paths = std::async(std::launch::deferred, fill);  // no thread to be had: after the chances
  }
  const WinShares shares = exact ? CountWins(field, points, options.threads, options.progress)
                                 : SampleWins(field, standings.samples, options.threads);
  // Runs the search here if it was deferred, and rethrows anything it threw.
  paths.get();
  for (int k = 0; k < field.members(); ++k) {
    standings.members[k].win_chance = shares.chance[k];
    standings.members[k].win_chance_error = shares.error[k];
  }
  return standings;
}

}  // namespace dribloto::standings
