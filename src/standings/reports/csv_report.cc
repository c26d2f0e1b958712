#include "standings/reports/csv_report.h"

#include "console/line_model.h"
#include "standings/reports/report_forms.h"
#include "standings/reports/scenario_text.h"

namespace dribloto::standings {

namespace {

// A name as a text cell: UTF-8, control characters shown as the text report
// shows them under UTF-8, and guarded against a spreadsheet's formulas.
std::string NameCell(std::string_view bytes) {
  return CsvField(GuardCell(DisplayText(ToUtf8(bytes), true)));
}

}  // namespace

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string CsvReport(const Standings& standings) {
  std::string csv =
      "rank,tied,number,name,score,behind,max_possible,correct_round_1,correct_round_2,"
      "correct_round_3,correct_round_4,correct_semis,correct_final,champion,champion_alive,"
      "can_win,win_chance,movement,root_for,root_for_swing\r\n";
  auto yes = [](bool b) { return b ? "true" : "false"; };
  for (const MemberStanding* m : ByRank(standings)) {
    std::string row = std::to_string(m->rank) + "," + yes(Tied(standings, *m)) + "," +
                      std::to_string(m->number) + "," + NameCell(m->name) + "," +
                      std::to_string(m->score) + "," + std::to_string(m->behind) + "," +
                      std::to_string(m->max_possible);
    for (int count : m->correct) row += "," + std::to_string(count);
    row += "," + NameCell(m->champion) + "," + yes(m->champion_alive) + "," + yes(m->can_win) +
           "," + ShortestNumber(m->win_chance) + "," +
           (m->movement ? std::to_string(*m->movement) : "");
    // The team whose win in a next game the member needs most, for a member
    // still in it.
    const std::optional<RootFor> best = m->can_win ? RootForOf(*m) : std::nullopt;
    if (best) {
      row += "," + NameCell(standings.next_games[best->game].names[best->side]) + "," +
             ShortestNumber(best->swing);
    } else {
      row += ",,";
    }
    csv += row + "\r\n";
  }
  return csv;
}

}  // namespace dribloto::standings
