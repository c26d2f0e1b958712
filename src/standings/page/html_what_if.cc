// The page's what-if: the games still to play as buttons, chosen the way
// the pick form chooses, and a standings table that the engine, compiled to
// WebAssembly and embedded in the page, counts again for the chosen
// winners in a worker.
#include <string>

#include "publish/text_forms.h"
#include "standings/module/state.h"
#include "standings/page/embedded.h"
#include "standings/page/html_parts.h"
#include "standings/page/what_if_script.h"
#include "standings/reports/report_forms.h"

namespace dribloto::standings {
namespace {

// Builds the what-if section as HTML, the script text that drives it and the content policy that
// admits that script. WhatIfSection joins Games and Table into the section, then puts the data
// from Data ahead of kWhatIfScript. The script takes over this markup, so the ids, classes, data
// attributes and column order written here must agree with what its renderGame and fill look up
// and create.
std::string Number(int64_t value) {
  return std::to_string(value);
}

// The script identifies a choice by data-slot and data-n, both plain numbers. The name is escaped
// once and used both as an attribute value and as text, so the escaping has to hold in both
// places.
std::string TeamButton(const Standings& standings, int slot, int team) {
  const std::string name = HtmlText(standings.teams[team]);
  return "<button type=\"button\" dir=\"auto\" data-slot=\"" + Number(slot) + "\" data-team=\"" +
         name + "\" data-n=\"" + Number(team) + "\" aria-pressed=\"false\">" + name + "</button>";
}

// A game still to play; its buttons are there already when both of its
// contenders are known from the results.
std::string Game(const Standings& standings, int slot) {
  std::string html = "<div class=\"wi-game\" data-slot=\"" + Number(slot) +
                     "\"><span class=\"label\">Game " + Number(slot) + "</span>";
  // With from_teams the two values are team numbers; otherwise they are earlier games, whose
  // winners are the contenders. Game 33 is fed by games 1 and 2, game 40 by games 15 and 16.
  const bracket::Contenders from = bracket::ContendersOf(slot);
  const int first = from.from_teams ? from.first : standings.winners[from.first];
  const int second = from.from_teams ? from.second : standings.winners[from.second];
  // A winner of 0 means the game is undecided. If just one contender is known no button is written
  // here; the script's first render adds that one.
  if (first && second)
    html += TeamButton(standings, slot, first) + TeamButton(standings, slot, second);
  return html + "</div>";
}

// The games without a winner, on file or given on the command line, round
// by round.
std::string Games(const Standings& standings) {
  std::string html = "<div class=\"wi-bracket\">\n";
  for (int round = 1; round <= bracket::kRounds; ++round) {
    std::string games;
    for (int slot = bracket::FirstSlot(round); slot <= bracket::LastSlot(round); ++slot) {
      if (standings.winners[slot] == 0) games += Game(standings, slot);
    }
    // A round whose games all have winners is left out together with its heading.
    if (games.empty()) continue;
    html += "<div class=\"wi-round\"><h3>" +
            std::string(round == 6   ? "Final"
                        : round == 5 ? "Semi-finals"
                                     : "Round " + Number(round)) +
            "</h3><div class=\"wi-games\">" + games + "</div></div>\n";
  }
  return html + "</div>\n";
}

// A heading in full, and shorter on a phone.
std::string Both(const char* full, const char* brief) {
  return std::string("<span class=\"long\">") + full + "</span><span class=\"short\">" + brief +
         "</span>";
}

// The table as the standings stand, before any choice; the script fills the
// same cells after each count.
std::string Table(const Standings& standings) {
  std::string html =
      "<div class=\"scroll\"><table class=\"standings what-if\" id=\"what-if-table\" "
      "data-state=\"done\">\n<thead><tr><th>Place</th><th>Member</th><th class=\"num\">Score</th>"
      "<th class=\"num\">Behind</th><th class=\"num\">" +
      Both("Max possible", "Max") + "</th><th class=\"chance\">" + Both("Win chance", "Chance") +
      "</th><th>" + Both("Can still win", "Can win") + "</th></tr></thead>\n<tbody>\n";
  for (const MemberStanding* m : ByRank(standings)) {
    // The attribute carries the chance in ShortestNumber's form, which reads back as the same
    // double, while the cell shows a rounded percentage. A chance of 0.125 gives a bar 12.5% wide.
    html += "<tr data-member=\"" + Number(m->number) + "\" data-win-chance=\"" +
            ShortestNumber(m->win_chance) + "\"" + (m->can_win ? "" : " class=\"gone\"") +
            "><td class=\"num\">" + (Tied(standings, *m) ? "=" : "") + Number(m->rank) +
            "</td><td class=\"name\">" + HtmlName(m->name) + "</td><td class=\"num\">" +
            Number(m->score) + "</td><td class=\"num\">" + Number(m->behind) +
            "</td><td class=\"num\">" + Number(m->max_possible) +
            "</td><td class=\"chance\"><span class=\"bar\"><span style=\"width:" +
            FixedText(m->win_chance * 100, 1) + "%\"></span></span>" + PercentText(m->win_chance) +
            "</td><td>" + (m->can_win ? "yes" : "no") + "</td></tr>\n";
  }
  return html + "</tbody></table></div>\n";
}

// Both bounds are included, and last below first gives an empty list. The item function must
// return finished JSON, already quoted if it is a string, since nothing is escaped here.
template <typename Item>
std::string JsonList(int first, int last, Item item) {
  std::string json = "[";
  for (int i = first; i <= last; ++i) json += (i == first ? "" : ",") + item(i);
  return json + "]";
}

// Writes strict JSON behind the const, which the tests parse. Teams and ratings have kTeams + 1
// entries so that the index is the team number, with entry 0 for no team; members start at 0, so
// member number n is entry n - 1. The layout passes the C++ offsets on, which spares the script
// its own copies.
std::string Data(const Standings& standings, std::string_view module, const Ratings& ratings) {
  const std::vector<int32_t> state = StateOf(standings);
  const int members = static_cast<int>(standings.members.size());
  return "const WHAT_IF = {\"teams\": " +
         JsonList(0, bracket::kTeams,
                  [&](int t) { return ScriptString(t ? ToUtf8(standings.teams[t]) : ""); }) +
         ",\n\"members\": " +
         JsonList(0, members - 1,
                  [&](int k) { return ScriptString(ToUtf8(standings.members[k].name)); }) +
         ",\n\"state\": " + JsonList(0, kStateSize - 1, [&](int i) { return Number(state[i]); }) +
         ",\n\"ratings\": " +
         JsonList(0, bracket::kTeams, [&](int t) { return ShortestNumber(ratings[t]); }) +
         ",\n\"layout\": {\"winners\": " + Number(kStateWinners) +
         ", \"head\": " + Number(kFiguresHead) + ", \"per\": " + Number(kFiguresPerMember) +
         "},\n\"worker\": " + ScriptString(kWhatIfWorker) + ",\n\"module\": \"" + Base64(module) +
         "\"};\n";
}

}  // namespace

WhatIfPart WhatIfSection(const Standings& standings, std::string_view module,
                         const Ratings& ratings) {
  // Without members or games left both parts stay empty, and ContentPolicy then forbids scripts
  // and workers altogether.
  if (standings.members.empty() || standings.games_left == 0) return {};
  WhatIfPart part;
  part.section =
      "<section id=\"what-if\">\n<h2>What if</h2>\n<p class=\"note\">Choose winners for games "
      "still to play; a later game offers the two teams chosen to reach it. The table below is "
      "then counted again for those winners, the way the standings above are, in this page. "
      "The page's address keeps the choices: send it, and it opens on the same ones.</p>\n";
  // Here the section still appears, with a notice in place of the controls, but the script stays
  // empty, so the policy is again the closed one.
  if (module.empty()) {
    return {part.section +
                "<p class=\"note\" id=\"what-if-missing\">The what-if needs its counting module "
                "(dribloto-what-if.wasm), which dribloto-standings did not find when it wrote this "
                "page.</p>\n</section>\n",
            ""};
  }
  part.section +=
      "<p class=\"wi-controls\"><button type=\"button\" id=\"what-if-reset\">Reset</button>"
      "<button type=\"button\" id=\"what-if-stop\" disabled>Stop</button>"
      "<progress id=\"what-if-progress\" max=\"1\" value=\"1\"></progress>"
      "<span id=\"what-if-status\" role=\"status\"></span></p>\n" +
      Games(standings) + Table(standings) + "</section>\n";
  // The data has to come first, because the script reads WHAT_IF as soon as it runs.
  part.script = Data(standings, module, ratings) + kWhatIfScript;
  return part;
}

// Takes the exact text that stands between the script tags: the digest covers every byte, so a
// changed space would make the browser refuse the script. The worker is built from a blob and
// inherits this policy, so its WebAssembly needs wasm-unsafe-eval here. Inline styles are allowed
// for the style sheet and for the bar widths that Table writes as style attributes.
std::string ContentPolicy(std::string_view script) {
  const std::string scripts =
      script.empty() ? "'none'" : ScriptHashSource(script) + " 'wasm-unsafe-eval'";
  return "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; script-src " +
         scripts + "; worker-src " + (script.empty() ? "'none'" : "blob:") +
         "; style-src 'unsafe-inline'; img-src data:; base-uri 'none'; form-action 'none'\">\n";
}

}  // namespace dribloto::standings
