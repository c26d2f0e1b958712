#include "standings/net_corrections.h"

#include <algorithm>
#include <charconv>

#include "bracket/bracket.h"

namespace dribloto::standings {
namespace {

constexpr std::string_view kWas = ", was ";
constexpr std::string_view kRemoved = " removed";

std::string RoundsName(int first, int last) {
  if (first != last) return "rounds " + std::to_string(first) + "-" + std::to_string(last);
  if (first == bracket::kRounds) return "the final";
  if (first == bracket::kRounds - 1) return "the semi-finals";
  return "Round " + std::to_string(first);
}

// A whole number from 1 to `most` filling `text`, or 0.
int Number(std::string_view text, int most) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > most) return 0;
  return value;
}

// Takes "; ROUNDS removed" off the end of `text`, setting the rounds.
bool TakeRemoved(std::string_view& text, LoggedCorrection& c) {
  const size_t semicolon = text.rfind("; ");
  if (semicolon == std::string_view::npos || !text.ends_with(kRemoved)) return false;
  std::string_view rounds = text.substr(semicolon + 2);
  rounds.remove_suffix(kRemoved.size());
  for (int first = 1; first <= bracket::kRounds; ++first) {
    for (int last = first; last <= bracket::kRounds; ++last) {
      if (rounds != RoundsName(first, last)) continue;
      c.first_out = first;
      c.last_out = last;
      text = text.substr(0, semicolon);
      return true;
    }
  }
  return false;
}

// `"A", was "B"`: names never hold a double quote, so the split is sure.
bool TakeQuoted(std::string_view text, LoggedCorrection& c) {
  const size_t close = text.find('"', 1);
  if (close == std::string_view::npos) return false;
  std::string_view rest = text.substr(close + 1);
  if (!rest.starts_with(kWas) || rest.size() < kWas.size() + 2) return false;
  rest.remove_prefix(kWas.size());
  if (rest.front() != '"' || rest.back() != '"' || rest.find('"', 1) != rest.size() - 1) {
    return false;
  }
  c.winner = std::string(text.substr(1, close - 1));
  c.was = std::string(rest.substr(1, rest.size() - 2));
  return true;
}

}  // namespace

std::optional<LoggedCorrection> ParseCorrection(std::string_view what) {
  if (!what.starts_with("game ")) return std::nullopt;
  const size_t colon = what.find(": ");
  if (colon == std::string_view::npos) return std::nullopt;
  LoggedCorrection c;
  c.game = Number(what.substr(5, colon - 5), bracket::kSlots);
  if (c.game == 0) return std::nullopt;
  std::string_view names = what.substr(colon + 2);
  const bool quoted = names.starts_with('"');
  // Quoted names may end in "; Round 2 removed" themselves: the quotes say
  // where the names end, so the rounds are looked for after them.
  if (!(quoted && names.ends_with('"'))) TakeRemoved(names, c);
  if (quoted) return TakeQuoted(names, c) ? std::optional(c) : std::nullopt;
  // The older form: a name with ", was " in it reads as the first split.
  const size_t was = names.find(kWas);
  if (was == std::string_view::npos) return std::nullopt;
  c.winner = std::string(names.substr(0, was));
  c.was = std::string(names.substr(was + kWas.size()));
  return c;
}

std::string CorrectionText(const LoggedCorrection& c) {
  std::string text = "game " + std::to_string(c.game) + ": " + c.winner + ", was " + c.was;
  if (c.first_out != 0) text += "; " + RoundsName(c.first_out, c.last_out) + std::string(kRemoved);
  return text;
}

namespace {

// A game's corrections so far, or a log line that could not be read.
struct Net {
  LoggedCorrection change;  // `was`: the winner first entered
  std::string when;         // of the last correction
  std::optional<std::string> as_logged;
};

// `c` added to the game's corrections so far, or a game's first.
void Fold(std::vector<Net>& nets, const LoggedCorrection& c, const std::string& when) {
  auto net = std::find_if(nets.begin(), nets.end(),
                          [&](const Net& n) { return !n.as_logged && n.change.game == c.game; });
  if (net == nets.end()) {
    nets.push_back({c, when, std::nullopt});
  } else {
    net->change.winner = c.winner;
    net->when = when;
    if (c.first_out != 0) {
      net->change.first_out =
          net->change.first_out == 0 ? c.first_out : std::min(net->change.first_out, c.first_out);
      net->change.last_out = std::max(net->change.last_out, c.last_out);
    }
  }
  if (c.first_out == 0) return;
  // The games of the rounds taken out are entered afresh: what was said of
  // them before no longer tells anything.
  std::erase_if(nets, [&](const Net& n) {
    const int round = bracket::RoundOf(n.change.game);
    return !n.as_logged && round >= c.first_out && round <= c.last_out;
  });
}

}  // namespace

std::vector<Correction> NetCorrections(const std::vector<Correction>& logged, int rounds_in) {
  std::vector<Net> nets;
  for (const Correction& line : logged) {
    if (const std::optional<LoggedCorrection> c = ParseCorrection(line.what)) {
      Fold(nets, *c, line.when);
    } else {
      nets.push_back({{}, line.when, line.what});
    }
  }
  std::vector<Correction> shown;
  for (Net& net : nets) {
    if (net.as_logged) {
      shown.push_back({net.when, *net.as_logged});
      continue;
    }
    LoggedCorrection& c = net.change;
    if (c.winner == c.was) continue;
    if (c.first_out != 0) c.first_out = std::max(c.first_out, rounds_in + 1);
    if (c.first_out > c.last_out) c.first_out = c.last_out = 0;
    shown.push_back({net.when, CorrectionText(c)});
  }
  return shown;
}

}  // namespace dribloto::standings
