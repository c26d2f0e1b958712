/*
 * Replaces the winner of one played game and takes out the later rounds that this upsets.
 * PlanCorrection works everything out in a Correction without touching a file; RunCorrect shows
 * that plan, asks unless --yes is given, then stores the new winners and logs the summary. The
 * plan is made under the lock, so what the user agrees to is what gets stored.
 */
#include "organiser/correct.h"

#include <charconv>
#include <string>

#include "console/data_files.h"
#include "organiser/check.h"
#include "organiser/results.h"
#include "outcomes/results_file.h"

namespace dribloto::organiser {
namespace {

int GameNumber(const std::string& text) {
  int game = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), game);
  // from_chars stops at the first character it cannot use, so without the test of `end`, "12x"
  // would pass as 12. Empty text, "+5" and "64" are refused as well.
  if (ec != std::errc() || end != text.data() + text.size() || game < 1 || game > bracket::kSlots) {
    throw UsageError("GAME is a game number from 1 to 63, not " + Quoted(text), "correct");
  }
  return game;
}

std::string Game(const Pool& pool, int game) {
  return "game " + std::to_string(game) + " (" + RoundName(bracket::RoundOf(game)) + ", " +
         ContendersText(pool, game) + "): ";
}

// What the correction shows before it asks.
std::string Plan(const Pool& pool, const Correction& correction) {
  std::string text = Game(pool, correction.game) + Shown(correction.winner) + ", was " +
                     Shown(correction.was) + "\n";
  for (int game : correction.undone) {
    text += "no longer holds: " + Game(pool, game) + Shown(pool.results.Winner(game)) + "\n";
  }
  if (correction.rounds_kept < correction.rounds_in) {
    text += RoundsText(correction.rounds_kept + 1, correction.rounds_in) +
            " taken out, to be entered again (" + kTool + " enter, or the dialogue)\n";
  }
  return text;
}

// The answer to the question on a terminal: true for y or Y.
bool Confirmed(Context& context) {
  context.out << "Change the results file (y or n)? " << std::flush;
  std::string answer;
  // End of input counts as no.
  if (!std::getline(context.in, answer)) return false;
  return answer == "y" || answer == "Y";
}

}  // namespace

Correction PlanCorrection(const Pool& pool, const std::string& game_text,
                          const std::string& winner) {
  Correction c;
  c.game = GameNumber(game_text);
  c.winner = winner;
  const Results& results = pool.results;
  if (!results.Played(c.game)) {
    throw Failure("game " + std::to_string(c.game) + " (" + RoundName(bracket::RoundOf(c.game)) +
                  ") is not played yet: enter it instead");
  }
  c.was = results.Winner(c.game);
  c.after = WinnersOf(results);
  const auto [a, b] = ContenderNames(pool.teams, c.after, c.game);
  if (winner == c.was) {
    throw Failure("game " + std::to_string(c.game) + " already has " + Quoted(winner) +
                  " as its winner");
  }
  if (winner != a && winner != b) {
    throw Failure(Quoted(winner) + " did not play in game " + std::to_string(c.game) + " (" +
                  ContendersText(pool, c.game) + ")");
  }
  // The team that now lost leaves the games it went on to win.
  for (int slot = bracket::NextSlot(c.game); slot != 0 && results.Played(slot);
       slot = bracket::NextSlot(slot)) {
    // The old winner lost this game, so its result still holds and the old winner is in no game
    // beyond it.
    if (results.Winner(slot) != c.was) break;
    c.undone.push_back(slot);
  }
  c.rounds_in = bracket::CompleteRounds(results.count());
  // A round is kept whole or not at all. Take 48 games in, so rounds_in is 2, and a Round 1 game
  // whose old winner also won in Round 2: the first undone game is in round 2, rounds_kept is 2 -
  // 1 = 1, and the slots from 33 on are emptied below. Had the old winner lost in Round 2, nothing
  // would be undone and both rounds would stay.
  c.rounds_kept = c.undone.empty() ? c.rounds_in : bracket::RoundOf(c.undone.front()) - 1;
  c.after[c.game] = winner;
  for (int slot = bracket::LastSlot(c.rounds_kept) + 1; slot <= bracket::kSlots; ++slot) {
    c.after[slot].clear();
  }
  return c;
}

std::string CorrectionSummary(const Correction& correction) {
  // Quoted, so that the standings read the two names back apart whatever
  // commas they hold.
  std::string line = "game " + std::to_string(correction.game) + ": \"" + correction.winner +
                     "\", was \"" + correction.was + "\"";
  if (correction.rounds_kept < correction.rounds_in) {
    line += "; " + RoundsText(correction.rounds_kept + 1, correction.rounds_in) + " removed";
  }
  return line;
}

int RunCorrect(Context& context, const std::vector<std::string>& args) {
  const Flags flags = ParseFlags("correct", args, {{"dry-run", 'n', false}, {"yes", 'y', false}});
  if (flags.operands.size() != 2) throw UsageError("correct needs GAME and WINNER", "correct");
  const bool dry_run = flags.has("dry-run");
  // A dry run takes no lock, as it writes nothing. Otherwise the lock comes before the inspection
  // and is held while the question waits for its answer, so no other run can make the plan out of
  // date.
  if (!dry_run) ClaimPool(context);
  const Inspection inspection = RequirePool(context);
  const Correction correction =
      PlanCorrection(inspection.pool, flags.operands[0], flags.operands[1]);
  context.out << Plan(inspection.pool, correction);
  if (dry_run) {
    context.out << "not changed: a dry run changes nothing\n";
    return 0;
  }
  if (!flags.has("yes")) {
    // Asking where nobody can answer is a usage error, status 2; a user who answers no gets 1.
    if (!context.terminal) {
      throw UsageError("not changed: without a terminal to ask on, correct needs --yes", "correct");
    }
    if (!Confirmed(context)) {
      context.out << "not changed\n";
      return 1;
    }
  }
  DataFiles files(context.fs);
  // The two arguments have to agree: PlanCorrection has emptied the slots of `after` beyond the
  // last one of rounds_kept.
  StoreRound(files, correction.after, correction.rounds_kept);
  context.out << "changed\n";
  LogChange(context, "correct", CorrectionSummary(correction));
  return 0;
}

}  // namespace dribloto::organiser
