/*
 * Builds the whole report as one string. TextReport makes a Writer, which holds the encoding
 * choice and the growing output, and hands it to one section after another; the sections append
 * through Line or Wrapped, so the order of calls is the order on paper. Names are turned into
 * their shown form before being measured or cut. An empty pool ends the report before Table, which
 * reads the first member. The sections about games to come write nothing once no game is left.
 */
#include "standings/text_report.h"

#include <algorithm>
#include <cstdio>

#include "console/line_model.h"
#include "standings/bracket_view.h"
#include "standings/needs.h"
#include "standings/scenario_text.h"
#include "standings/text_forms.h"

namespace dribloto::standings {
namespace {

constexpr int kWidth = kLineWidth;
constexpr int kChampionWidth = 20;
constexpr int kOutMarkWidth = 6;  // " (out)"
constexpr int kGameNameWidth = 26;

class Writer {
 public:
  explicit Writer(bool utf8) : utf8_(utf8) {}

  std::string Shown(std::string_view text) const { return DisplayText(text, utf8_); }
  int Columns(std::string_view shown) const { return ColumnCount(shown, utf8_); }
  std::string Fit(std::string_view text, int columns, bool pad = true) const {
    return FitColumns(Shown(text), columns, utf8_, pad);
  }

  void Line(std::string line) {
    // Drops the padding of the last column. For a line of blanks find_last_not_of gives npos, and
    // npos + 1 is 0, so the line becomes empty.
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
      // A run of blanks yields empty words; skipping them leaves one blank between words.
      if (word.empty()) continue;
      int length = Columns(word);
      // The 1 is the blank before the word: at width 80, a word of 4 columns after 76 used would
      // need 81 and moves to the next line.
      if (!empty && used + 1 + length > kWidth) {
        Line(line);
        line.assign(static_cast<size_t>(indent), ' ');
        used = indent;
        empty = true;
      }
      if (!empty) line += ' ', ++used;
      // Runs only for the first word of a line, as any other was found to fit above. At width 80
      // and indent 4, a word of 100 columns with no leading blanks puts 80 on its first line and
      // 20 on the next. `indent` must be below kWidth, or the word would never get shorter.
      while (used + length > kWidth) {
        const std::string head = FitColumns(word, kWidth - used, utf8_, false);
        Line(line + head);
        // The head is unpadded, so it is an exact prefix of the word and its byte size is what to
        // remove.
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
  bool utf8() const { return utf8_; }

 private:
  bool utf8_;
  std::string out_;
};

// Pads by bytes, so it suits plain ASCII such as figures; text wider than `width` comes back
// whole.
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

std::string MethodNote(const Standings& standings) {
  // With ratings but no exact count, control falls through to the estimate below, which adds how
  // the ways were drawn.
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
  // One bound serves all members: the largest error, turned from a share into points, so 0.0049
  // prints as 0.49.
  double error = 0;
  for (const MemberStanding& member : standings.members) {
    error = std::max(error, member.win_chance_error);
  }
  char points[32];
  std::snprintf(points, sizeof points, "%.2f", error * 100);
  const std::string drawn = standings.model == "ratings" ? " (drawn by the teams' ratings)" : "";
  return "Win chances: estimated from " + std::to_string(standings.samples) + " random ways" +
         drawn + " the " + std::to_string(standings.games_left) +
         " games left can go (the same ones every time); standard error at most " + points +
         " points.";
}

void Table(Writer& w, const Standings& standings) {
  // The starting widths are those of the headings Score, Behind and Max; a longer figure widens
  // its column and takes the space from the two texts.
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
  // At width 80, with figures no wider than their headings and no movement column, others is 42,
  // which leaves 38: champion 19, name 19. With movement it is 48, leaving 32 and so 16 each.
  const int texts = kWidth - others;
  const int champion_w = std::min(kChampionWidth, texts / 2);
  const int name_w = texts - champion_w;
  auto row = [&](const std::string& place, const std::string& move, const std::string& name,
                 const std::string& score, const std::string& behind, const std::string& max,
                 const std::string& champion, const std::string& chance, const std::string& mark) {
    // Padded by columns, not with Right, because Right counts bytes and an arrow in UTF-8 has
    // three.
    const int blanks = move_w - w.Columns(move);
    const std::string moved = move_w ? std::string(blanks > 0 ? blanks : 0, ' ') + move + "  " : "";
    w.Line(Right(place, kPlaceW) + "  " + moved + name + "  " + Right(score, score_w) + "  " +
           Right(behind, behind_w) + "  " + Right(max, max_w) + "  " + champion + "  " +
           Right(chance, kChanceW) + mark);
  };
  row("Place", "Move", FitColumns("Member", name_w, true), "Score", "Behind", "Max",
      FitColumns("Champion", champion_w, true), "Chance", "");
  for (const MemberStanding* m : ByRank(standings)) {
    const std::string place = (Tied(standings, *m) ? "=" : "") + std::to_string(m->rank);
    // A lost champion's name is cut first, leaving 6 columns for the mark, and padded last;
    // cutting the joined text instead could remove " (out)". With 16 columns the name keeps 10.
    std::string champion =
        m->champion_alive
            ? w.Fit(m->champion, champion_w)
            : FitColumns(w.Fit(m->champion, champion_w - kOutMarkWidth, false) + " (out)",
                         champion_w, true);
    row(place, MovementText(m->movement, w.utf8()), w.Fit(m->name, name_w),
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
    const std::string who = "  " + w.Fit(m->name, 20, false);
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
  // Results fill the slots in order, so the first open one follows the games played; with 40
  // played the list starts at 41 and stops at the last slot of that round.
  const int first = standings.games_played + 1;
  const int round = bracket::RoundOf(first);
  const std::string what = round == bracket::kRounds       ? "The final"
                           : round == bracket::kRounds - 1 ? "The semi-finals"
                                                           : "Round " + std::to_string(round);
  w.Line("");
  w.Line(what + " still to play: how many members picked each side to win");
  const auto games = ViewBracket(standings);
  for (int slot = first; slot <= bracket::LastSlot(round); ++slot) {
    const GameView& game = games[slot];
    // Names are padded and counts right-aligned to 3, so the pairs line up; such a row takes 65
    // columns.
    auto side = [&](int s) {
      return w.Fit(game.sides[s].name, kGameNameWidth) +
             Right(std::to_string(game.sides[s].picks), 3);
    };
    w.Line("  " + side(0) + "  v  " + side(1));
  }
}

// Where the movement column's ranks are compared from.
std::string MovementNote(const Standings& standings, bool utf8) {
  // back() needs a non-empty history; the empty result makes TextReport leave the line out.
  if (standings.history.empty()) return "";
  const std::string since = std::to_string(standings.history.back().games_played);
  return std::string(utf8 ? "\u25B2 \u25BC" : "+ -") +
         "  places up or down since the standings after " + since + " games";
}

void ScenarioSections(Writer& w, const Standings& standings) {
  if (standings.games_left == 0) return;
  auto shown = [&](std::string_view name) { return w.Fit(name, 24, false); };
  // The first member's rooting list stands for all members; front() relies on TextReport having
  // returned already for an empty pool.
  if (!standings.next_games.empty() && !standings.members.front().rooting.empty()) {
    w.Line("");
    w.Line("Tonight's games: who gains and who loses most by each result (points of chance)");
    for (const std::string& line : TonightsGames(standings, shown)) w.Wrapped(line, 6);
    w.Line("");
    w.Line("The game to root for most (for each member still in it):");
    for (const std::string& line : RootingLines(standings, shown)) w.Wrapped(line, 4);
  }
  if (!standings.title_scenarios.empty()) {
    w.Line("");
    w.Line("If ... wins it all: who then wins the pool");
    for (const std::string& line : TitleLines(standings, shown)) w.Wrapped(line, 4);
  }
}

}  // namespace

std::string TextReport(const Standings& standings, bool utf8) {
  Writer w(utf8);
  w.Line(Heading(standings));
  std::string weights = "Points for a correct pick, rounds 1 to 6:";
  for (int round = 1; round <= bracket::kRounds; ++round) {
    weights += " " + std::to_string(standings.weights[round]);
  }
  w.Line(weights);
  w.Line("");
  // Has to come before the sections, since Table and ScenarioSections call members.front().
  if (standings.members.empty()) {
    w.Line("The pool has no members yet.");
    return w.text();
  }
  Table(w, standings);
  w.Line("");
  w.Line("=  tied place     (out)  champion has lost     x  can no longer win");
  const std::string movement = MovementNote(standings, w.utf8());
  if (!movement.empty()) w.Line(movement);
  w.Wrapped(MethodNote(standings), 0);
  // The table can be exact while the scenarios are sampled, so this note keeps the "exact" of
  // MethodNote from being read as covering both.
  if (standings.exact && !standings.scenarios_exact) {
    w.Wrapped(
        "The scores are too large to count every way for the scenarios below: they are "
        "estimated from " +
            std::to_string(standings.scenario_samples) + " random ways the games left can go.",
        0);
  }
  NeedsSection(w, standings);
  NextRound(w, standings);
  ScenarioSections(w, standings);
  return w.text();
}

}  // namespace dribloto::standings
