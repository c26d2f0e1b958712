/*
 * Formats a pool's 63 games as one text line each: RunResults loops over the slots, GameLine
 * builds the line, and a side not decided yet names the game that will decide it, so a pool
 * without results still lists in full.
 */
#include "organiser/results.h"

#include <cstdio>

namespace dribloto::organiser {
namespace {

// Each text is ten characters wide, "Round 1" with three blanks as much as "Semi-final", so the
// contenders after it line up.
std::string RoundColumn(int round) {
  switch (round) {
    case 5:
      return "Semi-final";
    case 6:
      return "Final     ";
    default:
      return "Round " + std::to_string(round) + "   ";
  }
}

// With from_teams, entry is a team number; otherwise it is the number of the earlier game whose
// winner plays here.
std::string Side(const Pool& pool, bool from_teams, int entry) {
  if (from_teams) return Shown(pool.teams[entry]);
  if (pool.results.Played(entry)) return Shown(pool.results.Winner(entry));
  return "winner of game " + std::to_string(entry);
}

}  // namespace

std::string ContendersText(const Pool& pool, int slot) {
  const bracket::Contenders c = bracket::ContendersOf(slot);
  return Side(pool, c.from_teams, c.first) + " v " + Side(pool, c.from_teams, c.second);
}

std::string GameLine(const Pool& pool, int slot, const std::string* winner_given) {
  char number[8];
  // NOLINTNEXTLINE(cert-err33-c): the buffer holds every value of the format
  std::snprintf(number, sizeof number, "%3d", slot);
  const std::string winner = winner_given != nullptr     ? Shown(*winner_given)
                             : pool.results.Played(slot) ? Shown(pool.results.Winner(slot))
                                                         : "to play";
  return std::string(number) + "  " + RoundColumn(bracket::RoundOf(slot)) + "  " +
         ContendersText(pool, slot) + ": " + winner;
}

int RunResults(Context& context, const std::vector<std::string>& args) {
  const Flags flags = ParseFlags("results", args, {});
  if (!flags.operands.empty()) throw UsageError("results takes no arguments", "results");
  const Inspection inspection = RequirePool(context, true);
  std::string text;
  for (int slot = 1; slot <= bracket::kSlots; ++slot)
    text += GameLine(inspection.pool, slot) + "\n";
  context.out << text;
  return 0;
}

}  // namespace dribloto::organiser
