/*
 * Puts the whole standings page together as one string of HTML. HtmlReport builds the what-if
 * first, because the policy in the head depends on its script, then writes the header, the
 * standings table and the other sections in reading order, and the script last. The helpers above
 * it each turn part of the Standings into a sentence, a table or a section, and the larger
 * sections come from functions declared in html_parts.h. A section with nothing to show is an
 * empty string, so most are joined without a test here. Names and titles are escaped where they
 * enter the HTML.
 */
#include "standings/page/html_report.h"

#include <algorithm>
#include <charconv>
#include <ctime>

#include "console/pool_settings.h"
#include "standings/page/bracket_svg.h"
#include "standings/page/html_parts.h"
#include "standings/page/html_style.h"
#include "standings/reports/needs.h"
#include "standings/reports/report_forms.h"
#include "standings/reports/scenario_text.h"

namespace dribloto::standings {
namespace {

std::string Number(int64_t value) {
  return std::to_string(value);
}

std::string StateLine(const Standings& standings) {
  std::string line;
  // Nothing played and nothing left get sentences of their own; anything between gives both
  // counts, such as "After 40 of 63 games; 23 to play."
  if (standings.games_played == 0) {
    line = "Before the first game; all 63 to play.";
  } else if (standings.games_left == 0) {
    line = "Final standings: all 63 games played.";
  } else {
    line = "After " + Number(standings.games_played) + " of 63 games; " +
           Number(standings.games_left) + " to play.";
  }
  line += " Points for a correct pick, rounds 1 to 6: ";
  // The weights are read from index 1 to kRounds, as rounds count from 1.
  for (int round = 1; round <= bracket::kRounds; ++round) {
    line += (round > 1 ? ", " : "") + Number(standings.weights[round]);
  }
  return line + ".";
}

// The games the page takes as won though they are not played yet; "" for none.
std::string WhatIfLine(const Standings& standings) {
  std::string games;
  // The game is named by its slot number, and game.team is an index into teams.
  for (const WhatIf& game : standings.what_if) {
    games += (games.empty() ? "" : ", ") + std::string("game ") + Number(game.slot) + " won by " +
             HtmlName(standings.teams[game.team]);
  }
  return games.empty() ? ""
                       : "<p class=\"what-if-games\">What if, not played yet: " + games + ".</p>\n";
}

std::string MethodNote(const Standings& standings) {
  // Any model other than "ratings" is worded as equally likely, so a new model needs its own
  // wording in both branches below.
  const bool rated = standings.model == "ratings";
  const std::string left = Number(standings.games_left);
  if (standings.exact) {
    return "Win chances are exact: every way the " + left + " games left can go " +
           (rated ? "is counted, each weighed by its chance under the teams' ratings"
                  : "counts as equally likely") +
           ", and a tie for first shares the win.";
  }
  return "Win chances are estimated from " + Number(standings.samples) + " random ways the " +
         left + " games left can go (the same ones every time), " +
         (rated ? "drawn by the teams' ratings" : "each way equally likely") +
         "; a tie for first shares the win.";
}

// "2025-03-20 18:30 UTC": a time as the page dates its data, the same
// wherever the report is made.
std::string DateText(int64_t seconds) {
  // gmtime_r, unlike localtime_r, ignores the machine's time zone, and the format has numbers
  // only, so no locale changes it: 1742495400 gives "2025-03-20 18:30 UTC". A time that cannot be
  // converted gives "?".
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm parts{};
  char text[64];
  if (gmtime_r(&time, &parts) == nullptr ||
      std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &parts) == 0) {
    return "?";
  }
  return text;
}

// The bar's length in percent of its width, fixed to one decimal.
std::string BarWidth(double chance) {
  // The result goes into a CSS width, which needs a dot as decimal mark whatever the locale;
  // std::to_chars gives that. The clamp keeps the bar inside its frame: 0.256 gives "25.6", and
  // 1.2 gives "100.0".
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::clamp(chance, 0.0, 1.0) * 100,
                                 std::chars_format::fixed, 1);
  return ec == std::errc() ? std::string(buffer, end) : "0";
}

// What the member needs, as the line below the member's row.
std::string NeedsLine(const Standings& standings, const MemberStanding& m) {
  // The order of the tests matters. Once members who cannot win are gone, no games left means this
  // one finished first; NeedsOf is then asked only about a member who can still win with games to
  // play. A certain win is told before the games are listed.
  if (!m.can_win) return "can no longer win";
  if (standings.games_left == 0) return "finished first";
  const Needs needs = NeedsOf(standings, m);
  if (needs.certain) return "finishes first, alone, whatever happens";
  std::string line = "needs: ";
  for (size_t i = 0; i < needs.games.size(); ++i) {
    // The name function is passed in so that NeedText's wording can be used while the names in it
    // are still escaped for HTML.
    line += (i ? "; " : "") +
            NeedText(needs.games[i], [](std::string_view name) { return HtmlName(name); });
  }
  return line;
}

bool IsLate(const std::vector<int>& late, int number) {
  return std::find(late.begin(), late.end(), number) != late.end();
}

std::string StandingsTable(const Standings& standings, const std::vector<int>& late) {
  std::string html =
      "<div class=\"scroll\"><table class=\"standings\">\n<thead><tr><th>Place</th>"
      "<th>Member</th><th class=\"num\">Score</th><th class=\"num wide\">Behind</th>"
      "<th class=\"num wide\">Max possible</th><th class=\"wide\">Correct picks by round</th>"
      "<th class=\"wide\">Champion</th><th class=\"chance\">Win chance</th></tr></thead>\n";
  for (const MemberStanding* m : ByRank(standings)) {
    // Joins the member's counts with dots; the separator is left out while the text is empty, that
    // is, before the first count.
    std::string correct;
    for (int count : m->correct) correct += (correct.empty() ? "" : " · ") + Number(count);
    const std::string champion = m->champion_alive
                                     ? HtmlName(m->champion)
                                     : "<span class=\"out\">" + HtmlName(m->champion) +
                                           "</span><span class=\"tag\">out</span>";
    const std::string look = m->can_win ? "" : " gone";
    // Each member has a tbody of its own with two rows, the figures and the needs, so the class
    // "gone" covers both. The second row's empty cell and its colspan of 7 make up the eight
    // columns of the head; a new column must change that number too.
    html += "<tbody class=\"member" + look + "\"><tr><td class=\"num\">" +
            (Tied(standings, *m) ? "=" : "") + Number(m->rank) + "</td><td class=\"name\">" +
            HtmlName(m->name) + (IsLate(late, m->number) ? "<span class=\"tag\">late</span>" : "") +
            "</td><td class=\"num\">" + Number(m->score) + "</td><td class=\"num wide\">" +
            Number(m->behind) + "</td><td class=\"num wide\">" + Number(m->max_possible) +
            "</td><td class=\"wide\">" + correct + "</td><td class=\"wide\">" + champion +
            "</td><td class=\"chance\"><span class=\"bar\"><span style=\"width:" +
            BarWidth(m->win_chance) + "%\"></span></span>" + PercentText(m->win_chance) +
            "</td></tr>\n<tr class=\"needs\"><td></td><td colspan=\"7\">" +
            NeedsLine(standings, *m) + "</td></tr></tbody>\n";
  }
  return html + "</table></div>\n";
}

std::string BracketSection(const Standings& standings, const std::vector<std::string>& regions) {
  // The view is worked out once and shared by all the pictures, so the divisions and the finals
  // show the same state of the games.
  const BracketView games = ViewBracket(standings);
  std::string html =
      "<section id=\"bracket\">\n<h2>The bracket</h2>\n<p class=\"key\"><span class=\"won\">won"
      "</span><span class=\"lost\">beaten</span><span class=\"open\">to play <b>n</b></span>"
      "<span class=\"tbd\">not known yet</span><span class=\"champ\">champion</span></p>\n"
      "<p class=\"note\">In a game still to play, the number beside a team is how many members "
      "picked it to win that game.</p>\n<div class=\"divisions\">\n";
  // RegionName takes PoolSettings, so the page's regions are wrapped in one with an empty title.
  const PoolSettings settings{.title = {}, .regions = regions};
  const auto name_of = [&settings](int division) {
    return HtmlText(RegionName(settings, division));
  };
  for (int division = 1; division <= bracket::kRegions; ++division) {
    // The caption escapes the name, while DivisionPicture is handed the plain text.
    const std::string name = RegionName(settings, division);
    html += "<figure><figcaption>" + HtmlText(name) + "</figcaption><div class=\"scroll\">" +
            DivisionPicture(games, division, name) + "</div></figure>\n";
  }
  // The caption states the pairing of the semi-finals: division 1 meets 2, and 3 meets 4. It must
  // agree with the order FinalsPicture draws them in.
  html += "</div>\n<figure class=\"finals\"><figcaption>Semi-finals and final (the winners of " +
          name_of(1) + " and " + name_of(2) + " meet, and those of " + name_of(3) + " and " +
          name_of(4) + ")</figcaption><div class=\"scroll\">" + FinalsPicture(games) +
          "</div></figure>\n</section>\n";
  return html;
}

std::string ChampionSection(const Standings& standings) {
  std::string html =
      "<section id=\"champions\">\n<h2>Champion picks</h2>\n<div class=\"scroll\"><table>"
      "<thead><tr><th>Picked to win it all</th><th class=\"num\">Members</th><th>Still in?"
      "</th></tr></thead>\n<tbody>\n";
  for (const ChampionPick& pick : ChampionPicks(standings)) {
    // The opening tag is left unfinished and closed by one of two endings: a bare ">" for a team
    // still in, or the class "out" and then ">".
    html += "<tr><td" + std::string(pick.alive ? ">" : " class=\"out\">") + HtmlName(pick.name) +
            "</td><td class=\"num\">" + Number(pick.members) + "</td><td>" +
            (pick.alive ? "in" : "out") + "</td></tr>\n";
  }
  return html + "</tbody></table></div>\n</section>\n";
}

}  // namespace

std::string HtmlReport(const Standings& standings, const PageFacts& facts) {
  // Escaped once here and used twice, in the title element and in the h1. An empty title falls
  // back to "Pool standings".
  const std::string title = HtmlText(facts.title.empty() ? "Pool standings" : facts.title);
  // Must come before the head is written: ContentPolicy names the script by its text, so the text
  // has to be final by then.
  const WhatIfPart what_if = WhatIfSection(standings, facts.what_if_module, facts.ratings);
  std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n" +
                     ContentPolicy(what_if.script) +
                     "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                     "<title>" +
                     title + "</title>\n<style>";
  html += kPageStyle;
  html += "</style>\n</head>\n<body>\n<header>\n<h1>" + title + "</h1>\n<p class=\"state\">" +
          StateLine(standings) + "</p>\n" + WhatIfLine(standings);
  // A data_time of 0 stands for no date, and the line is left out rather than showing 1970.
  if (facts.data_time != 0) {
    html += "<p class=\"dated\">Pool files last changed <time>" + DateText(facts.data_time) +
            "</time>.</p>\n";
  }
  if (standings.games_left == 0 && !standings.members.empty()) {
    html += "<p class=\"winner\">" +
            SeasonEndText(standings, [](std::string_view name) { return HtmlName(name); }) +
            "</p>\n";
  }
  html += "</header>\n<section id=\"standings\">\n<h2>Standings</h2>\n";
  if (standings.members.empty()) {
    html += "<p>The pool has no members yet.</p>\n";
  } else {
    html += StandingsTable(standings, facts.late);
    // The explanation of the "late" tag is added only if some member in the table carries it; a
    // number in facts.late that matches no member does not count.
    const bool any_late =
        std::any_of(standings.members.begin(), standings.members.end(),
                    [&](const MemberStanding& m) { return IsLate(facts.late, m.number); });
    html +=
        "<p class=\"note\">= tied place. A champion struck through has lost. Greyed: can no "
        "longer win. Needs: the games that matter most on one way to finish first. " +
        std::string(any_late ? "Late: picks added after results were in. " : "") +
        (standings.games_left == 0 ? "" : MethodNote(standings)) + "</p>\n";
  }
  // The what-if, the rooting guide, the scenarios and the race come back empty when they do not
  // apply, while the bracket and the champion picks are written every time.
  html += "</section>\n" + what_if.section + RootingGuide(standings) + TitleScenarios(standings) +
          RaceChart(standings) + BracketSection(standings, facts.regions) +
          ChampionSection(standings);
  if (!standings.members.empty()) html += FinalFours(standings) + MemberBrackets(standings);
  // The list is opened and closed under the same condition, with the loop between them doing
  // nothing when there are no corrections.
  if (!facts.corrections.empty()) {
    html += "<section id=\"corrections\">\n<h2>Corrections</h2>\n<ul>\n";
  }
  for (const Correction& c : facts.corrections) {
    // Keeps at most the first 16 characters, the length of "2025-03-20 18:30", which drops seconds
    // and whatever follows. A shorter text, even an empty one, is kept whole, since substr from 0
    // is valid for any length.
    html +=
        "<li>Corrected: " + HtmlName(c.what) + " (" + HtmlText(c.when.substr(0, 16)) + ")</li>\n";
  }
  if (!facts.corrections.empty()) html += "</ul>\n</section>\n";
  // The script must stand between the tags exactly as ContentPolicy received it. The browser
  // hashes everything between them, so a single added line break or space would change the digest,
  // and the script would not run.
  if (!what_if.script.empty()) html += "<script>" + what_if.script + "</script>\n";
  return html + "</body>\n</html>\n";
}

}  // namespace dribloto::standings
