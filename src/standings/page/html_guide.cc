/*
 * Writes the parts of the page that look ahead: how each game ready to play moves the members'
 * chances, and who would probably win the pool under each possible champion. RootingGuide writes
 * its figures twice, as a table of games by members through GameHeader and SwingCell, and as one
 * card per member through GuideCard. TitleScenarios writes a row per team and leaves the last cell
 * to LikelyWinners. All of them read the one Standings and change nothing in it; the indexes of a
 * member's rooting follow next_games, and those of a scenario's win_chances follow members.
 */
#include <algorithm>
#include <charconv>
#include <cmath>

#include "standings/page/html_parts.h"
#include "standings/reports/report_forms.h"

namespace dribloto::standings {

// std::to_chars ignores the locale, so the decimal mark is a dot, as CSS and SVG require. A value
// too long for the 64 characters, such as 1e70, comes back as "0".
std::string FixedText(double value, int decimals) {
  char buffer[64];
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return ec == std::errc() ? std::string(buffer, end) : "0";
}

namespace {

// A swing in points of percentage: "+12.3", "−4.0", or "0" when the game
// does not matter at all; one too small for a tenth keeps its sign, "−0.0",
// so it still says which side to root for.
std::string SwingText(double swing) {
  // The test is for exactly zero, before any rounding: -0.0003 is 0.03 points and gives "−0.0",
  // not "0". The sign comes from the swing and the digits from its absolute value, so the
  // typographic minus is never joined by a second one.
  if (swing == 0) return "0";
  return (swing > 0 ? "+" : "−") + FixedText(std::fabs(swing) * 100, 1);
}

// A cell's background: blue when the first team's win helps the member,
// orange when the second's does, stronger for a larger swing.
std::string SwingColour(double swing) {
  // The opacity runs from 0.1 for a tiny swing to 0.7 at 40 points and beyond: a swing of 0.2
  // gives 0.1 + 0.6 * 0.5 = 0.40. A zero swing would come out orange here, which is why SwingCell
  // asks for a colour only when the swing is not zero.
  const double strength = 0.1 + 0.6 * std::min(1.0, std::fabs(swing) / 0.4);
  return std::string(swing > 0 ? "rgba(47,109,181," : "rgba(217,130,43,") + FixedText(strength, 2) +
         ")";
}

// The value is optional; an empty one must be told apart from a chance of zero.
std::string ChanceOrUnknown(const Chance& chance) {
  return chance.value ? PercentText(*chance.value) : "unknown";
}

// The game's two teams, first and second, and under them its round, the
// model's chances when they are not even, and the members' picks of each.
std::string GameHeader(const Standings& standings, const NextGame& game) {
  std::string sub = RoundName(game.slot);
  // The second team's chance is not stored; it is what the first team's leaves of 1.
  if (standings.model != "equal") {
    sub += " · " + PercentText(game.chance_first) + " – " + PercentText(1 - game.chance_first);
  }
  sub += " · picks " + std::to_string(game.picked[0]) + " – " + std::to_string(game.picked[1]);
  return "<th class=\"game\"><span class=\"first\">" + HtmlName(game.names[0]) +
         "</span> <span class=\"v\">v</span> <span class=\"second\">" + HtmlName(game.names[1]) +
         "</span><span class=\"sub\">" + sub + "</span></th>";
}

std::string SwingCell(const NextGame& game, const MemberStanding& member, const Rooting& rooting) {
  // The title spells out both chances, so the figures behind the swing, or which of them is
  // unknown, can be read from the cell. It goes into an attribute, so the names pass through
  // IsolatedText here rather than HtmlName.
  const std::string title = IsolatedText(member.name) + ": " + ChanceOrUnknown(rooting.if_first) +
                            " if " + IsolatedText(game.names[0]) + " win, " +
                            ChanceOrUnknown(rooting.if_second) + " if " +
                            IsolatedText(game.names[1]) + " win";
  // A swing needs both results' chances; with either one missing, the cell shows "?" and the
  // dereferences below are not reached.
  if (!rooting.if_first.value || !rooting.if_second.value) {
    return "<td class=\"swing\" title=\"" + title + "\">?</td>";
  }
  // Positive means the first team's win is better for the member: 0.30 against 0.18 gives "+12.0"
  // with the class "up".
  const double swing = *rooting.if_first.value - *rooting.if_second.value;
  const std::string look = swing > 0 ? "up" : swing < 0 ? "down" : "even";
  std::string cell = "<td class=\"swing " + look + "\" title=\"" + title + "\"";
  if (swing != 0) cell += " style=\"background:" + SwingColour(swing) + "\"";
  return cell + ">" + SwingText(swing) + "</td>";
}

// Who most likely wins the pool given the team wins it all: the members
// with the highest chance (all of them when they tie, as shown), and when
// one stands alone, also those with the next highest.
std::string LikelyWinners(const Standings& standings, const TitleScenario& scenario) {
  // Holds indexes into win_chances, which serve for standings.members too. Unknown and zero
  // chances are dropped here, so the sort and the loops below can dereference every value that is
  // left.
  std::vector<size_t> order;
  for (size_t k = 0; k < scenario.win_chances.size(); ++k) {
    if (scenario.win_chances[k].value.value_or(0) > 0) order.push_back(k);
  }
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return *scenario.win_chances[a].value > *scenario.win_chances[b].value;
  });
  if (order.empty()) return "<td>—</td>";
  std::string cell = "<td>";
  size_t i = 0;
  // At most two groups are written. Chances of 0.5, 0.3 and 0.3 name the first member, then the
  // other two with "each"; 0.4, 0.4 and 0.2 stop after the first two.
  for (int group = 0; group < 2 && i < order.size(); ++group) {
    const std::string chance = PercentText(*scenario.win_chances[order[i]].value);
    const size_t first = i;
    cell += group ? "; " : "";
    // Members are grouped by the text shown, not by the raw number, so two chances that print
    // alike count as a tie. The first member of a group matches its own text, so i moves on in
    // every round of the outer loop.
    for (; i < order.size() && PercentText(*scenario.win_chances[order[i]].value) == chance; ++i) {
      cell += std::string(i > first ? ", " : "") + "<span class=\"member-name\">" +
              HtmlName(standings.members[order[i]].name) + "</span>";
    }
    cell += " " + chance + (i - first > 1 ? " each" : "");
    if (i - first > 1) break;
  }
  return cell + "</td>";
}

// For a phone: a card per member with the games whose results move the
// member's chance most, each with the side to root for beside the figures.
constexpr size_t kCardGames = 4;

std::string GuideCard(const Standings& standings, const MemberStanding& m) {
  std::vector<size_t> games;
  // Both sizes bound the index, since it is used in the member's rooting and in next_games alike.
  // Games with an unknown chance or no swing are left out, which lets the code below dereference
  // both values and be sure one side is better.
  for (size_t g = 0; g < m.rooting.size() && g < standings.next_games.size(); ++g) {
    const Rooting& r = m.rooting[g];
    if (r.if_first.value && r.if_second.value && *r.if_first.value != *r.if_second.value) {
      games.push_back(g);
    }
  }
  auto swing = [&](size_t g) {
    return std::fabs(*m.rooting[g].if_first.value - *m.rooting[g].if_second.value);
  };
  // A stable sort keeps games with equal swings in next_games order, so the choice of the first
  // kCardGames does not vary between runs.
  std::stable_sort(games.begin(), games.end(),
                   [&](size_t a, size_t b) { return swing(a) > swing(b); });
  if (games.size() > kCardGames) games.resize(kCardGames);
  std::string card = "<li class=\"card\"><span class=\"who\">" + HtmlName(m.name) +
                     "</span> <span class=\"sum\">" + PercentText(m.win_chance) + " now</span><ul>";
  if (games.empty()) card += "<li>No game ready to play moves this chance.</li>";
  for (const size_t g : games) {
    const NextGame& game = standings.next_games[g];
    const Rooting& r = m.rooting[g];
    // The side to root for is the one with the higher chance: with 0.10 if the first team wins and
    // 0.25 if the second does, side is 1, and the card names the second team over the first, 0.25
    // against 0.10.
    const int side = *r.if_first.value > *r.if_second.value ? 0 : 1;
    const double with = side ? *r.if_second.value : *r.if_first.value;
    const double without = side ? *r.if_first.value : *r.if_second.value;
    card += std::string("<li><span class=\"") + (side ? "second" : "first") + "\">" +
            HtmlName(game.names[side]) + "</span> over " + HtmlName(game.names[1 - side]) +
            ": <b>" + PercentText(with) + "</b> against " + PercentText(without) + "</li>";
  }
  return card + "</ul></li>\n";
}

}  // namespace

std::string RootingGuide(const Standings& standings) {
  if (standings.next_games.empty() || standings.members.empty()) return "";
  // Whoever can no longer win has nothing to root for.
  std::vector<const MemberStanding*> members;
  for (const MemberStanding* m : ByRank(standings)) {
    if (m->can_win) members.push_back(m);
  }
  std::string html =
      "<section id=\"guide\">\n<h2>Whom to root for</h2>\n<p class=\"note matrix\">For each game "
      "ready to play, how far each member's win chance moves between its two results, in "
      "points of percentage: <span class=\"key-up\">blue, + : root for the first team</span> "
      "<span class=\"key-down\">orange, − : root for the second</span>. Under each game: "
      "its round, and how many members picked each side to win it. Members who can no longer "
      "win are left out.</p>\n<div class=\"scroll matrix\"><table class=\"guide\">\n<thead><tr>"
      "<th>Game</th>";
  for (const MemberStanding* m : members)
    html += "<th class=\"who\">" + HtmlName(m->name) + "</th>";
  html += "</tr></thead>\n<tbody>\n";
  for (size_t g = 0; g < standings.next_games.size(); ++g) {
    const NextGame& game = standings.next_games[g];
    html += "<tr>" + GameHeader(standings, game);
    for (const MemberStanding* m : members) {
      // A member without an entry for this game still gets a cell, so that the columns stay under
      // their names.
      html += g < m->rooting.size() ? SwingCell(game, *m, m->rooting[g]) : "<td></td>";
    }
    html += "</tr>\n";
  }
  html +=
      "</tbody></table></div>\n<p class=\"note cards\">For each member, the games ready to play "
      "that move the member's win chance most: the team to root for, and the chance if it wins "
      "against the chance if it loses. Members who can no longer win are left out.</p>\n"
      "<ul class=\"cards\">\n";
  for (const MemberStanding* m : members) html += GuideCard(standings, *m);
  return html + "</ul>\n</section>\n";
}

std::string TitleScenarios(const Standings& standings) {
  if (standings.title_scenarios.empty() || standings.games_left == 0) return "";
  // Sorts pointers, because the standings are const and their scenarios stay in their own order.
  // Teams with equal chances keep that order among themselves.
  std::vector<const TitleScenario*> teams;
  for (const TitleScenario& scenario : standings.title_scenarios) teams.push_back(&scenario);
  std::stable_sort(teams.begin(), teams.end(), [](const TitleScenario* a, const TitleScenario* b) {
    return a->chance > b->chance;
  });
  std::string html =
      "<section id=\"scenarios\">\n<h2>If … wins it all</h2>\n<div class=\"scroll\"><table "
      "class=\"scenarios\">\n<thead><tr><th>Champion</th><th class=\"num\">Chance</th><th "
      "class=\"num\">Picked by</th><th>Then the pool most likely goes to</th></tr></thead>\n"
      "<tbody>\n";
  for (const TitleScenario* scenario : teams) {
    int picked = 0;
    for (const MemberStanding& m : standings.members) {
      // The last slot is the final, so the pick there is the member's champion. Holds adds 1 when
      // that pick is this team.
      picked += bracket::Holds(m.picks[bracket::kSlots], scenario->team);
    }
    html += "<tr><td class=\"team\">" + HtmlName(scenario->name) + "</td><td class=\"num\">" +
            PercentText(scenario->chance) + "</td><td class=\"num\">" + std::to_string(picked) +
            "</td>" + LikelyWinners(standings, *scenario) + "</tr>\n";
  }
  return html + "</tbody></table></div>\n</section>\n";
}

}  // namespace dribloto::standings
