#include "season.h"

#include <array>
#include <cstdint>

#include "support/season_script.h"

namespace dribloto::bench {
namespace {

constexpr std::array<const char*, 16> kPlaces = {
    "Alder Creek", "Bay City",   "Cedar Falls", "Dunmore",   "East Haven", "Fairport",
    "Glen Ridge",  "Harlow",     "Iron Mount",  "Juniper",   "Kingsbury",  "Lakeview",
    "Maple Bend",  "North Fork", "Oakdale",     "Pine Bluff"};
constexpr std::array<const char*, 4> kMascots = {"Hawks", "Miners", "Rams", "Tide"};

using test_support::Append;
using test_support::Lines;

// Builds one run's typed lines in dialogue order.
class Script {
 public:
  explicit Script(std::string label) { run_.label = std::move(label); }
  Script& Line(std::string line) {
    run_.lines.push_back(std::move(line));
    return *this;
  }
  Script& Lines(const test_support::Lines& lines) {
    Append(run_.lines, lines);
    return *this;
  }
  Script& Yes() { return Line("y"); }
  Script& No() { return Line("n"); }
  ScriptedRun Take() { return std::move(run_); }

 private:
  ScriptedRun run_;
};

test_support::Choices ChoicesOf(int who) {
  return test_support::ChoicesFrom([who](int slot) { return Choice(who, slot); });
}

void FirstRun(Script& s) {
  s.Line("").Yes();  // the opening key; create the data files
  test_support::Lines teams;
  for (int team = 1; team <= 64; ++team) teams.push_back(TeamName(team));
  s.Lines(test_support::TeamEntryAnswers(teams));
  std::vector<test_support::Entrant> members;
  for (int member = 1; member <= kMembers; ++member) {
    members.push_back({"Member " + std::to_string(member), ChoicesOf(member)});
  }
  s.Lines(test_support::AddMembersAnswers(0, members));
  s.No().Yes().No();  // no more members; consensus report; no Round 1 results
}

// Run `round`'s results, then the questions up to the summary.
void RoundRun(Script& s, int round) {
  s.Line("").No().No();  // key; no members; no consensus
  s.Lines(test_support::RoundAnswers(round, ChoicesOf(0)));
  if (round < 6) s.No();  // the next round is not played yet
  if (round == 1) {
    s.No();
    for (int weight = 1; weight <= 32; weight *= 2) s.Line(std::to_string(weight));
  }
  s.Yes().Yes().Line("b");  // use the weights; result sheets; summary on both
}

}  // namespace

std::string TeamName(int team) {
  int index = team - 1;
  return std::string(kPlaces[index % 16]) + " " + kMascots[index / 16];
}

int Choice(int who, int slot) {
  uint32_t h = static_cast<uint32_t>(slot) * 2654435761u ^ static_cast<uint32_t>(who) * 40503u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return static_cast<int>((h >> 15) & 1) + 1;
}

std::vector<ScriptedRun> Season() {
  std::vector<ScriptedRun> runs;
  Script first("set-up, teams, 15 members, consensus");
  FirstRun(first);
  runs.push_back(first.Take());
  for (int round = 1; round <= 6; ++round) {
    Script s("round " + std::to_string(round) + (round == 1 ? ", new weights" : "") +
             ", sheets, summary on both");
    RoundRun(s, round);
    runs.push_back(s.Take());
  }
  return runs;
}

ScriptedRun WeightsRun(int weight) {
  Script s("weights " + std::to_string(weight));
  s.Line("").No().No().No();  // key; no members; no consensus; change the weights
  for (int round = 1; round <= 6; ++round) s.Line(std::to_string(weight));
  s.Yes().No().Line("s");  // use them; no sheets; summary on the screen
  return s.Take();
}

ScriptedRun ToFirstGame() {
  Script s("to the first game");
  s.Line("").No().No().Yes();
  return s.Take();
}

}  // namespace dribloto::bench
