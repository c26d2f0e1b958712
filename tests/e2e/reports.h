// What a season's printed reports and screens must hold, worked out from the
// picks and the outcomes alone, apart from the program's own code, so an
// end-to-end run can be checked line by line.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "support/season_script.h"

namespace dribloto::e2e {

using namespace test_support;

// A number as reports show it: a blank or a minus sign, the digits, a blank.
inline std::string NumberForm(int value) {
  return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value) + " ";
}

// Printed lines as the printer gets them, each ended by CR LF.
inline std::string Printed(const Lines& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// The printed bytes cut into lines (CR LF removed); a last unended piece
// counts as a line.
inline Lines PrintedLines(const std::string& bytes) {
  Lines lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// A plain-mode transcript cut at its form feeds: one text per cleared screen.
inline Lines Screens(const std::string& transcript) {
  Lines screens(1);
  for (char c : transcript) {
    if (c == '\f')
      screens.emplace_back();
    else
      screens.back() += c;
  }
  return screens;
}

// The rounds a result sheet covers: up to the first whose last slot is the
// number of results on file, else all six.
inline int ScoredRounds(int result_count) {
  for (int round = 1; round <= 5; ++round) {
    if (kRoundEnd[round] == result_count) return round;
  }
  return 6;
}

struct Participant {
  std::string name;
  Lines picks;  // slots 1 to 63
};

// One participant's result sheet over the results on file.
inline Lines Sheet(const Participant& who, const Lines& actual, int result_count,
                   const std::array<int, 6>& weights) {
  struct Block {
    Lines head;
    int tail;
  };
  const Block blocks[6] = {
      {{"", "Pool participant :" + who.name, "", "Your Round 1 results:", ""}, 24},
      {{"", "Your Round 2 results:", ""}, 5},
      {{"", "", "", "", "", "", "", "", "", "", "", "Results Continued.  Contestant: " + who.name,
        "", "Your Round 3 results: ", ""},
       48},
      {{"", "Your Round 4 results:", ""}, 41},
      {{"", "Your Semi-Final Round results:", ""}, 36},
      {{"", "Your Final Round results:", ""}, 32}};
  const int rounds = ScoredRounds(result_count);
  Lines sheet;
  for (int round = 1; round <= rounds; ++round) {
    Append(sheet, blocks[round - 1].head);
    for (int slot = kRoundEnd[round - 1] + 1; slot <= kRoundEnd[round]; ++slot) {
      bool won = who.picks[slot] == actual[slot];
      sheet.push_back("You picked " + who.picks[slot] + (won ? " and they won." : " -- sorry."));
    }
  }
  sheet.resize(sheet.size() + blocks[rounds - 1].tail);
  sheet.push_back("DRIBLOTO Score = " + NumberForm(Score(who.picks, actual, rounds, weights)));
  sheet.resize(sheet.size() + 4);
  return sheet;
}

// The summary lines, lowest score first, ties in participant order, scores of
// 0 or less left out.
inline Lines SummaryLines(const std::vector<Participant>& pool, const Lines& actual,
                          int result_count, const std::array<int, 6>& weights) {
  std::vector<int> scores;
  int highest = 0;
  for (const Participant& who : pool) {
    scores.push_back(Score(who.picks, actual, ScoredRounds(result_count), weights));
    highest = std::max(highest, scores.back());
  }
  Lines lines;
  for (int value = 1; value <= highest; ++value) {
    for (size_t i = 0; i < pool.size(); ++i) {
      if (scores[i] == value) {
        lines.push_back("DRIBLOTO Score: " + NumberForm(value) + "-- Player name: " + pool[i].name);
      }
    }
  }
  return lines;
}

// The printed consensus report: how many picked each team for the four
// region winners, the two finalists and the champion.
inline Lines ConsensusReport(const Lines& teams, const std::vector<Participant>& pool) {
  struct Section {
    const char* heading;
    int slot;
    const char* label;
  };
  static const Section kSections[] = {
      {"Division 1 Results", 57, "Times Chosen to win Division: "},
      {"Division 2 Results", 58, "Times Chosen to win Division: "},
      {"Division 3 Results", 59, "Times Chosen to win Division: "},
      {"Division 4 Results", 60, "Times Chosen to win Division: "},
      {"Semi Finals, Division 1 versus Division 2 Results", 61, "Times Chosen to Make Finals: "},
      {"Division 3 versus Division 4 Results", 62, "Times Chosen to Make Finals: "},
      {"Final Consensus Results", 63, "Times Chosen to win Tournament: "}};
  Lines report = {"Final Four Summary", "", ""};
  for (const Section& section : kSections) {
    if (section.slot != 57) Append(report, {"", ""});
    Append(report, {section.heading, ""});
    std::array<int, 64> chosen{};
    for (size_t t = 0; t < teams.size(); ++t) {
      for (const Participant& who : pool) chosen[t] += who.picks[section.slot] == teams[t];
    }
    for (int count = 1; count <= static_cast<int>(pool.size()); ++count) {
      for (size_t t = 0; t < teams.size(); ++t) {
        if (chosen[t] == count) {
          report.push_back(section.label + NumberForm(count) + " Team: " + teams[t]);
        }
      }
    }
  }
  return report;
}

}  // namespace dribloto::e2e
