#include "organiser/enter.h"

#include <array>
#include <charconv>
#include <istream>
#include <string>

#include "console/data_files.h"
#include "organiser/check.h"
#include "organiser/restore.h"
#include "organiser/results.h"
#include "outcomes/results_file.h"

namespace dribloto::organiser {
namespace {

std::string GamesOf(int round) {
  if (round == bracket::kRounds) return RoundName(round) + " (game 63)";
  return RoundName(round) + " (games " + std::to_string(bracket::FirstSlot(round)) + "-" +
         std::to_string(bracket::LastSlot(round)) + ")";
}

// The game of a "GAME=NAME" argument, or 0 for a plain name.
int GameOf(const std::string& arg, std::string* name) {
  const size_t equals = arg.find('=');
  if (equals == std::string::npos || equals == 0) return 0;
  int game = 0;
  auto [end, ec] = std::from_chars(arg.data(), arg.data() + equals, game);
  if (ec != std::errc() || end != arg.data() + equals || game < 1) return 0;
  *name = arg.substr(equals + 1);
  return game;
}

bool Plays(const Pool& pool, const PickList& winners, int slot, const std::string& name) {
  return bracket::PlaysIn(pool.teams, winners, slot, name);
}

// Why `name` plays in no game of `round` when it lost before it: "lost game 5
// (Round 1) to "East Knights"", or "" for a name that lost no game played.
std::string LostBefore(const Pool& pool, const PickList& winners, int round,
                       const std::string& name) {
  for (int slot = 1; slot < bracket::FirstSlot(round); ++slot) {
    if (winners[slot] != name && Plays(pool, winners, slot, name)) {
      return "lost game " + std::to_string(slot) + " (" + RoundName(bracket::RoundOf(slot)) +
             ") to " + Quoted(winners[slot]);
    }
  }
  return "";
}

// The game of the round that `arg` names the winner of, and the winner.
int Place(const Pool& pool, const PickList& winners, int round, const std::string& arg,
          std::string* winner) {
  const int first = bracket::FirstSlot(round), last = bracket::LastSlot(round);
  if (const int game = GameOf(arg, winner)) {
    if (game < first || game > last) {
      throw Failure("game " + std::to_string(game) + " is no game of " + GamesOf(round));
    }
    if (!Plays(pool, winners, game, *winner)) {
      const std::string lost = LostBefore(pool, winners, round, *winner);
      throw Failure(Quoted(*winner) + " does not play in game " + std::to_string(game) + " (" +
                    ContendersText(pool, game) + ")" + (lost.empty() ? "" : ": it " + lost));
    }
    return game;
  }
  *winner = arg;
  std::vector<int> games;
  for (int slot = first; slot <= last; ++slot) {
    if (Plays(pool, winners, slot, arg)) games.push_back(slot);
  }
  if (games.empty()) {
    const std::string lost = LostBefore(pool, winners, round, arg);
    throw Failure(Quoted(arg) +
                  (lost.empty() ? " plays in no game of " + GamesOf(round) : " " + lost));
  }
  if (games.size() > 1) {
    const std::string a = std::to_string(games[0]), b = std::to_string(games[1]);
    throw Failure(Quoted(arg) + " plays in games " + a + " and " + b + " of " + RoundName(round) +
                  ": name it " + a + "=NAME or " + b + "=NAME");
  }
  return games[0];
}

// Standard input whole, refused past the size of any document the tool
// reads: a round's names are a few kilobytes, and a stream with no end
// (/dev/zero) must not take all the memory there is.
std::string StandardInput(std::istream& in) {
  std::string text;
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(in.gcount()));
    if (text.size() > kMostDocumentBytes) {
      throw Failure("standard input: larger than " + std::to_string(kMostDocumentBytes >> 20) +
                    " MB, which no list of a round's winners is");
    }
  }
  return text;
}

// A name of 255 characters of four bytes each.
constexpr size_t kMostNameBytes = 1020;

// The non-blank lines of `text`, a byte order mark at the start skipped.
// LF, CR LF and a lone CR each end a line: no team name holds a line end.
void AddLines(std::string_view text, std::vector<std::string>& names) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  for (int number = 1; !text.empty(); ++number) {
    const size_t end = text.find_first_of("\r\n");
    const std::string_view line = text.substr(0, end);
    // A longer line names no team, and quoting it whole in the error would
    // only take memory.
    if (line.size() > kMostNameBytes) {
      throw Failure("standard input: line " + std::to_string(number) + " holds " +
                    std::to_string(line.size()) + " bytes, more than any team's name");
    }
    if (line.find_first_not_of(" \t") != std::string_view::npos) names.emplace_back(line);
    if (end == std::string_view::npos) break;
    const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (crlf ? 2 : 1));
  }
}

// The names on the command line, with "-" standing for standard input's lines.
std::vector<std::string> Names(Context& context, const std::vector<std::string>& operands) {
  std::vector<std::string> names;
  for (const std::string& operand : operands) {
    if (operand != "-") {
      names.push_back(operand);
    } else {
      ReadInMemory("standard input", [&] { AddLines(StandardInput(context.in), names); });
    }
  }
  return names;
}

}  // namespace

Entry PlanEntry(const Pool& pool, const std::vector<std::string>& names) {
  const int count = pool.results.count();
  if (count >= bracket::kSlots) throw Failure("all 63 games are in: there is nothing to enter");
  Entry entry;
  entry.round = bracket::CompleteRounds(count) + 1;
  entry.winners = WinnersOf(pool.results);
  const int first = bracket::FirstSlot(entry.round), last = bracket::LastSlot(entry.round);
  std::array<bool, bracket::kSlots + 1> named{};
  for (const std::string& arg : names) {
    std::string winner;
    const int game = Place(pool, entry.winners, entry.round, arg, &winner);
    if (named[game]) {
      throw Failure("game " + std::to_string(game) +
                    " is named twice: " + Quoted(entry.winners[game]) + " and " + Quoted(winner));
    }
    named[game] = true;
    entry.winners[game] = winner;
  }
  std::string unnamed;
  int missing = 0;
  for (int slot = first; slot <= last; ++slot) {
    if (named[slot]) continue;
    ++missing;
    unnamed += (unnamed.empty() ? "" : ", ") + std::to_string(slot) + " (" +
               ContendersText(pool, slot) + ")";
  }
  if (missing > 0) {
    throw Failure(std::to_string(missing) + " of the " + std::to_string(last - first + 1) +
                  " games of " + RoundName(entry.round) + " still unnamed: " + unnamed);
  }
  return entry;
}

int RunEnter(Context& context, const std::vector<std::string>& args) {
  const Flags flags = ParseFlags("enter", args, {{"dry-run", 'n', false}});
  if (flags.operands.empty()) throw UsageError("enter needs the winners' names", "enter");
  const bool dry_run = flags.has("dry-run");
  if (!dry_run) ClaimPool(context);
  const Inspection inspection = RequirePool(context);
  const Entry entry = PlanEntry(inspection.pool, Names(context, flags.operands));
  const int first = bracket::FirstSlot(entry.round), last = bracket::LastSlot(entry.round);
  std::string text;
  for (int slot = first; slot <= last; ++slot) {
    text += GameLine(inspection.pool, slot, &entry.winners[slot]) + "\n";
  }
  context.out << text;
  const std::string what = GamesOf(entry.round);
  if (dry_run) {
    context.out << what << " not entered: a dry run changes nothing\n";
    return 0;
  }
  DataFiles files(context.fs);
  StoreRound(files, entry.winners, entry.round);
  context.out << what << " entered\n";
  LogChange(context, "enter", what);
  return 0;
}

}  // namespace dribloto::organiser
