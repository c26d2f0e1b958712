/*
 * Builds the report's lines on the next games, on what each member should root for and on the
 * possible champions, from chances already worked out in the standings. Members are visited
 * through ByRank, and a later one replaces an earlier one only with a strictly larger figure, so
 * ties go to the member higher in the table. Games are passed around as indices into next_games,
 * which also index each member's rooting list. Changes under 1e-4 count as no move.
 */
#include "standings/reports/scenario_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "standings/reports/report_forms.h"

namespace dribloto::standings {
namespace {

// The member whose chance moves most up (`up`) or down with a result, and
// by how much; nothing when no chance moves that way.
struct Mover {
  const MemberStanding* member = nullptr;
  double change = 0;
};

// Compares each member's chance given the result with the chance as it stands now. A member
// without a figure for that result is passed over, and the returned member is null when nobody
// moves the wanted way.
Mover MostMoved(const Standings& standings, size_t game, int side, bool up) {
  Mover best;
  for (const MemberStanding* m : ByRank(standings)) {
    const Rooting& rooting = m->rooting[game];
    const std::optional<double>& given = side ? rooting.if_second.value : rooting.if_first.value;
    if (!given) continue;
    const double change = *given - m->win_chance;
    // Below a hundredth of a point it is rounding, not a move.
    if (std::fabs(change) < 1e-4 || (change > 0) != up) continue;
    if (!best.member || std::fabs(change) > std::fabs(best.change)) best = {m, change};
  }
  return best;
}

}  // namespace

std::string MovementText(std::optional<int> movement, bool utf8) {
  if (!movement) return "";
  if (*movement == 0) return utf8 ? "\u2013" : "-";
  // The arrow or sign in front carries the direction, so only the size is turned into digits.
  const std::string size = std::to_string(std::abs(*movement));
  if (*movement > 0) return (utf8 ? "\u25B2" : "+") + size;
  return (utf8 ? "\u25BC" : "-") + size;
}

std::string PointsText(double change) {
  // The format writes a sign even for a gain, so 0.123 gives "+12.3"; RootingLines counts on that
  // one leading character.
  char text[32];
  // NOLINTNEXTLINE(cert-err33-c): the buffer holds every value of the format
  std::snprintf(text, sizeof text, "%+.1f", change * 100);
  return text;
}

std::string SeasonEndText(const Standings& standings, const Shown& shown) {
  std::vector<std::string> firsts;
  int32_t score = 0;
  for (const MemberStanding* m : ByRank(standings)) {
    if (m->rank != 1) continue;
    firsts.push_back(shown(m->name));
    // Sharers of first place are taken to have equal scores, so the last one read speaks for them
    // all.
    score = m->score;
  }
  std::string names;
  for (size_t k = 0; k < firsts.size(); ++k) {
    // Three names come out as "A, B and C", two as "A and B".
    names += (k == 0 ? "" : k + 1 == firsts.size() ? " and " : ", ") + firsts[k];
  }
  const std::string points = std::to_string(score) + (score == 1 ? " point" : " points");
  std::string text = firsts.size() == 1
                         ? names + " won the pool with " + points
                         : names + " share first place in the pool with " + points + " each";
  // A winner of 0 means the final is still undecided, and the sentence then ends with the pool
  // result.
  if (const int champion = standings.winners[bracket::kSlots]; champion != 0) {
    text += "; " + shown(standings.teams[champion]) + " won the tournament";
  }
  return text + ".";
}

namespace {

// How far the game's result moves the chance of the member it moves most.
double LargestSwing(const Standings& standings, size_t game) {
  double largest = 0;
  for (const MemberStanding& m : standings.members) {
    if (game >= m.rooting.size()) continue;
    const Rooting& r = m.rooting[game];
    // A swing needs the chance under both results; with one of them absent the member has no say
    // in this game.
    if (r.if_first.value && r.if_second.value) {
      largest = std::max(largest, std::fabs(*r.if_first.value - *r.if_second.value));
    }
  }
  return largest;
}

}  // namespace

std::vector<size_t> GamesThatMoveMost(const Standings& standings, size_t most) {
  std::vector<size_t> games(standings.next_games.size());
  std::iota(games.begin(), games.end(), 0);
  if (games.size() <= most) return games;
  std::vector<double> swing(games.size());
  // Worked out once per game up front, because each swing walks through all members and the sort
  // compares games many times.
  for (size_t g = 0; g < games.size(); ++g) swing[g] = LargestSwing(standings, g);
  // Stability keeps the lower index first among equal swings, which decides who survives the cut;
  // the sort after it restores the playing order.
  std::stable_sort(games.begin(), games.end(),
                   [&](size_t a, size_t b) { return swing[a] > swing[b]; });
  games.resize(most);
  std::sort(games.begin(), games.end());
  return games;
}

std::vector<std::string> TonightsGames(const Standings& standings, const Shown& shown) {
  std::vector<size_t> games(standings.next_games.size());
  std::iota(games.begin(), games.end(), 0);
  return TonightsGames(standings, shown, games);
}

std::vector<std::string> TonightsGames(const Standings& standings, const Shown& shown,
                                       const std::vector<size_t>& games) {
  std::vector<std::string> lines;
  for (const size_t g : games) {
    const NextGame& game = standings.next_games[g];
    // Only the first team's chance is stored, so the second team gets the rest up to 1.
    lines.push_back("  " + shown(game.names[0]) + " (" + PercentText(game.chance_first) + ") v " +
                    shown(game.names[1]) + " (" + PercentText(1 - game.chance_first) + ")");
    for (int side = 0; side < 2; ++side) {
      const Mover gains = MostMoved(standings, g, side, true);
      const Mover loses = MostMoved(standings, g, side, false);
      std::string line = "    if " + shown(game.names[side]) + " wins: ";
      if (!gains.member && !loses.member) line += "no chance moves";
      if (gains.member) line += shown(gains.member->name) + " " + PointsText(gains.change);
      if (gains.member && loses.member) line += ", ";
      if (loses.member) line += shown(loses.member->name) + " " + PointsText(loses.change);
      lines.push_back(line);
    }
  }
  return lines;
}

std::optional<RootFor> RootForOf(const MemberStanding& m) {
  std::optional<RootFor> best;
  for (size_t g = 0; g < m.rooting.size(); ++g) {
    const Rooting& r = m.rooting[g];
    if (!r.if_first.value || !r.if_second.value) continue;
    const double swing = std::fabs(*r.if_first.value - *r.if_second.value);
    // An equal swing does not replace the best so far, so the earliest game wins a tie.
    if (swing < 1e-4 || (best && swing <= best->swing)) continue;
    // With chances of 0.30 if the first team wins and 0.45 if the second does, side is 1, with is
    // 0.45, without is 0.30 and swing is 0.15.
    const int side = *r.if_first.value >= *r.if_second.value ? 0 : 1;
    best = RootFor{g, side, side ? *r.if_second.value : *r.if_first.value,
                   side ? *r.if_first.value : *r.if_second.value, swing};
  }
  return best;
}

std::vector<std::string> RootingLines(const Standings& standings, const Shown& shown) {
  std::vector<std::string> lines;
  for (const MemberStanding* m : ByRank(standings)) {
    if (!m->can_win) continue;
    const std::string line = "  " + shown(m->name) + ": ";
    const std::optional<RootFor> best = RootForOf(*m);
    if (!best) {
      lines.push_back(line + "no next game moves the chance");
      continue;
    }
    const NextGame& game = standings.next_games[best->game];
    // The swing is never negative, so substr(1) drops just the plus sign.
    lines.push_back(line + shown(game.names[best->side]) + " over " +
                    shown(game.names[1 - best->side]) + " (" + PercentText(best->with) +
                    " against " + PercentText(best->without) + ", a swing of " +
                    PointsText(best->swing).substr(1) + " points)");
  }
  return lines;
}

std::vector<std::string> TitleLines(const Standings& standings, const Shown& shown) {
  return TitleLines(standings, shown, standings.title_scenarios.size());
}

std::vector<std::string> TitleLines(const Standings& standings, const Shown& shown, size_t most) {
  std::vector<const TitleScenario*> titles;
  for (const TitleScenario& title : standings.title_scenarios) titles.push_back(&title);
  // The order changes only when there is something to cut; otherwise the titles stay in the order
  // of the standings.
  if (titles.size() > most) {
    std::stable_sort(
        titles.begin(), titles.end(),
        [](const TitleScenario* a, const TitleScenario* b) { return a->chance > b->chance; });
    titles.resize(most);
  }
  std::vector<std::string> lines;
  for (const TitleScenario* scenario : titles) {
    const TitleScenario& title = *scenario;
    std::string line = "  " + shown(title.name) + " (" + PercentText(title.chance) + "): ";
    // The two largest chances given this champion, in table order on ties.
    const MemberStanding* first = nullptr;
    const MemberStanding* second = nullptr;
    // An absent chance reads as -1, so the test for 0 or less below drops it together with the
    // members who cannot win. The list is indexed by member number less one.
    auto chance = [&title](const MemberStanding* m) {
      return title.win_chances[m->number - 1].value.value_or(-1);
    };
    for (const MemberStanding* m : ByRank(standings)) {
      if (title.win_chances.empty() || chance(m) <= 0) continue;
      // A new leader pushes the old one down to second. Chances of 0.2, 0.5 and 0.3 in table order
      // give 0.2 first, then 0.5 ahead of 0.2, and at last 0.5 ahead of 0.3.
      if (!first || chance(m) > chance(first)) {
        second = first;
        first = m;
      } else if (!second || chance(m) > chance(second)) {
        second = m;
      }
    }
    // Reached when the title has no chances listed or none above 0, so there is nobody to name.
    if (!first) {
      lines.push_back(line + "never the champion in the drawn completions");
      continue;
    }
    line += shown(first->name) + " " + PercentText(chance(first));
    if (second) line += ", " + shown(second->name) + " " + PercentText(chance(second));
    lines.push_back(line);
  }
  return lines;
}

}  // namespace dribloto::standings
