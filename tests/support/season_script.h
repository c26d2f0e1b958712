// Builders for whole-season scripts: the answers an operator types for team
// entry, a member's 63 picks and a round's outcomes, and the bytes the data
// files must then hold. Shared by every suite and the benchmarks. They work
// the bracket out for themselves, without the program's own code, so that a
// fault there cannot hide behind an expectation built with it.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace dribloto::test_support {

using Lines = std::vector<std::string>;

// The last winner slot of rounds 0 to 6.
inline constexpr std::array<int, 7> kRoundEnd = {0, 32, 48, 56, 60, 62, 63};

// The seven groups of slots that pick entry and outcome entry confirm one at a
// time; outcome entry's Round 1 is the first two.
struct SlotRange {
  int first;
  int last;
};
inline constexpr std::array<SlotRange, 7> kEntryParts = {
    {{1, 16}, {17, 32}, {33, 48}, {49, 56}, {57, 60}, {61, 62}, {63, 63}}};

// Appends `more` to `lines`.
inline void Append(Lines& lines, const Lines& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

// 64 distinct team names, region by region, some with blanks in them.
inline Lines TeamNames() {
  static const char* const kRegions[] = {"East", "South", "Midwest", "West"};
  static const char* const kTeams[] = {
      "Bears",  "Hawks", "Owls",   "Foxes", "Lions",    "Wolves",  "Storm", "Comets",
      "Tigers", "Rams",  "Eagles", "Ducks", "Bulldogs", "Pirates", "Aces",  "Red Wings"};
  Lines names;
  for (const char* region : kRegions) {
    for (const char* team : kTeams) names.push_back(std::string(region) + " " + team);
  }
  return names;
}

// Team entry with every region confirmed at the first lineup.
inline Lines TeamEntryAnswers(const Lines& teams) {
  Lines answers;
  for (int region = 0; region < 4; ++region) {
    answers.insert(answers.end(), teams.begin() + 16 * region, teams.begin() + 16 * region + 16);
    answers.push_back("y");
  }
  return answers;
}

// A choice of 1 or 2 for every winner slot 1 to 63 (entry 0 is unused).
using Choices = std::array<int, 64>;

inline Choices ChoicesFrom(const std::function<int(int slot)>& rule) {
  Choices choices{};
  for (int slot = 1; slot <= 63; ++slot) choices[slot] = rule(slot);
  return choices;
}

// The winner of every slot (entries 1 to 63) that `choices` gives with these
// teams: slot s is teams 2s-1 and 2s in Round 1, else slots 2s-65 and 2s-64.
inline Lines Winners(const Lines& teams, const Choices& choices) {
  Lines winners(64);
  for (int slot = 1; slot <= 63; ++slot) {
    bool first = choices[slot] == 1;
    winners[slot] = slot <= 32 ? teams[2 * slot - 1 - (first ? 1 : 0)]
                               : winners[2 * slot - 64 - (first ? 1 : 0)];
  }
  return winners;
}

// The winners when the first contender wins every game, with the season's
// teams (pool_builders.h has the same as a PickList of numbered teams).
inline Lines SeasonFavourites() {
  return Winners(TeamNames(), ChoicesFrom([](int) { return 1; }));
}

// The games of `part` answered by `choices`.
inline Lines GameAnswers(const SlotRange& part, const Choices& choices) {
  Lines answers;
  for (int slot = part.first; slot <= part.last; ++slot) {
    answers.push_back(std::to_string(choices[slot]));
  }
  return answers;
}

// The games of `part`, then "y" at its list.
inline Lines PartAnswers(const SlotRange& part, const Choices& choices) {
  Lines answers = GameAnswers(part, choices);
  answers.push_back("y");
  return answers;
}

// A member's whole pick entry, every entry part confirmed.
inline Lines PickAnswers(const Choices& choices) {
  Lines answers;
  for (const SlotRange& part : kEntryParts) Append(answers, PartAnswers(part, choices));
  return answers;
}

// A member as the operator enters them: the name typed and a choice per game.
struct Entrant {
  std::string name;
  Choices picks;
};

// The pool phase's answers that add `members` to a pool of `count`, from "y"
// at the add-members question to the last member's Final; the run then shows
// the add-members question again.
inline Lines AddMembersAnswers(int count, const std::vector<Entrant>& members) {
  Lines answers = {"y", std::to_string(count + static_cast<int>(members.size())), "y"};
  for (const Entrant& member : members) {
    answers.push_back(member.name);
    answers.push_back("y");
    Append(answers, PickAnswers(member.picks));
  }
  return answers;
}

// "y" at the question of `round` (1 to 6), its games and "y" at each list.
inline Lines RoundAnswers(int round, const Choices& outcome) {
  Lines answers = {"y"};
  for (const SlotRange& part : kEntryParts) {
    if (part.first > kRoundEnd[round - 1] && part.last <= kRoundEnd[round]) {
      Append(answers, PartAnswers(part, outcome));
    }
  }
  return answers;
}

// Data files: one double-quoted text per line, or a bare integer, CR LF each.
inline std::string Quoted(const std::string& text) {
  return "\"" + text + "\"\r\n";
}
inline std::string Bare(int value) {
  return std::to_string(value) + "\r\n";
}

inline std::string MasterFile(const Lines& teams, int count) {
  std::string bytes;
  for (const std::string& team : teams) bytes += Quoted(team);
  return bytes + Bare(count);
}

// "dribloto.001" to "dribloto.015".
inline std::string PicksFileName(int participant) {
  std::string number = std::to_string(participant);
  return "dribloto." + std::string(3 - number.size(), '0') + number;
}

inline std::string PicksFile(const std::string& name, const Lines& winners) {
  std::string bytes = Quoted(name);
  for (int slot = 1; slot <= 63; ++slot) bytes += Quoted(winners[slot]);
  return bytes;
}

// The results file once rounds 1 to `rounds` are in.
inline std::string ResultsFile(const Lines& winners, int rounds) {
  std::string bytes;
  for (int slot = 1; slot <= kRoundEnd[rounds]; ++slot) bytes += Quoted(winners[slot]);
  return bytes;
}

inline std::string WeightsFile(const std::array<int, 6>& weights) {
  std::string bytes;
  for (int weight : weights) bytes += Bare(weight);
  return bytes;
}

// The score of `picks` over rounds 1 to `rounds` of `actual`, an oracle kept
// apart from the program's own scoring.
inline int Score(const Lines& picks, const Lines& actual, int rounds,
                 const std::array<int, 6>& weights) {
  int score = 0;
  for (int round = 1; round <= rounds; ++round) {
    for (int slot = kRoundEnd[round - 1] + 1; slot <= kRoundEnd[round]; ++slot) {
      if (picks[slot] == actual[slot]) score += weights[round - 1];
    }
  }
  return score;
}

}  // namespace dribloto::test_support
