/*
 * Writes the pick form as one string of HTML: tabs, a section for each region, the final four, a
 * bracket for paper, and the script with the pool's data. PickForm settles the region names once
 * and hands them to the tabs, headings and printed sheet. The small builders nest, section over
 * round over game over button, and take their game numbers from the bracket functions. Ids and
 * data attributes written here are what the script looks up, so the two must change together. Text
 * from the pool passes through HtmlEscape in markup and ScriptString in the script.
 */
#include "organiser/pick_form.h"

#include <cstdio>

#include "bracket/bracket.h"
#include "console/pool_settings.h"
#include "organiser/pick_form_script.h"
#include "organiser/pick_form_style.h"
#include "organiser/picks_format.h"
#include "publish/text_forms.h"

namespace dribloto::organiser {
namespace {

// 8 + 4 + 2 + 1 games in rounds 1 to 4.
constexpr int kGamesPerRegion = 15;

std::string Number(int value) {
  return std::to_string(value);
}

// The script reads data-n, the team's number, when the button is clicked. The name is escaped once
// for both the quoted attribute and the content, and dir="auto" keeps a right-to-left name from
// reordering its surroundings.
std::string TeamButton(const TeamList& teams, int team) {
  const std::string name = HtmlEscape(teams[team]);
  return "<button type=\"button\" dir=\"auto\" data-team=\"" + name + "\" data-n=\"" +
         Number(team) + "\">" + name + "</button>";
}

// A game as the page first shows it: round 1 with its two teams, a later
// game empty until the member's picks fill it.
std::string Game(const TeamList& teams, int slot) {
  std::string html = "<div class=\"game\" id=\"game-" + Number(slot) + "\" data-slot=\"" +
                     Number(slot) + "\"><span class=\"label\">Game " + Number(slot) + "</span>";
  const bracket::Contenders from = bracket::ContendersOf(slot);
  // Only round 1 is fed by teams; for later games `from` does not hold team numbers, so no button
  // can be made yet.
  if (from.from_teams) html += TeamButton(teams, from.first) + TeamButton(teams, from.second);
  return html + "</div>\n";
}

// `heading` goes in unescaped, so it must be fixed text and not a name from the pool.
std::string Round(const TeamList& teams, const std::string& heading, int first, int count) {
  std::string html = "<div class=\"round\"><h3>" + heading + "</h3><div class=\"games\">\n";
  for (int slot = first; slot < first + count; ++slot) html += Game(teams, slot);
  return html + "</div></div>\n";
}

std::string RegionSection(const TeamList& teams, int region, const std::string& name) {
  std::string html = "<section id=\"region-" + Number(region) + "\"><h2>" + HtmlEscape(name) +
                     "</h2><div class=\"rounds\">\n";
  for (int round = 1; round <= 4; ++round) {
    // A region has 8, 4, 2 and 1 games in rounds 1 to 4.
    const int count = 1 << (4 - round);
    // Each round's games run region after region: region 2's round 2 starts at 33 + 1 * 4 = 37 and
    // ends at 40.
    html += Round(teams, "Round " + Number(round), bracket::FirstSlot(round) + (region - 1) * count,
                  count);
  }
  return html + "</div></section>\n";
}

// Semi-finals are games 61 and 62, the final is 63; they belong to no region and so have a section
// of their own.
std::string FinalFourSection(const TeamList& teams) {
  return "<section id=\"final-four\"><h2>Final four</h2><div class=\"rounds\">\n" +
         Round(teams, "Semi-finals", bracket::FirstSlot(5), 2) +
         Round(teams, "Final", bracket::FirstSlot(6), 1) + "</div></section>\n";
}

// data-section must equal the id of the section the tab opens. data-label keeps the bare name,
// because the script rewrites the button's text from it with the count of games left.
std::string Tabs(const std::vector<std::string>& names) {
  std::string html = "<nav aria-label=\"Parts of the bracket\">";
  for (int region = 1; region <= bracket::kRegions; ++region) {
    const std::string label = HtmlEscape(names[region - 1]);
    html += "<button type=\"button\" data-section=\"region-" + Number(region) + "\" data-label=\"" +
            label + "\">" + label + " (" + Number(kGamesPerRegion) + ")</button>";
  }
  return html +
         "<button type=\"button\" data-section=\"final-four\" data-label=\"Final four\">Final "
         "four (3)</button></nav>\n";
}

// Places `content` on the sheet's grid as it stands, so the caller escapes it. Rows and columns
// count from 1.
std::string Cell(const std::string& cls, int row, int span, int column,
                 const std::string& content) {
  return "<div class=\"" + cls + "\" style=\"grid-row:" + Number(row) + "/span " + Number(span) +
         ";grid-column:" + Number(column) + "\">" + content + "</div>\n";
}

// On paper: the teams down both sides, a line to write each winner on,
// rounds toward the middle and the champion there.
std::string PrintBracket(const TeamList& teams, const std::string& title,
                         const std::vector<std::string>& names) {
  std::string html = "<section id=\"print-bracket\"><h1>" + HtmlEscape(title) +
                     "</h1><p>Name: ______________________________ &#160; Write the winner of "
                     "every game on its line.</p><p class=\"regions\">Left: " +
                     HtmlEscape(names[0]) + " above, " + HtmlEscape(names[1]) +
                     " below &#160; Right: " + HtmlEscape(names[2]) + " above, " +
                     HtmlEscape(names[3]) + " below</p><div class=\"sheet\">\n";
  for (int team = 1; team <= bracket::kTeams; ++team) {
    // Teams 1 to 32 fill column 1 and teams 33 to 64 column 13, both in rows 1 to 32.
    const bool left = team <= bracket::kTeams / 2;
    html += Cell("team", left ? team : team - 32, 1, left ? 1 : 13,
                 "<bdi>" + HtmlEscape(teams[team]) + "</bdi>");
  }
  for (int slot = 1; slot <= bracket::kSlots; ++slot) {
    const int round = bracket::RoundOf(slot);
    const int index = slot - bracket::FirstSlot(round);
    // Games of the round on each side: 16 in round 1, 1 in round 5. The final gives 1 / 2 = 0,
    // which is why it is singled out below.
    const int half = (1 << (bracket::kRounds - round)) / 2;
    // A game spans the rows of the teams that can reach it on its side: 2 in round 1, 32 in round
    // 5. The final stays at 32, as the sheet has no more rows.
    const int span = round == bracket::kRounds ? 32 : 1 << round;
    const bool left = round == bracket::kRounds || index < half;
    // Game 42 is index 9 of round 2, where half is 8 and the span 4: it lies on the right, at row
    // (9 - 8) * 4 + 1 = 5 and column 13 - 2 = 11.
    const int row = (left ? index : index - half) * span + 1;
    // Columns run inward from both sides: 2 to 6 on the left, 12 down to 8 on the right, and 7 for
    // the champion.
    const int column = round == bracket::kRounds ? 7 : left ? round + 1 : 13 - round;
    html += Cell(round == bracket::kRounds ? "win champion" : "win", row, span, column,
                 "<i>" + Number(slot) + "</i>");
  }
  return html + "</div></section>\n";
}

std::string Script(const TeamList& teams) {
  std::string names;
  for (int team = 1; team <= bracket::kTeams; ++team) {
    names += (team == 1 ? "" : ",") + ScriptString(teams[team]);
  }
  // The two constants come before kFormScript, which reads FORM_TEAMS as it starts. Names use
  // ScriptString here because a browser does not decode character references inside a script
  // element.
  return "<script>\nconst FORM_TEAMS = [" + names +
         "];\nconst FORM_POOL = " + ScriptString(PoolDigest(teams)) + ";\n" + kFormScript +
         "</script>\n";
}

std::string Heading(const std::string& title) {
  return "<header><h1>" + HtmlEscape(title) +
         "</h1>\n<p>Type your name, then click the team you pick to win each game. Each later "
         "game offers the two teams you picked to reach it. When all 63 games are picked, save: "
         "the page offers a file to send to the organiser and shows the same text to copy into "
         "a message. Nothing is kept on this page after you close it.</p>\n"
         "<p><label for=\"member-name\">Your name</label><input id=\"member-name\" type=\"text\" "
         "autocomplete=\"off\" spellcheck=\"false\"></p>\n"
         "<p id=\"name-problem\" class=\"problem\" role=\"alert\"></p></header>\n";
}

// The state before any pick: saving is disabled and the result hidden until the script changes
// them.
std::string StatusAndResult() {
  return "<div class=\"status\"><span id=\"progress\">0 of 63 games picked</span>"
         "<button type=\"button\" id=\"save\" disabled>Save my picks</button>"
         "<span id=\"missing\"></span></div>\n"
         "<section id=\"result\" hidden><p>Saved as <a id=\"download\" href=\"#\"></a>. Send "
         "the file to the organiser, or copy the text below into a message.</p>"
         "<pre id=\"picks-text\"></pre></section>\n";
}

}  // namespace

std::string FormProblem(const TeamList& teams) {
  for (int team = 1; team <= bracket::kTeams; ++team) {
    // A name that conversion to UTF-8 would alter was not UTF-8 to begin with. Only the first such
    // team is reported.
    if (ToUtf8(teams[team]) != teams[team]) {
      return "team " + Number(team) + "'s name is not UTF-8 text";
    }
  }
  return "";
}

std::string HtmlEscape(std::string_view text) {
  std::string html;
  for (char c : text) {
    // True means the character has been written as a reference already, so nothing more is added
    // for it.
    if (AppendHtmlReference(c, html)) continue;
    // Where char is signed, the bytes of a non-ASCII UTF-8 character are negative; without the
    // cast they would pass the test below 0x20 and be broken up.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      // A tab becomes &#9;.
      html += "&#" + Number(byte) + ";";
    } else {
      html += c;
    }
  }
  return html;
}

std::string PickForm(const TeamList& teams, const std::string& title,
                     const std::vector<std::string>& regions) {
  std::vector<std::string> names;
  for (int region = 1; region <= bracket::kRegions; ++region) {
    // An empty `regions` gives the names "Division 1" to "Division 4".
    names.push_back(RegionName(PoolSettings{.title = {}, .regions = regions}, region));
  }
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta name=\"color-scheme\" content=\"light\">\n<title>" +
      HtmlEscape(title) + "</title>\n<style>" + kFormStyle + "</style>\n</head>\n<body>\n";
  html += Heading(title) + Tabs(names) + "<main>\n";
  for (int region = 1; region <= bracket::kRegions; ++region) {
    html += RegionSection(teams, region, names[region - 1]);
  }
  // The printed bracket stands outside main, so the script's switching between sections there does
  // not touch it.
  html +=
      FinalFourSection(teams) + "</main>\n" + StatusAndResult() + PrintBracket(teams, title, names);
  // The script comes last because it looks up the page's elements as soon as it runs.
  return html + Script(teams) + "</body>\n</html>\n";
}

}  // namespace dribloto::organiser
