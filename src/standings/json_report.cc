/*
 * Writes the standings as JSON by joining strings. JsonReport lays out the pool's own values and
 * calls Member for each entry, which uses Array for lists and JsonString for names, so that quotes
 * and control characters in a name cannot break the syntax.
 */
#include "standings/json_report.h"

#include <cstdio>

#include "standings/text_forms.h"

namespace dribloto::standings {
namespace {

const char* Bool(bool value) {
  return value ? "true" : "false";
}

// A length above 1 means that something follows the bracket, so a comma is due: no elements give
// [], two give [1, 2]. `item` must return a std::string for the + to work.
template <typename List, typename Item>
std::string Array(const List& list, Item item) {
  std::string json = "[";
  for (const auto& element : list) json += (json.size() > 1 ? ", " : "") + item(element);
  return json + "]";
}

std::string Member(const Standings& standings, const MemberStanding& m) {
  auto number = [](auto n) { return std::to_string(n); };
  std::string json = "    {\"number\": " + number(m.number) + ", \"name\": " + JsonString(m.name) +
                     ", \"score\": " + number(m.score) + ", \"rank\": " + number(m.rank) +
                     ", \"correct\": " + Array(m.correct, number) +
                     ", \"max_possible\": " + number(m.max_possible) +
                     ", \"champion\": " + JsonString(m.champion) +
                     ", \"champion_alive\": " + Bool(m.champion_alive) +
                     ", \"can_win\": " + Bool(m.can_win) +
                     ", \"win_chance\": " + ShortestNumber(m.win_chance) + ", \"path\": ";
  // The path holds team numbers, which index standings.teams directly.
  auto name = [&standings](int team) { return JsonString(standings.teams[team]); };
  json += m.path ? Array(*m.path, name) : "null";
  return json + "}";
}

}  // namespace

std::string JsonString(std::string_view bytes) {
  std::string json = "\"";
  for (char c : ToUtf8(bytes)) {
    // Where char is signed, the bytes of a multibyte UTF-8 character are negative and would pass
    // for control characters below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      json += escaped;
    } else {
      json += c;
    }
  }
  return json + "\"";
}

std::string JsonReport(const Standings& standings) {
  std::string weights = "[";
  // Rounds count from 1, so weights[0] is left out.
  for (int round = 1; round <= bracket::kRounds; ++round) {
    weights += (round > 1 ? ", " : "") + std::to_string(standings.weights[round]);
  }
  weights += "]";
  std::string json =
      "{\n  \"games_played\": " + std::to_string(standings.games_played) +
      ",\n  \"games_left\": " + std::to_string(standings.games_left) +
      ",\n  \"weights\": " + weights +
      ",\n  \"method\": " + (standings.exact ? "\"exact\"" : "\"sampled\"") +
      ",\n  \"samples\": " + (standings.exact ? "null" : std::to_string(standings.samples)) +
      ",\n  \"members\": [";
  for (size_t k = 0; k < standings.members.size(); ++k) {
    json += (k ? ",\n" : "\n") + Member(standings, standings.members[k]);
  }
  // An empty list closes on the line where it opened.
  json += standings.members.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return json;
}

}  // namespace dribloto::standings
