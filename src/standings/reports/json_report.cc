/*
 * Builds the JSON report as one string by plain concatenation, without a JSON library. JsonReport
 * writes the top-level fields and hands the nested lists to helpers, with Array joining the simple
 * ones. Texts go through JsonString and fractions through ShortestNumber. Whether a standard error
 * is written depends on three separate flags: standings.exact for win chances,
 * standings.scenarios_exact for rooting and title scenarios, and point.exact for each history
 * entry.
 */
#include "standings/reports/json_report.h"

#include <cstdio>

#include "standings/reports/report_forms.h"

namespace dribloto::standings {
namespace {

const char* Bool(bool value) {
  return value ? "true" : "false";
}

// Joins what item returns for each element. The text goes in as it is, so item must return
// finished JSON, with strings already quoted and escaped.
template <typename List, typename Item>
std::string Array(const List& list, Item item) {
  std::string json = "[";
  // The text starts as "[", so a size above 1 means that an element has been written and a comma
  // is due. This holds as long as item never returns an empty text.
  for (const auto& element : list) json += (json.size() > 1 ? ", " : "") + item(element);
  return json + "]";
}

// A chance that may be unknown: null.
std::string Value(const Chance& chance) {
  return chance.value ? ShortestNumber(*chance.value) : "null";
}

// `, "name": value`, and its standard error beside it when sampled.
std::string ChanceField(const char* name, const Chance& chance, bool exact) {
  // The leading comma means this can only follow another field of the same object. A sampled 0.25
  // with error 0.02 under if_first gives `, "if_first": 0.25, "if_first_error": 0.02`; an unknown
  // chance gives null but keeps its numeric error.
  std::string json = std::string(", \"") + name + "\": " + Value(chance);
  if (!exact) json += std::string(", \"") + name + "_error\": " + ShortestNumber(chance.error);
  return json;
}

std::string Member(const Standings& standings, const MemberStanding& m) {
  auto number = [](auto n) { return std::to_string(n); };
  std::string json = "    {\"number\": " + number(m.number) + ", \"name\": " + JsonString(m.name) +
                     ", \"score\": " + number(m.score) + ", \"behind\": " + number(m.behind) +
                     ", \"rank\": " + number(m.rank) + ", \"tied\": " + Bool(Tied(standings, m)) +
                     ", \"correct\": " + Array(m.correct, number) +
                     ", \"max_possible\": " + number(m.max_possible) +
                     ", \"champion\": " + JsonString(m.champion) +
                     ", \"champion_alive\": " + Bool(m.champion_alive) +
                     ", \"can_win\": " + Bool(m.can_win) +
                     ", \"win_chance\": " + ShortestNumber(m.win_chance) + ", \"path\": ";
  auto name = [&standings](int team) { return JsonString(standings.teams[team]); };
  // An absent path becomes null, while a path that is present but empty becomes [], so a reader
  // can tell the two apart.
  json += m.path ? Array(*m.path, name) : "null";
  if (!standings.exact) json += ", \"win_chance_error\": " + ShortestNumber(m.win_chance_error);
  json += ", \"movement\": " + (m.movement ? std::to_string(*m.movement) : "null");
  json += ", \"rooting\": " + Array(m.rooting, [&standings](const Rooting& r) {
            return "{\"slot\": " + std::to_string(r.slot) +
                   ChanceField("if_first", r.if_first, standings.scenarios_exact) +
                   ChanceField("if_second", r.if_second, standings.scenarios_exact) + "}";
          });
  return json + "}";
}

std::string NextGames(const Standings& standings) {
  std::string json = "[";
  for (const NextGame& game : standings.next_games) {
    // One operand of + has to be a std::string, since two character pointers cannot be added.
    json += std::string(json.size() > 1 ? "," : "") +
            "\n    {\"slot\": " + std::to_string(game.slot) +
            ", \"round\": " + std::to_string(game.round) + ", \"contenders\": [" +
            JsonString(game.names[0]) + ", " + JsonString(game.names[1]) +
            "], \"chance_first\": " + ShortestNumber(game.chance_first) + ", \"picked\": [" +
            std::to_string(game.picked[0]) + ", " + std::to_string(game.picked[1]) + "]}";
  }
  // The closing bracket gets a line of its own only after entries; an empty list stays "[]".
  return json + (json.size() > 1 ? "\n  ]" : "]");
}

std::string TitleScenarios(const Standings& standings) {
  std::string json = "[";
  for (const TitleScenario& title : standings.title_scenarios) {
    json += std::string(json.size() > 1 ? "," : "") + "\n    {\"team\": " + JsonString(title.name) +
            ", \"number\": " + std::to_string(title.team) +
            ", \"chance\": " + ShortestNumber(title.chance) + ", \"win_chances\": " +
            Array(title.win_chances, [](const Chance& c) { return Value(c); });
    // The errors form a second array parallel to win_chances: entry k of both belongs to the same
    // chance, and an unknown chance still takes its place in each.
    if (!standings.scenarios_exact) {
      json += ", \"win_chances_error\": " +
              Array(title.win_chances, [](const Chance& c) { return ShortestNumber(c.error); });
    }
    json += "}";
  }
  return json + (json.size() > 1 ? "\n  ]" : "]");
}

std::string History(const Standings& standings) {
  std::string json = "[";
  for (const HistoryPoint& point : standings.history) {
    json += std::string(json.size() > 1 ? "," : "") +
            "\n    {\"games_played\": " + std::to_string(point.games_played) +
            ", \"method\": " + (point.exact ? "\"exact\"" : "\"sampled\"") +
            ", \"samples\": " + (point.exact ? "null" : std::to_string(point.samples)) +
            ", \"members\": " +
            Array(point.members,
                  [&point](const HistoryMember& m) {
                    std::string member = "{\"number\": " + std::to_string(m.number) +
                                         ", \"score\": " + std::to_string(m.score) +
                                         ", \"rank\": " + std::to_string(m.rank) +
                                         ", \"win_chance\": " + ShortestNumber(m.win_chance);
                    // The point's own flag counts here, so a sampled early point carries errors
                    // even in a report whose current chances are exact.
                    if (!point.exact)
                      member += ", \"win_chance_error\": " + ShortestNumber(m.win_chance_error);
                    return member + "}";
                  }) +
            "}";
  }
  return json + (json.size() > 1 ? "\n  ]" : "]");
}

}  // namespace

std::string JsonString(std::string_view bytes) {
  std::string json = "\"";
  // Conversion comes first, so the escapes below work on valid UTF-8 and bytes from 0x80 up can be
  // copied unchanged.
  for (char c : ToUtf8(bytes)) {
    // Where char is signed, a byte such as 0xC3 would be negative, pass the test for less than
    // 0x20 and be escaped by mistake.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      // NOLINTNEXTLINE(cert-err33-c): the buffer holds every value of the format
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
  // Weights are indexed by round from 1, so entry 0 is left out: {0, 1, 2, 4, 8, 16, -32} prints
  // as six numbers starting with 1.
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
      ",\n  \"model\": " + JsonString(standings.model) + ",\n  \"what_if\": " +
      Array(standings.what_if,
            [&standings](const WhatIf& game) {
              return "{\"slot\": " + std::to_string(game.slot) +
                     ", \"team\": " + JsonString(standings.teams[game.team]) + "}";
            }) +
      ",\n  \"scenarios_method\": " + (standings.scenarios_exact ? "\"exact\"" : "\"sampled\"") +
      ",\n  \"next_games\": " + NextGames(standings) + ",\n  \"members\": [";
  // Members keep the order of standings.members, unlike the CSV rows, which follow rank.
  for (size_t k = 0; k < standings.members.size(); ++k) {
    json += (k ? ",\n" : "\n") + Member(standings, standings.members[k]);
  }
  json += standings.members.empty() ? "]" : "\n  ]";
  json += ",\n  \"title_scenarios\": " + TitleScenarios(standings) +
          ",\n  \"history\": " + History(standings) + "\n}\n";
  return json;
}

}  // namespace dribloto::standings
