/*
 * Runs Inspect on small in-memory pools and compares what it reports with exact text. Each case of
 * the big table starts from an undamaged two-member pool, changes some of its files by cutting,
 * replacing, adding or removing, and expects the complete list of problem lines in order. Two
 * further tests cover inputs that must give no problem: the undamaged pool and a pool whose teams
 * are not entered yet.
 */
#include "organiser/inspection.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/organiser_run.h"

namespace dribloto::organiser {
namespace {

using test_support::SmallPool;
using Files = std::map<std::string, std::string>;

// The folder listing is made from the map's keys before the map is moved into the file system, so
// a leftover file is both present and listed.
std::vector<std::string> ProblemLines(Files files) {
  MemoryFileSystem fs;
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files) names.push_back(name);
  fs.files() = std::move(files);
  std::vector<std::string> lines;
  for (const Problem& problem : Inspect(fs, names).problems) lines.push_back(ProblemLine(problem));
  return lines;
}

// Line `line` (from 1) of a data file replaced by `text`.
std::string WithLine(const std::string& bytes, int line, const std::string& text) {
  size_t start = 0;
  for (int k = 1; k < line; ++k) start = bytes.find("\r\n", start) + 2;
  const size_t end = bytes.find("\r\n", start);
  return bytes.substr(0, start) + text + bytes.substr(end);
}

// Keeps the CRLF of the last line taken, so the result ends after a whole line, not inside one.
std::string FirstLines(const std::string& bytes, int lines) {
  size_t end = 0;
  for (int k = 0; k < lines; ++k) end = bytes.find("\r\n", end) + 2;
  return bytes.substr(0, end);
}

TEST(Inspect, APoolTheDialogueWroteHasNoProblem) {
  MemoryFileSystem fs;
  fs.files() = SmallPool(2);
  const Inspection inspection = Inspect(fs, {"dribloto.mas", "notes.txt"});
  EXPECT_TRUE(inspection.problems.empty());
  EXPECT_TRUE(inspection.teams_entered);
  EXPECT_EQ(inspection.member_count, 2);
  ASSERT_EQ(inspection.pool.members.size(), 2u);
  EXPECT_EQ(inspection.pool.members[1].name, "Member 2");
  // Two complete rounds are 32 + 16 = 48 results on file.
  EXPECT_EQ(inspection.rounds_in(), 2);
  EXPECT_EQ(inspection.pool.teams[64], "West Red Wings");
}

TEST(Inspect, EveryProblemIsFoundWithItsFileAndLine) {
  struct Case {
    const char* label;
    std::function<void(Files&)> damage;
    std::vector<std::string> problems;
  };
  const std::vector<Case> cases = {
      {"a missing picks file",
       [](Files& f) { f.erase("dribloto.002"); },
       {"dribloto.002: missing (member 2 of 2)"}},
      {"a master file ending early",
       [](Files& f) { f["dribloto.mas"] = FirstLines(f["dribloto.mas"], 40); },
       {"dribloto.mas: ends early: 40 of 65 values (the 64 teams, then the member count); the "
        "dialogue would ask for the teams again"}},
      {"a member count above 15",
       [](Files& f) { f["dribloto.mas"] = WithLine(f["dribloto.mas"], 65, "16"); },
       {"dribloto.mas: line 65: member count 16 is above 15"}},
      {"a weight out of range and one that is no number",
       [](Files& f) { f["dribloto.wgt"] = "1\r\n40000\r\n1\r\nfour\r\n1\r\n1\r\n"; },
       {"dribloto.wgt: line 2: number out of range (-32768 to 32767)",
        "dribloto.wgt: line 4: \"four\" is no number (the dialogue reads 0)"}},
      {"a weights file ending early",
       [](Files& f) { f["dribloto.wgt"] = "1\r\n2\r\n"; },
       {"dribloto.wgt: ends early: 2 of 6 weights"}},
      {"a winner who did not play, and a round cut short",
       [](Files& f) {
         f["dribloto.dat"] = WithLine(FirstLines(f["dribloto.dat"], 40), 33, "\"East Lions\"");
       },
       {"dribloto.dat: ends inside a round: 40 lines, while whole rounds end at line 32, 48, 56, "
        "60, 62 or 63",
        "dribloto.dat: line 33 (game 33): \"East Lions\" did not play in that game (\"East Bears\" "
        "v \"East Owls\")"}},
      {"a pick that names no contender, and a picks file ending early",
       [](Files& f) {
         f["dribloto.001"] = WithLine(f["dribloto.001"], 3, "\"West Aces\"");
         f["dribloto.002"] = FirstLines(f["dribloto.002"], 10);
       },
       {"dribloto.001: line 3 (game 2): \"West Aces\" is no contender of that game (\"East Owls\" "
        "or \"East Foxes\")",
        "dribloto.002: ends early: 10 of 64 lines (the name, then 63 picks)"}},
      {"leftover temporary files",
       [](Files& f) {
         f["dribloto.dat.new"] = "";
         f["dribloto.mas.new.x7Yq"] = "";
         // The counter-example: ".new" must end the name or be followed by a dot, so this file is
         // not reported.
         f["dribloto.newsletter"] = "";
       },
       {"dribloto.dat.new: leftover temporary file of an interrupted save (never read; may be "
        "deleted)",
        "dribloto.mas.new.x7Yq: leftover temporary file of an interrupted save (never read; may "
        "be deleted)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Built anew for each case, so that no damage carries over to the next.
    Files files = SmallPool(2);
    c.damage(files);
    EXPECT_EQ(ProblemLines(files), c.problems);
  }
}

TEST(Inspect, ANewPoolBeforeTeamEntryHasNoProblemAndNoTeams) {
  MemoryFileSystem fs;
  fs.files() = {{"dribloto.mas", ""},
                {"dribloto.dat", ""},
                {"dribloto.wgt", "1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n"}};
  // An empty master file means team entry has not happened, unlike the 40-line one above, which
  // ends early.
  const Inspection inspection = Inspect(fs, {});
  EXPECT_TRUE(inspection.problems.empty());
  EXPECT_FALSE(inspection.teams_entered);
  EXPECT_EQ(inspection.Blocking(), nullptr);
}

}  // namespace
}  // namespace dribloto::organiser
