/*
 * Builds the standings report as one string, section by section. TextReport creates a Writer and
 * passes it by reference to the section functions, which read the Standings and append finished
 * lines; the order of the calls is the order in the report. Writer holds the growing text and the
 * choice between UTF-8 and single-byte output, so converting, measuring, cutting and padding
 * agree. The table is measured over all members before its first row is written, while running
 * text goes through Wrapped. The sections about members run only when there is one, as Table and
 * ScenarioSections read the first.
 */
#include "standings/reports/text_report.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "console/line_model.h"
#include "publish/text_width.h"
#include "standings/reports/bracket_view.h"
#include "standings/reports/needs.h"
#include "standings/reports/report_forms.h"
#include "standings/reports/scenario_text.h"

namespace dribloto::standings {
namespace {

constexpr int kWidth = kLineWidth;
constexpr int kChampionWidth = 20;
constexpr int kOutMarkWidth = 6;  // " (out)"
constexpr int kGameNameWidth = 26;

// Columns and Pad expect text already in display form, while Cut and Fit convert it themselves.
// Raw text given to Columns would be measured as something other than what is printed.
class Writer {
 public:
  explicit Writer(bool utf8) : utf8_(utf8) {}

  std::string Shown(std::string_view text) const { return DisplayText(text, utf8_); }
  int Columns(std::string_view shown) const { return TextColumns(shown, utf8_); }
  // `text` in display form, cut with a mark when longer than `columns`.
  std::string Cut(std::string_view text, int columns) const {
    return CutText(Shown(text), columns, utf8_);
  }
  // The same, padded to `columns`.
  std::string Fit(std::string_view text, int columns) const {
    return Pad(Cut(text, columns), columns);
  }
  std::string Pad(std::string_view shown, int columns) const {
    return PadText(shown, columns, utf8_);
  }
  bool utf8() const { return utf8_; }

  void Line(std::string line) {
    // On an all-blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole line
    // is erased and an empty one is written.
    line.erase(line.find_last_not_of(' ') + 1);
    out_ += line + "\n";
  }
  // `text` cut into lines of at most kWidth columns at blanks, keeping its
  // leading blanks; the lines after the first are indented by `indent`, and a
  // word too long for a line of its own is cut.
  void Wrapped(std::string_view text, int indent) {
    const size_t lead = text.find_first_not_of(' ');
    if (lead == std::string_view::npos) return;
    std::string line(lead, ' ');
    int used = static_cast<int>(lead);
    bool empty = true;
    for (size_t pos = lead; pos < text.size();) {
      size_t end = std::min(text.find(' ', pos), text.size());
      std::string word(text.substr(pos, end - pos));
      pos = end + 1;
      // Two blanks in a row give an empty word here, so runs of blanks inside the text shrink to
      // one.
      if (word.empty()) continue;
      int length = Columns(word);
      // The 1 is the joining blank: with 75 columns used, a word of 4 makes 80 and stays, a word
      // of 5 moves to the next line.
      if (!empty && used + 1 + length > kWidth) {
        Line(line);
        line.assign(static_cast<size_t>(indent), ' ');
        used = indent;
        empty = true;
      }
      if (!empty) line += ' ', ++used;
      // Entered only at the start of a line, as any other word has been moved down or fits. With 2
      // leading blanks and an indent of 4, a word of 200 single-column letters is cut into 78, 76
      // and 46. TextHead counts columns but erase counts bytes, hence head.size().
      while (used + length > kWidth) {
        const std::string head(TextHead(word, kWidth - used, utf8_));
        Line(line + head);
        word.erase(0, head.size());
        length = Columns(word);
        line.assign(static_cast<size_t>(indent), ' ');
        used = indent;
      }
      line += word;
      used += length;
      empty = false;
    }
    if (!empty) Line(line);
  }

  const std::string& text() const { return out_; }

 private:
  bool utf8_;
  std::string out_;
};

// Pads on the left and never cuts. It counts bytes, so it suits only text of one byte a column,
// such as numbers.
std::string Right(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string Heading(const Standings& standings) {
  if (standings.games_played == 0) {
    return "Pool standings before the first game (" + std::to_string(standings.games_left) +
           " to play)";
  }
  if (standings.games_left == 0) return "Final pool standings: all 63 games played";
  return "Pool standings after " + std::to_string(standings.games_played) + " of 63 games, " +
         std::to_string(standings.games_left) + " to play";
}

// Exact counts return early, with the ratings wording first; what is left is the estimate, which
// serves both cases and mentions the ratings only through `drawn`.
std::string MethodNote(const Standings& standings) {
  if (standings.model == "ratings") {
    const std::string weighed = " each weighed by its chance under the teams' ratings";
    if (standings.exact) {
      return "Win chances: exact; every way the " + std::to_string(standings.games_left) +
             " games left can go is counted," + weighed + ".";
    }
  }
  if (standings.exact) {
    return "Win chances: exact; every way the " + std::to_string(standings.games_left) +
           " games left can go counts as equally likely.";
  }
  // The largest error of all members is printed, so the one figure holds for each row. It is a
  // fraction: 0.0004 becomes 0.04 points.
  double error = 0;
  for (const MemberStanding& member : standings.members) {
    error = std::max(error, member.win_chance_error);
  }
  char points[32];
  // NOLINTNEXTLINE(cert-err33-c): the buffer holds every value of the format
  std::snprintf(points, sizeof points, "%.2f", error * 100);
  const std::string drawn = standings.model == "ratings" ? " (drawn by the teams' ratings)" : "";
  return "Win chances: estimated from " + std::to_string(standings.samples) + " random ways" +
         drawn + " the " + std::to_string(standings.games_left) +
         " games left can go (the same ones every time); standard error at most " + points +
         " points.";
}

// Each member's name cut to `columns`, by number. Names that the cut would
// make look alike end in their member number instead of their last letters.
std::map<int, std::string> NameLabels(const Writer& w, const Standings& standings, int columns) {
  std::map<int, std::string> labels;
  // The full names behind each cut label. Being a set, it counts two members with the very same
  // name once, so they keep a plain label; only different names that look alike get a number.
  std::map<std::string, std::set<std::string>> names_of;
  for (const MemberStanding& m : standings.members) {
    labels[m.number] = w.Cut(m.name, columns);
    names_of[labels[m.number]].insert(m.name);
  }
  // A second pass, as a clash is known only once every name has been cut. It rewrites just the
  // label of the member at hand, so later members still find their group by their first label.
  for (const MemberStanding& m : standings.members) {
    if (names_of[labels[m.number]].size() < 2) continue;
    labels[m.number] = CutText(w.Shown(m.name), columns, w.utf8(), "#" + std::to_string(m.number));
  }
  return labels;
}

// The member and champion columns' widths, of the `texts` columns they
// share. Before a name is cut, the texts also take the two spare columns at
// the end of the line, and the `mark` columns when no row has a mark.
std::pair<int, int> TextWidths(const Writer& w, const Standings& standings, int texts, int mark) {
  int need_name = w.Columns("Member"), need_champion = w.Columns("Champion");
  bool marked = false;
  for (const MemberStanding& m : standings.members) {
    need_name = std::max(need_name, w.Columns(w.Shown(m.name)));
    need_champion = std::max(
        need_champion, w.Columns(w.Shown(m.champion)) + (m.champion_alive ? 0 : kOutMarkWidth));
    marked = marked || !m.can_win;
  }
  // The mark's columns can be given away only when no row prints an x; otherwise a marked row
  // would pass 80 columns.
  if (need_name + need_champion > texts) texts += 2 + (marked ? 0 : mark);
  // Each text column gets what it needs when both fit, else the champion
  // keeps at most its usual share and the members take the rest.
  const int usual = std::min(kChampionWidth, texts / 2);
  // With 38 columns, a longest name of 24 and a champion of 13 both fit: usual is 19, so the
  // champion gets max(13, min(19, 14)) = 14 and the names 24. A name of 23 and a champion of 33 do
  // not fit: with a marked row texts grows to 40, usual is 20, and the champion gets min(33,
  // max(20, 17)) = 20, the names 20.
  const int champion = need_name + need_champion <= texts
                           ? std::max(need_champion, std::min(usual, texts - need_name))
                           : std::min(need_champion, std::max(usual, texts - need_name));
  return {texts - champion, champion};
}

void Table(Writer& w, const Standings& standings) {
  // These start at the lengths of the headings Score, Behind and Max; longer numbers widen them,
  // the minus sign included.
  size_t score_w = 5, behind_w = 6, max_w = 3;
  for (const MemberStanding& m : standings.members) {
    score_w = std::max(score_w, std::to_string(m.score).size());
    behind_w = std::max(behind_w, std::to_string(m.behind).size());
    max_w = std::max(max_w, std::to_string(m.max_possible).size());
  }
  constexpr int kPlaceW = 5, kChanceW = 6, kMarkW = 3;
  // The movement column only when there is an earlier rank to compare with.
  const int move_w = standings.members.front().movement ? 4 : 0;
  // Everything but the two texts: the other columns, the blanks between
  // columns, and two spare columns at the end of the line.
  const int others = kPlaceW + (move_w ? move_w + 2 : 0) + 7 * 2 +
                     static_cast<int>(score_w + behind_w + max_w) + kChanceW + kMarkW;
  // Without a movement column and with short numbers the others take 5 + 14 + 14 + 6 + 3 = 42
  // columns, which leaves 38 for the two texts; a movement column takes 6 of those.
  const auto [name_w, champion_w] = TextWidths(w, standings, kWidth - others, kMarkW);
  const std::map<int, std::string> labels = NameLabels(w, standings, name_w);
  auto row = [&](const std::string& place, const std::string& move, const std::string& name,
                 const std::string& score, const std::string& behind, const std::string& max,
                 const std::string& champion, const std::string& chance, const std::string& mark) {
    // Right would count bytes, and an arrow takes three in UTF-8 but one column, so the blanks are
    // reckoned with Columns. A text wider than the column gets no blanks instead of a negative
    // count.
    const int blanks = move_w - w.Columns(move);
    const std::string moved = move_w ? std::string(blanks > 0 ? blanks : 0, ' ') + move + "  " : "";
    w.Line(Right(place, kPlaceW) + "  " + moved + name + "  " + Right(score, score_w) + "  " +
           Right(behind, behind_w) + "  " + Right(max, max_w) + "  " + champion + "  " +
           Right(chance, kChanceW) + mark);
  };
  row("Place", "Move", w.Fit("Member", name_w), "Score", "Behind", "Max",
      w.Fit("Champion", champion_w), "Chance", "");
  for (const MemberStanding* m : ByRank(standings)) {
    const std::string place = (Tied(standings, *m) ? "=" : "") + std::to_string(m->rank);
    // The name is cut before the mark is added, so a long name cannot push the mark out of the
    // column.
    const std::string champion =
        m->champion_alive
            ? w.Fit(m->champion, champion_w)
            : w.Pad(w.Cut(m->champion, champion_w - kOutMarkWidth) + " (out)", champion_w);
    row(place, MovementText(m->movement, w.utf8()), w.Pad(labels.at(m->number), name_w),
        std::to_string(m->score), std::to_string(m->behind), std::to_string(m->max_possible),
        champion, PercentText(m->win_chance), m->can_win ? "" : "  x");
  }
}

void NeedsSection(Writer& w, const Standings& standings) {
  if (standings.games_left == 0) return;
  w.Line("");
  w.Line("What it takes to finish first (one way for each member still in it):");
  auto shown = [&](std::string_view name) { return w.Shown(name); };
  for (const MemberStanding* m : ByRank(standings)) {
    if (!m->can_win) continue;
    const Needs needs = NeedsOf(standings, *m);
    const std::string who = "  " + w.Shown(m->name);
    if (needs.certain) {
      w.Wrapped(who + " finishes first, alone, whatever happens.", 4);
      continue;
    }
    std::string items;
    for (const Need& need : needs.games) {
      items += (items.empty() ? "" : ", ") + NeedText(need, shown);
    }
    w.Wrapped(who + " needs: " + items, 4);
  }
}

void NextRound(Writer& w, const Standings& standings) {
  if (standings.games_left == 0) return;
  // The loop has no bound of its own: it relies on games_left above 0 to mean that some slot still
  // has 0 as its winner.
  int first = 1;  // the first game to play; what-ifs may have played later ones
  while (standings.winners[first] != 0) ++first;
  const int round = bracket::RoundOf(first);
  const std::string what = round == bracket::kRounds       ? "The final"
                           : round == bracket::kRounds - 1 ? "The semi-finals"
                                                           : "Round " + std::to_string(round);
  w.Line("");
  w.Line(what + " still to play: how many members picked each side to win");
  const auto games = ViewBracket(standings);
  // The names' column as wide as the longest needs, within the line.
  int name_w = kGameNameWidth;
  for (int slot = first; slot <= bracket::LastSlot(round); ++slot) {
    if (games[slot].played) continue;
    for (const auto& side : games[slot].sides) {
      // name_w is also the lower limit of the clamp, so it can only grow. The upper limit is (80 -
      // 2 - 5 - 6) / 2 = 33, and a full line is then 2 + 36 + 5 + 36 = 79 columns.
      name_w = std::clamp(w.Columns(w.Shown(side.name)), name_w, (kWidth - 2 - 5 - 2 * 3) / 2);
    }
  }
  for (int slot = first; slot <= bracket::LastSlot(round); ++slot) {
    const GameView& game = games[slot];
    if (game.played) continue;
    auto side = [&](int s) {
      return w.Fit(game.sides[s].name, name_w) + Right(std::to_string(game.sides[s].picks), 3);
    };
    w.Line("  " + side(0) + "  v  " + side(1));
  }
}

// Where the movement column's ranks are compared from.
std::string MovementNote(const Standings& standings, bool utf8) {
  const HistoryPoint* base = MovementBase(standings);
  if (base == nullptr) return "";
  const std::string since = std::to_string(base->games_played);
  return std::string(utf8 ? "\u25B2 \u25BC" : "+ -") +
         "  places up or down since the standings after " + since + " games";
}

// Until Round 1 is in, most games and teams are still in it: a report
// for the printer keeps this many of each, unless asked for all.
constexpr size_t kMostInRoundOne = 8;

void ScenarioSections(Writer& w, const Standings& standings, bool all) {
  if (standings.games_left == 0) return;
  auto shown = [&](std::string_view name) { return w.Shown(name); };
  // SIZE_MAX stands for no limit. Round 1 has the first slots, so its last slot is also the number
  // of its games.
  const size_t most =
      all || standings.games_played >= bracket::LastSlot(1) ? SIZE_MAX : kMostInRoundOne;
  if (!standings.next_games.empty() && !standings.members.front().rooting.empty()) {
    const std::vector<size_t> games = GamesThatMoveMost(standings, most);
    const size_t more = standings.next_games.size() - games.size();
    w.Line("");
    w.Line("Tonight's games: who gains and who loses most by each result (points of chance)");
    if (more) {
      w.Line("  (the " + std::to_string(games.size()) + " of " +
             std::to_string(standings.next_games.size()) + " games that move the chances most)");
    }
    for (const std::string& line : TonightsGames(standings, shown, games)) w.Wrapped(line, 6);
    if (more) {
      w.Wrapped("  ... and " + std::to_string(more) + " more games tonight (--all lists them)", 4);
    }
    w.Line("");
    w.Line("The game to root for most (for each member still in it):");
    for (const std::string& line : RootingLines(standings, shown)) w.Wrapped(line, 4);
  }
  if (!standings.title_scenarios.empty()) {
    // The min keeps the subtraction from wrapping below zero when the limit is larger than the
    // list: with a limit of 8, 20 champions leave 12 over and 5 leave 0.
    const size_t more =
        standings.title_scenarios.size() - std::min(most, standings.title_scenarios.size());
    w.Line("");
    // The limit is printed only when something was left out, so SIZE_MAX never reaches the text.
    w.Line(more ? "If ... wins it all: who then wins the pool (the " + std::to_string(most) +
                      " likeliest champions)"
                : "If ... wins it all: who then wins the pool");
    for (const std::string& line : TitleLines(standings, shown, most)) w.Wrapped(line, 4);
    if (more) {
      w.Wrapped("  ... and " + std::to_string(more) +
                    " more teams that can still win it all (--all lists them)",
                4);
    }
  }
}

// The games the report takes as won though they are not played yet.
void WhatIfLine(Writer& w, const Standings& standings) {
  std::string games;
  for (const WhatIf& game : standings.what_if) {
    // The explicit std::string is needed, because two string literals cannot be joined with +.
    games += (games.empty() ? "" : ", ") + std::string("game ") + std::to_string(game.slot) +
             " won by \"" + w.Shown(standings.teams[game.team]) + "\"";
  }
  if (!games.empty()) w.Wrapped("What if, not played yet: " + games, 4);
}

// Quoted, as a name may hold a comma.
void LateLine(Writer& w, const Standings& standings, const std::vector<int>& late) {
  std::string names;
  // Walking the members and not `late` names them in the pool's order, and a number in `late`
  // without a member is passed over.
  for (const MemberStanding& m : standings.members) {
    if (std::find(late.begin(), late.end(), m.number) == late.end()) continue;
    names += (names.empty() ? "" : ", ") + ("\"" + w.Shown(m.name) + "\"");
  }
  if (!names.empty()) w.Wrapped("Added late, after results were in: " + names, 4);
}

}  // namespace

std::string TextReport(const Standings& standings, bool utf8,
                       const std::vector<Correction>& corrections, bool all,
                       const std::vector<int>& late) {
  Writer w(utf8);
  w.Line(Heading(standings));
  WhatIfLine(w, standings);
  std::string weights = "Points for a correct pick, rounds 1 to 6:";
  for (int round = 1; round <= bracket::kRounds; ++round) {
    weights += " " + std::to_string(standings.weights[round]);
  }
  w.Wrapped(weights, 2);
  w.Line("");
  if (standings.members.empty()) {
    w.Line("The pool has no members yet.");
  } else {
    Table(w, standings);
    w.Line("");
    w.Line("=  tied place     (out)  champion has lost     x  can no longer win");
    LateLine(w, standings, late);
    const std::string movement = MovementNote(standings, w.utf8());
    if (!movement.empty()) w.Line(movement);
    w.Wrapped(standings.games_left == 0
                  ? SeasonEndText(standings, [&](std::string_view t) { return w.Shown(t); })
                  : MethodNote(standings),
              0);
    // Only the mixed case needs this: the chances were counted exactly but the scenarios were
    // drawn. When the chances are estimates too, MethodNote has already said so.
    if (standings.exact && !standings.scenarios_exact) {
      w.Wrapped(
          "The scores are too large to count every way for the scenarios below: they are "
          "estimated from " +
              std::to_string(standings.scenario_samples) + " random ways the games left can go.",
          0);
    }
    NeedsSection(w, standings);
    NextRound(w, standings);
    ScenarioSections(w, standings, all);
  }
  if (!corrections.empty()) w.Line("");
  for (const Correction& c : corrections) {
    // The date and time stay whole: on the line when they fit, else below it.
    const std::string line = "Corrected: " + w.Shown(c.what);
    // Sixteen characters keep the date, hour and minute and drop the seconds.
    const std::string stamp = "(" + w.Shown(c.when.substr(0, 16)) + ")";
    if (w.Columns(line + " " + stamp) <= kWidth) {
      w.Line(line + " " + stamp);
    } else {
      // Wrapped may break at any blank, so the stamp, which holds one, is written with Line on its
      // own.
      w.Wrapped(line, 4);
      w.Line("    " + stamp);
    }
  }
  return w.text();
}

}  // namespace dribloto::standings
