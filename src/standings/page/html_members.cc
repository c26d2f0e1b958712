/*
 * Writes what the members picked, in two forms: every pick of a member round by round, and a table
 * of the last three rounds for all members. Both ask PickStatusOf for the state of a pick and take
 * its mark from kLooks, so the lists, the tallies and the key cannot disagree on a sign.
 * MemberBracket puts a Tally above the PickItem lists; FinalFours goes through LastRoundsList to
 * LastRoundsCell. Members come in ByRank order in both.
 */
#include <array>

#include "standings/page/html_parts.h"
#include "standings/reports/bracket_view.h"
#include "standings/reports/report_forms.h"

namespace dribloto::standings {
namespace {

struct StateLook {
  const char* css;   // the class of the pick's list item
  const char* mark;  // shown before the name, so the state does not rest on colour alone
  const char* word;  // the key's word for it
};

// Indexed by the numeric value of PickStatus, so the entries must stay in the order of that enum.
// Tally also sizes its counts for these four.
constexpr std::array<StateLook, 4> kLooks = {{
    {"ok", "✓", "right"},
    {"miss", "✗", "wrong"},
    {"live", "○", "still possible"},
    {"dead", "⊘", "impossible: the team is out"},
}};

const StateLook& LookOf(PickStatus state) {
  return kLooks[static_cast<size_t>(state)];
}

const char* RoundTitle(int round) {
  // Rounds count from 1; the empty title fills index 0. The caller's round must not exceed 6, the
  // last entry.
  static constexpr const char* kTitles[] = {"",        "Round 1",     "Round 2", "Round 3",
                                            "Round 4", "Semi-finals", "Final"};
  return kTitles[round];
}

std::string PickItem(const Standings& standings, const MemberStanding& member, int slot) {
  const bracket::TeamMask pick = member.picks[slot];
  const PickStatus state = PickStatusOf(standings, pick, slot);
  const std::string name = PickName(standings, pick);
  std::string item = std::string("<li class=\"") + LookOf(state).css + "\"><span class=\"mark\">" +
                     LookOf(state).mark + "</span>" +
                     (name.empty() ? "<i>no team of the pool</i>" : HtmlName(name));
  // A wrong pick also names the team that did win. The winner is looked up in this state alone, as
  // it relies on winners[slot] being an index into teams; a pick still open or already impossible
  // gets no such note.
  if (state == PickStatus::kWrong) {
    item += "<span class=\"won-by\">" + HtmlName(standings.teams[standings.winners[slot]]) +
            " won</span>";
  }
  return item + "</li>";
}

std::string Tally(const Standings& standings, const MemberStanding& member) {
  std::array<int, 4> counts{};
  // Slots count from 1, so index 0 of picks is skipped. Each slot adds to exactly one state, and
  // the four counts add up to kSlots; a state with no picks is still shown, as 0.
  for (int slot = 1; slot <= bracket::kSlots; ++slot) {
    ++counts[static_cast<size_t>(PickStatusOf(standings, member.picks[slot], slot))];
  }
  std::string tally = "<p class=\"tally\">";
  for (size_t state = 0; state < counts.size(); ++state) {
    tally += std::string("<span class=\"") + kLooks[state].css + "\">" + kLooks[state].mark + " " +
             std::to_string(counts[state]) + " " + kLooks[state].word + "</span>";
  }
  return tally + "</p>\n";
}

std::string MemberBracket(const Standings& standings, const MemberStanding& member) {
  // The id is built from the member's number, not from the rank, so it stays the same when the
  // places change.
  std::string html = "<details class=\"picks\" id=\"picks-" + std::to_string(member.number) +
                     "\"><summary><span class=\"who\">" + HtmlName(member.name) +
                     "</span> <span class=\"sum\">place " + (Tied(standings, member) ? "=" : "") +
                     std::to_string(member.rank) + " · " + std::to_string(member.score) +
                     " points · win chance " + PercentText(member.win_chance) +
                     "</span></summary>\n" + Tally(standings, member) + "<div class=\"rounds\">\n";
  for (int round = 1; round <= bracket::kRounds; ++round) {
    html += std::string("<section><h3>") + RoundTitle(round) + "</h3><ol>";
    // A round's games are a run of neighbouring slots, both ends included.
    for (int slot = bracket::FirstSlot(round); slot <= bracket::LastSlot(round); ++slot) {
      html += PickItem(standings, member, slot);
    }
    html += "</ol></section>\n";
  }
  return html + "</div></details>\n";
}

// A pick of the last rounds as a cell: the team, marked still in (its pick
// right or still possible) or out.
std::string LastRoundsCell(const Standings& standings, const MemberStanding& member, int slot) {
  const bracket::TeamMask pick = member.picks[slot];
  const PickStatus state = PickStatusOf(standings, pick, slot);
  // Only the tag and the class fold four states into two; the mark still shows which of the four
  // it is. A correct pick counts as in even if its team lost a later game.
  const bool in = state == PickStatus::kCorrect || state == PickStatus::kPossible;
  const std::string name = PickName(standings, pick);
  // A pick already right shows it: its team got that far, whatever came after.
  const char* tag = state == PickStatus::kCorrect ? "made it" : in ? "in" : "out";
  return std::string("<li class=\"") + (in ? "in" : "gone") + "\"><span class=\"mark\">" +
         LookOf(state).mark + "</span>" +
         (name.empty() ? "<i>no team of the pool</i>" : HtmlName(name)) + "<span class=\"tag\">" +
         tag + "</span></li>";
}

std::string LastRoundsList(const Standings& standings, const MemberStanding& member, int round) {
  static constexpr const char* kLabels[] = {"Semi-finalists", "Finalists", "Champion"};
  // With six rounds, round 4 gives index 0, round 5 gives 1 and round 6 gives 2; an earlier round
  // would fall before the array. The label repeats the column's heading on the cell itself.
  std::string cell = std::string("<td data-label=\"") + kLabels[round - (bracket::kRounds - 2)] +
                     "\"><ul class=\"last\">";
  for (int slot = bracket::FirstSlot(round); slot <= bracket::LastSlot(round); ++slot) {
    cell += LastRoundsCell(standings, member, slot);
  }
  return cell + "</ul></td>";
}

}  // namespace

std::string FinalFours(const Standings& standings) {
  std::string html =
      "<section id=\"final-fours\">\n<h2>Everyone's semi-finalists, finalists and champion</h2>"
      "\n<table class=\"final-fours\">\n<thead><tr><th>Member</th><th>Semi-finalists</th>"
      "<th>Finalists</th><th>Champion</th></tr></thead>\n<tbody>\n";
  // A region final's winner is a semi-finalist, a semi-final's a finalist.
  for (const MemberStanding* m : ByRank(standings)) {
    html += "<tr><th class=\"picker\">" + HtmlName(m->name) + "</th>" +
            LastRoundsList(standings, *m, bracket::kRounds - 2) +
            LastRoundsList(standings, *m, bracket::kRounds - 1) +
            LastRoundsList(standings, *m, bracket::kRounds) + "</tr>\n";
  }
  return html + "</tbody></table>\n</section>\n";
}

std::string MemberBrackets(const Standings& standings) {
  std::string html =
      "<section id=\"picks\">\n<h2>Each member's picks</h2>\n<p class=\"key picks-key\">";
  // The key is made from the same table as the marks, so a changed sign or word changes in both.
  for (const StateLook& look : kLooks) {
    html +=
        std::string("<span class=\"") + look.css + "\">" + look.mark + " " + look.word + "</span>";
  }
  html += "</p>\n";
  for (const MemberStanding* member : ByRank(standings)) html += MemberBracket(standings, *member);
  return html + "</section>\n";
}

}  // namespace dribloto::standings
