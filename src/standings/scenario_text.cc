/*
 * Turns computed standings into unwrapped report lines: the biggest gain and loss for each result
 * of a next game, the game each member depends on most, and the likeliest pool winners under each
 * champion. Nothing is simulated here; the functions only compare chances already stored in the
 * standings and skip those without a value. Members are walked in ByRank order and compared
 * strictly, so on equal figures the one met first is kept.
 */
#include "standings/scenario_text.h"

#include <cmath>
#include <cstdio>

#include "standings/text_forms.h"

namespace dribloto::standings {
namespace {

// The member whose chance moves most up (`up`) or down with a result, and
// by how much; nothing when no chance moves that way.
struct Mover {
  const MemberStanding* member = nullptr;
  double change = 0;
};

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
  // The sign is dropped because the arrow or the ASCII prefix carries it.
  const std::string size = std::to_string(std::abs(*movement));
  if (*movement > 0) return (utf8 ? "\u25B2" : "+") + size;
  return (utf8 ? "\u25BC" : "-") + size;
}

std::string PointsText(double change) {
  char text[32];
  std::snprintf(text, sizeof text, "%+.1f", change * 100);
  return text;
}

std::vector<std::string> TonightsGames(const Standings& standings, const Shown& shown) {
  std::vector<std::string> lines;
  for (size_t g = 0; g < standings.next_games.size(); ++g) {
    const NextGame& game = standings.next_games[g];
    lines.push_back("  " + shown(game.names[0]) + " (" + PercentText(game.chance_first) + ") v " +
                    shown(game.names[1]) + " (" + PercentText(1 - game.chance_first) + ")");
    for (int side = 0; side < 2; ++side) {
      const Mover gains = MostMoved(standings, g, side, true);
      const Mover loses = MostMoved(standings, g, side, false);
      std::string line = "    if " + shown(game.names[side]) + " wins: ";
      // Both movers are null when no member has a value for this result or every change is below
      // the threshold.
      if (!gains.member && !loses.member) line += "no chance moves";
      if (gains.member) line += shown(gains.member->name) + " " + PointsText(gains.change);
      if (gains.member && loses.member) line += ", ";
      if (loses.member) line += shown(loses.member->name) + " " + PointsText(loses.change);
      lines.push_back(line);
    }
  }
  return lines;
}

// With 0.10 if the first side wins and 0.25 if the second does, the swing is 0.15, side is 1, with
// is 0.25 and without 0.10. Games lacking either value are passed over, and of equal swings the
// earliest game stays.
std::optional<RootFor> RootForOf(const MemberStanding& m) {
  std::optional<RootFor> best;
  for (size_t g = 0; g < m.rooting.size(); ++g) {
    const Rooting& r = m.rooting[g];
    if (!r.if_first.value || !r.if_second.value) continue;
    const double swing = std::fabs(*r.if_first.value - *r.if_second.value);
    if (swing < 1e-4 || (best && swing <= best->swing)) continue;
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
    lines.push_back(line + shown(game.names[best->side]) + " over " +
                    shown(game.names[1 - best->side]) + " (" + PercentText(best->with) +
                    " against " + PercentText(best->without) + ", a swing of " +
                    PointsText(best->swing).substr(1) + " points)");
  }
  return lines;
}

std::vector<std::string> TitleLines(const Standings& standings, const Shown& shown) {
  std::vector<std::string> lines;
  for (const TitleScenario& title : standings.title_scenarios) {
    std::string line = "  " + shown(title.name) + " (" + PercentText(title.chance) + "): ";
    // The two largest chances given this champion, in table order on ties.
    const MemberStanding* first = nullptr;
    const MemberStanding* second = nullptr;
    auto chance = [&title](const MemberStanding* m) {
      // Member numbers start at 1, hence the shift. A missing value becomes -1, which the test for
      // chances above zero then drops.
      return title.win_chances[m->number - 1].value.value_or(-1);
    };
    for (const MemberStanding* m : ByRank(standings)) {
      // The empty test must come first, since chance() indexes win_chances.
      if (title.win_chances.empty() || chance(m) <= 0) continue;
      // A new leader pushes the old one into second place: chances of 0.2, 0.5 and 0.3 in turn
      // leave 0.5 first, with 0.2 second until 0.3 replaces it.
      if (!first || chance(m) > chance(first)) {
        second = first;
        first = m;
      } else if (!second || chance(m) > chance(second)) {
        second = m;
      }
    }
    if (!first) {
      lines.push_back(line + "never the champion in the drawn completions");
      continue;
    }
    line += shown(first->name) + " " + PercentText(chance(first));
    // second stays null when only one member has a chance above zero with this champion.
    if (second) line += ", " + shown(second->name) + " " + PercentText(chance(second));
    lines.push_back(line);
  }
  return lines;
}

}  // namespace dribloto::standings
