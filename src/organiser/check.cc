/*
 * Turns an Inspection into the text of the check command and its exit status. RunCheck rejects
 * operands before it inspects anything, then prints CheckReport, which joins the helpers' lines
 * for settings, members and results with the weights and the list of problems. Problems are data
 * here, not exceptions, so the report is printed in full before the status becomes 1.
 */
#include "organiser/check.h"

namespace dribloto::organiser {
namespace {

std::string MembersLine(const Inspection& inspection) {
  std::string line = "members:  " + std::to_string(inspection.member_count) + " of 15";
  if (inspection.pool.members.empty()) return line;
  line += " (";
  for (size_t k = 0; k < inspection.pool.members.size(); ++k) {
    // Quoted, as a name may hold a comma ("Smith, Liz Jr."), and set apart
    // by a blank as the regions are.
    line += (k == 0 ? "" : " ") + Quoted(inspection.pool.members[k].name);
  }
  return line + ")";
}

// Zero games and a full bracket are answered first, because the general wording fails at both
// ends: with no round in, RoundsText(1, 0) would read "rounds 1-0", and after the last round there
// is no next one to name. A count off the round boundary names no next round either.
std::string ResultsLine(const Inspection& inspection) {
  const int count = inspection.pool.results.count();
  const int rounds = inspection.rounds_in();
  if (count == 0) return "results:  none yet; next: Round 1";
  if (count >= bracket::kSlots) return "results:  all 63 games in: the tournament is over";
  std::string line = "results:  " + std::to_string(count) + " of 63 games";
  if (bracket::Boundary(rounds) != count) return line + " (not whole rounds)";
  return line + ", " + RoundsText(1, rounds) + " in; next: " + RoundName(rounds + 1);
}

// Gives two lines and ends with its own line feed, unlike MembersLine and ResultsLine, which leave
// theirs to CheckReport.
std::string SettingsLines(const PoolSettings& settings) {
  std::string text = "title:    " + (settings.title.empty() ? "not set" : Quoted(settings.title));
  text += "\nregions: ";
  for (int region = 1; region <= bracket::kRegions; ++region) {
    text += " " + Quoted(RegionName(settings, region));
  }
  return text + "\n";
}

}  // namespace

// Expects first <= last: 2 and 2 give that round's name, 1 and 3 give "rounds 1-3".
std::string RoundsText(int first, int last) {
  if (first == last) return RoundName(first);
  return "rounds " + std::to_string(first) + "-" + std::to_string(last);
}

std::string CheckReport(const Inspection& inspection, const std::string& folder) {
  std::string report = "pool:     " + Shown(folder) + "\n";
  report += inspection.teams_entered ? "teams:    entered\n" : "teams:    not entered\n";
  report += SettingsLines(inspection.settings);
  report += MembersLine(inspection) + "\n";
  report += ResultsLine(inspection) + "\n";
  report += "weights: ";
  for (int round = 1; round <= bracket::kRounds; ++round) {
    report += " " + std::to_string(inspection.pool.weights[round]);
  }
  report += "\n";
  const size_t problems = inspection.problems.size();
  if (problems == 0) return report + "no problems\n";
  report += std::to_string(problems) + (problems == 1 ? " problem:\n" : " problems:\n");
  for (const Problem& problem : inspection.problems) {
    report += Shown(ProblemLine(problem, folder)) + "\n";
  }
  return report;
}

int RunCheck(Context& context, const std::vector<std::string>& args) {
  const Flags flags = ParseFlags("check", args, {});
  if (!flags.operands.empty()) throw UsageError("check takes no arguments", "check");
  const Inspection inspection = Inspect(context.fs, context.list());
  context.out << CheckReport(inspection, context.folder);
  return inspection.problems.empty() ? 0 : 1;
}

}  // namespace dribloto::organiser
