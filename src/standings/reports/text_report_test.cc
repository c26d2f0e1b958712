/*
 * Checks the whole report text: exact lines for a season at its start, middle and end, and the
 * 80-column limit under awkward names and numbers. The fixture holds one pool with Round 1 played;
 * MidSeason analyzes it anew on each call and overwrites the members' figures, so a test can alter
 * the returned Standings freely and knows the numbers to expect. Other tests change the pool or
 * build their own and run Analyze on it. TerminalColumns measures lines with the C library, as a
 * second opinion on their width.
 */
#include "standings/reports/text_report.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <functional>
#include <sstream>

#include "console/line_model.h"
#include "standings/engine/analysis.h"
#include "support/bracket_pool.h"
#include "support/text_search.h"

namespace dribloto::standings {
namespace {

using test_support::Count;
using test_support::NumberedTeams;
using test_support::RuledPool;
using test_support::SplitLines;

// Columns of a line as a terminal shows it: the C library's count under a
// UTF-8 locale (-1 when the line holds a control character), else a byte a
// column, and -1 for a control byte or a C1 control.
int TerminalColumns(const std::string& line, bool utf8) {
  if (!utf8) {
    for (char c : line) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20 || (byte >= 0x7F && byte < 0xA0)) return -1;
    }
    return static_cast<int>(line.size());
  }
  // Only the character type category is switched, and uselocale does so for this thread alone. The
  // old locale must be back in place before freelocale, as a locale in use may not be freed.
  locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  const locale_t old = uselocale(locale);
  // A multibyte string never decodes to more wide characters than it has bytes, so one element
  // more than that leaves room for the terminator.
  std::wstring wide(line.size() + 1, L'\0');
  const size_t n = std::mbstowcs(wide.data(), line.c_str(), wide.size());
  const int columns =
      n != line.size() && n == static_cast<size_t>(-1) ? -1 : wcswidth(wide.data(), n);
  uselocale(old);
  freelocale(locale);
  // A NUL ends the C string early: count it as a control too.
  return line.find('\0') == std::string::npos ? columns : -1;
}

// The figures of `m` set by hand.
void SetFigures(MemberStanding& m, int32_t score, int rank, int32_t behind, int32_t max,
                std::string champion, bool alive, double chance) {
  m.score = score;
  m.rank = rank;
  m.behind = behind;
  m.max_possible = max;
  m.champion = std::move(champion);
  m.champion_alive = alive;
  // The chance decides whether the member is still in it: a chance of 0 makes the row print its x
  // and drops the member from the needs.
  m.can_win = chance > 0;
  m.win_chance = chance;
}

// Round 1 on file (the first team of every game won); three members, two
// of them tied behind the leader and one of those out of it.
class TextReportTest : public testing::Test {
 protected:
  // Each rule takes a slot and gives the side picked, 0 for the first. The first team wins each of
  // the 32 games on file, so Ann and Bob have all of Round 1 right and Cy none; from slot 33 on
  // Bob picks the second side where Ann picks the first.
  const Pool pool = RuledPool(NumberedTeams(),
                              {{"Ann", [](int) { return 0; }},
                               {"Bob", [](int s) { return s > 32 ? 1 : 0; }},
                               {"Cy", [](int) { return 1; }}},
                              32);

  // The pool's bracket, with figures set by hand.
  Standings MidSeason() const {
    Standings standings = Analyze(pool, {.samples = 0, .threads = 1, .progress = {}});
    std::vector<MemberStanding>& m = standings.members;
    SetFigures(m[0], 32, 1, 0, 192, "Team 1", true, 0.75);
    SetFigures(m[1], 32, 1, 0, 192, "Team 64", false, 0.25);
    SetFigures(m[2], 0, 3, 32, 0, "Team 64", false, 0);
    std::vector<int> firsts, seconds;
    // A path names the winning team of each game left, slots 33 to 63, which makes 31 entries to
    // match games_left.
    for (int slot = 33; slot <= 63; ++slot) {
      // A pick is a mask with the team's bit set, so the count of trailing zeros plus one is its
      // number: bit 0 is Team 1. The builtin is undefined for 0, so each slot here must have a
      // pick.
      firsts.push_back(__builtin_ctzll(m[0].picks[slot]) + 1);
      seconds.push_back(__builtin_ctzll(m[1].picks[slot]) + 1);
    }
    m[0].path = firsts;
    m[1].path = seconds;
    m[2].path.reset();
    return standings;
  }
};

TEST_F(TextReportTest, MidSeason) {
  const std::vector<std::string> lines = SplitLines(TextReport(MidSeason(), true));
  const std::vector<std::string> head(lines.begin(), lines.begin() + 12);
  EXPECT_EQ(head,
            (std::vector<std::string>{
                "Pool standings after 32 of 63 games, 31 to play",
                "Points for a correct pick, rounds 1 to 6: 1 2 4 8 16 32",
                "",
                "Place  Member               Score  Behind  Max  Champion             Chance",
                "   =1  Ann                     32       0  192  Team 1                75.0%",
                "   =1  Bob                     32       0  192  Team 64 (out)         25.0%",
                "    3  Cy                       0      32    0  Team 64 (out)            0%  x",
                "",
                "=  tied place     (out)  champion has lost     x  can no longer win",
                "Win chances: exact; every way the 31 games left can go counts as equally likely.",
                "",
                "What it takes to finish first (one way for each member still in it):",
            }));
  // Ann and Bob differ from Round 2 on; Ann needs the first teams, Bob the
  // second ones, the biggest games first kept.
  EXPECT_EQ(lines[12], "  Ann needs: Team 1 over Team 17 (semi-final), Team 33 over Team 49");
  // The line before ends at column 67; a blank and the 13 columns of "(semi-final)," would make
  // 81, so the round moves down behind an indent of 4.
  EXPECT_EQ(lines[13], "    (semi-final), Team 1 over Team 33 (final)");
  EXPECT_EQ(lines[14].substr(0, 13), "  Bob needs: ");
  EXPECT_EQ(lines[17], "Round 2 still to play: how many members picked each side to win");
  // Team 1 against Team 3: Ann picked Team 1, Bob Team 3; Cy's Team 4 is out.
  EXPECT_EQ(lines[18], "  Team 1                      1  v  Team 3                      1");
  // There are 18 lines up to and including the Round 2 heading, then one for each of its 16 games,
  // slots 33 to 48. No scenario section follows.
  EXPECT_EQ(lines.size(), 18u + 16u);
}

TEST_F(TextReportTest, EveryLineFitsWhateverTheNamesAndNumbers) {
  Standings standings = MidSeason();
  std::string long_name;
  // Ten columns a time, 640 in all, but more bytes than columns, since Ü and ä take two bytes each
  // in UTF-8.
  for (int i = 0; i < 64; ++i) long_name += "Überlänge ";
  standings.members[0].name = long_name;
  standings.members[1].champion = long_name;
  // Seven digits and a minus sign widen the score column to 8, so the names must give way, not the
  // number.
  standings.members[2].score = -2064384;
  standings.members[2].behind = 2064384 + 32;
  standings.members[0].max_possible = 2064321;
  standings.teams[1] = long_name;  // in Ann's needs and in the next round
  for (bool utf8 : {true, false}) {
    const std::string text = TextReport(standings, utf8);
    for (const std::string& line : SplitLines(text)) {
      EXPECT_LE(ColumnCount(line, utf8), 80) << line;
      // On an empty line npos + 1 is 0, which equals its size, so the check holds there too.
      EXPECT_EQ(line.find_last_not_of(' ') + 1, line.size()) << "trailing blanks: " << line;
    }
    EXPECT_NE(text.find("-2064384"), std::string::npos);
  }
}

// With scenarios and history: the movement column and the scenario
// sections, within 80 columns whatever the names, in UTF-8 and in ASCII.
TEST_F(TextReportTest, MovementAndScenarioSections) {
  Pool later = pool;
  // Adds Round 2 with the first side winning again: the index is 4 * (slot - 32) - 3, so slot 33
  // goes to Team 1, slot 34 to Team 5 and slot 48 to Team 61.
  for (int slot = 33; slot <= 48; ++slot)
    later.results.lines.push_back(later.teams[2 * (slot - 32) * 2 - 3]);
  // With these picks all three are level on 32 points after Round 1. Round 2 then gives Ann 16 x 2
  // = 32 more, Cy 30, having missed slot 33, and Bob none, so the ranks move apart.
  later.members[2].picks = later.members[0].picks;
  later.members[2].picks[33] = later.teams[3];
  std::string long_name;
  for (int i = 0; i < 12; ++i) long_name += "Überlänge ";
  later.members[1].name = long_name;
  // Team 1 renamed everywhere its name is.
  for (std::string& line : later.results.lines) {
    if (line == later.teams[1]) line = long_name;
  }
  for (Member& member : later.members) {
    for (std::string& pick : member.picks) {
      if (pick == later.teams[1]) pick = long_name;
    }
  }
  // Renamed last, because the loops above find the name by comparing with this entry.
  later.teams[1] = long_name;
  const Standings standings = Analyze(later, {.samples = 0, .threads = 1, .progress = {}},
                                      {.model = GameModel(), .scenarios = true, .history = true});
  ASSERT_EQ(standings.history.size(), 2u);
  for (bool utf8 : {true, false}) {
    const std::string text = TextReport(standings, utf8);
    const std::vector<std::string> lines = SplitLines(text);
    for (const std::string& line : lines) EXPECT_LE(ColumnCount(line, utf8), 80) << line;
    EXPECT_EQ(lines[3].find("Place  Move  Member"), 0u) << lines[3];
    const std::string up = utf8 ? "\u25B2" : "+";
    EXPECT_NE(text.find(up + " "), std::string::npos) << text;
    EXPECT_NE(text.find("since the standings after 32 games"), std::string::npos);
    const size_t tonight = text.find("Tonight's games");
    const size_t titles = text.find("If ... wins it all");
    ASSERT_NE(tonight, std::string::npos);
    ASSERT_NE(titles, std::string::npos);
    // 8 games with a line for each result, a line for each member still in
    // it, and a line for each champion; the long name is not cut but wraps.
    const long in_it = std::count_if(standings.members.begin(), standings.members.end(),
                                     [](const MemberStanding& m) { return m.can_win; });
    ASSERT_LT(tonight, titles);
    const std::string games = text.substr(tonight, titles - tonight);
    const std::string champions = text.substr(titles);
    // A game line ends in its second team's chance, so this counts the eight games of Round 3;
    // each of them has two result lines.
    EXPECT_EQ(Count(games, "(50.0%)\n"), 8u) << text;
    EXPECT_EQ(Count(games, " wins: "), 16u);
    const std::string rooting = games.substr(games.find("The game to root for most"));
    EXPECT_EQ(Count(rooting, "\n  "), static_cast<size_t>(in_it));
    EXPECT_EQ(Count(champions, "%): "), standings.title_scenarios.size());
    if (utf8) {
      // Four rounds are left and each game is even, so a team wins it all with a chance of 0.5^4 =
      // 0.0625, shown as 6.2%.
      EXPECT_NE(champions.find("Überlänge Überlänge (6.2%): Ann"), std::string::npos);
    }
  }
}

TEST_F(TextReportTest, BeforeTheFirstGameAfterTheFinalAndWithoutMembers) {
  Standings before = MidSeason();
  before.games_played = 0;
  before.games_left = 63;
  before.exact = false;
  before.samples = 1000000;
  before.members[0].win_chance_error = 0.0004;
  // Without winners the first open slot is 1, so NextRound speaks of Round 1.
  before.winners = {};
  // The paths hold slots 33 to 63 only; 32 entries in front make them cover all 63 games.
  before.members[0].path->insert(before.members[0].path->begin(), 32, 1);
  before.members[1].path->insert(before.members[1].path->begin(), 32, 1);
  const std::string text = TextReport(before, true);
  EXPECT_EQ(SplitLines(text)[0], "Pool standings before the first game (63 to play)");
  EXPECT_NE(text.find("Win chances: estimated from 1000000 random ways the 63 games left can go"),
            std::string::npos);
  EXPECT_NE(text.find("standard error at most 0.04 points."), std::string::npos);
  EXPECT_NE(text.find("Round 1 still to play"), std::string::npos);

  Standings done = MidSeason();
  done.games_played = 63;
  done.games_left = 0;
  // With no games left a path is empty, which differs from the absent path of a member who is out
  // of it.
  done.members[0].path = std::vector<int>{};
  done.members[1].path = std::vector<int>{};
  const std::string final_text = TextReport(done, true);
  EXPECT_EQ(SplitLines(final_text)[0], "Final pool standings: all 63 games played");
  EXPECT_EQ(final_text.find("needs"), std::string::npos);
  EXPECT_EQ(final_text.find("still to play"), std::string::npos);

  Standings empty;
  empty.games_left = 63;
  EXPECT_NE(TextReport(empty, true).find("The pool has no members yet."), std::string::npos);
}

TEST_F(TextReportTest, HostileNamesAndNumbersStayWithin80ColumnsAndShowNoRawControls) {
  using namespace std::string_literals;
  // These are 15 characters of two columns each: 30 columns but 45 bytes, so a cut by bytes or by
  // characters would show up as a wrong width.
  const std::string cjk = "日本語チームの名前です長い名前";
  // Each change is applied to a fresh MidSeason, so the cases do not add up. Six weights of -32768
  // take 42 columns after a text of 41, so even that line, 83 long, has to wrap.
  const struct {
    const char* label;
    bool utf8;
    std::function<void(Standings&)> change;
  } cases[] = {
      {"a lost champion of high bytes, without UTF-8", false,
       [](Standings& s) { s.members[1].champion = std::string(30, '\xA5'); }},
      {"a lost champion of high bytes, with UTF-8", true,
       [](Standings& s) { s.members[1].champion = std::string(30, '\xA5'); }},
      {"member names of wide characters", true,
       [&](Standings& s) {
         s.members[0].name = cjk;
         s.members[1].name = cjk + cjk;
       }},
      {"a champion of wide characters", true, [&](Standings& s) { s.members[1].champion = cjk; }},
      {"the lowest weights", true, [](Standings& s) { s.weights.fill(-32768); }},
      {"NUL and C1 controls in names, with UTF-8", true,
       [](Standings& s) {
         // The s suffix keeps the whole literal, NUL included; a plain C string would end at the
         // first NUL.
         s.members[0].name = "Ab\0cd\xC2\x9B[2J\xC2\x85"s;
         s.members[1].champion = "\x9B\0x"s;
       }},
      {"NUL and C1 controls in names, without UTF-8", false,
       [](Standings& s) {
         s.members[0].name = "Ab\0cd\x9B[2J\x85"s;
         s.members[1].champion = "\x9B\0x"s;
       }},
      {"what-ifs of long names with controls, with UTF-8", true,
       [&](Standings& s) {
         s.teams[1] = "\x1B[2J\xE2\x80\xAE"s + cjk + cjk + cjk;
         s.teams[5] = std::string(90, 'W');
         s.what_if = {{33, 1}, {34, 5}, {49, 1}};
       }},
      {"what-ifs of names with controls, without UTF-8", false,
       [](Standings& s) {
         s.teams[1] = "\x1B[2J\x9B\0x"s;
         s.what_if = {{33, 1}, {49, 1}};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Standings standings = MidSeason();
    c.change(standings);
    for (const std::string& line : SplitLines(TextReport(standings, c.utf8))) {
      const int columns = TerminalColumns(line, c.utf8);
      EXPECT_GE(columns, 0) << "a raw control: " << line;
      EXPECT_LE(columns, 80) << line;
    }
  }
}

TEST_F(TextReportTest, LongNamesStayApartAndTheColumnsShareTheRoom) {
  const struct {
    const char* label;
    std::vector<std::string> names;  // members 1..3
    std::vector<std::string> champions;
    // The widths follow from TextWidths: a lost champion of 14 letters needs 20 columns with its
    // mark, more than the usual 19, so it gets 20 and the names 18.
    std::vector<std::string> rows;  // the table's member rows, by rank
  } cases[] = {
      {"names that differ at their end get the champions' spare room",
       {"Alexandra Konstantinova", "Alexandra Konstantinidis", "Cy"},
       {"Team 1", "Team 64", "Team 64"},
       {"   =1  Alexandra Konstantinova      32       0  192  Team 1           75.0%",
        "   =1  Alexandra Konstantinidis     32       0  192  Team 64 (out)    25.0%",
        "    3  Cy                            0      32    0  Team 64 (out)       0%  x"}},
      {"names too long for any room keep their last letters",
       {"Alexandra Konstantinova of the Office", "Alexandra Konstantinova of the Depot", "Cy"},
       {"Team 1", "Team 64", "Team 64"},
       {"   =1  Alexandra Konstantin\u2026Office     32       0  192  Team 1          75.0%",
        "   =1  Alexandra Konstantin\u2026 Depot     32       0  192  Team 64 (out)   25.0%",
        "    3  Cy                               0      32    0  Team 64 (out)      0%  x"}},
      {"names alike at both ends end in the member number",
       {"Alexandra Konstantinova Smith", "Alexandra Konstantinidis Smith", "Cy"},
       {"Team 1", "Team 64", "Team 64"},
       {"   =1  Alexandra Konstantinova \u2026#1     32       0  192  Team 1          75.0%",
        "   =1  Alexandra Konstantinidis\u2026#2     32       0  192  Team 64 (out)   25.0%",
        "    3  Cy                               0      32    0  Team 64 (out)      0%  x"}},
      {"a champion that has lost keeps its whole name",
       {"Ann", "Bob", "Cy"},
       {"Team 1", "Midwest Galaxy", "Team 64"},
       {"   =1  Ann                    32       0  192  Team 1                 75.0%",
        "   =1  Bob                    32       0  192  Midwest Galaxy (out)   25.0%",
        "    3  Cy                      0      32    0  Team 64 (out)             0%  x"}},
      {"long champions and long names are both cut with a mark",
       {"Alexandra Konstantinova", "Bob", "Cy"},
       {"Team 1", "The Midwest Galaxy of Stars", "Team 64"},
       {"   =1  Alexandra Kon\u2026tinova     32       0  192  Team 1                 75.0%",
        "   =1  Bob                      32       0  192  The Midwe\u2026tars (out)   25.0%",
        "    3  Cy                        0      32    0  Team 64 (out)             0%  x"}},
      {"a champion that fits in the line's last columns stays whole",
       {"Ann", "Bob", "Cy"},
       {"Team 1", "Midwest Mountaineers Ladies", "Team 64"},
       {"   =1  Ann         32       0  192  Team 1                              75.0%",
        "   =1  Bob         32       0  192  Midwest Mountaineers Ladies (out)   25.0%",
        "    3  Cy           0      32    0  Team 64 (out)                          0%  x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Standings standings = MidSeason();
    for (size_t k = 0; k < 3; ++k) {
      standings.members[k].name = c.names[k];
      standings.members[k].champion = c.champions[k];
    }
    const std::vector<std::string> lines = SplitLines(TextReport(standings, true));
    // The rows start at index 4, after the heading, the weights, an empty line and the table's
    // head.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.begin() + 7), c.rows);
    // Chance is the last column of both lines, so equal lengths show that the head and the rows
    // line up.
    EXPECT_EQ(TerminalColumns(lines[3], true), TerminalColumns(lines[4], true)) << lines[3];
  }
}

TEST_F(TextReportTest, AtTheSeasonsEndItSaysWhoWon) {
  // Every game on file, the first team of each winning: Team 1 is champion.
  const Pool done = RuledPool(NumberedTeams(),
                              {{"Ann", [](int) { return 0; }}, {"Bob", [](int) { return 0; }}}, 63);
  const struct {
    std::vector<int> ranks;
    std::vector<int32_t> scores;
    std::string line;
  } cases[] = {
      {{1, 2}, {192, 100}, "Ann won the pool with 192 points; Team 1 won the tournament."},
      {{1, 1},
       {1, 1},
       "Ann and Bob share first place in the pool with 1 point each; Team 1 won the"},
  };
  for (const auto& c : cases) {
    Standings standings = Analyze(done, {.samples = 0, .threads = 1, .progress = {}});
    for (int k = 0; k < 2; ++k) {
      // First place is shared out: a single winner has chance 1 and the other member 0, while two
      // tied winners have 0.5 each.
      SetFigures(standings.members[k], c.scores[k], c.ranks[k], c.scores[0] - c.scores[k],
                 c.scores[k], "Team 1", true,
                 c.ranks[k] == 1 ? 1.0 / (c.ranks[1] == 1 ? 2 : 1) : 0);
    }
    const std::string text = TextReport(standings, true);
    // The newlines on both sides demand a full line. The tie's sentence breaks after 75 columns,
    // since "tournament." would bring it to 87.
    EXPECT_NE(text.find("\n" + c.line + "\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("games left"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace dribloto::standings

namespace dribloto::standings {
namespace {

TEST_F(TextReportTest, CorrectionsFromTheChangeLogCloseTheReport) {
  const std::string plain = TextReport(MidSeason(), true);
  const std::string report =
      TextReport(MidSeason(), true,
                 {{"2025-03-21 14:02:11", "game 12: Team 24, was Team 23; rounds 2-3 removed"},
                  {"2025-03-22 09:00:00", "game 40: Team 5, was Team 1"},
                  {"2025-03-23 10:30:00",
                   "game 3: Team Five Long Name, was Team Six Long Name; "
                   "rounds 2-6 removed"}});
  // Corrections may only add text at the end; everything before them must stay the same to the
  // byte.
  ASSERT_EQ(report.substr(0, plain.size()), plain);
  // The first line just fits: 60 columns of text, a blank and a stamp of 18 make 79. The last
  // breaks before "removed", which would end at column 82, and its stamp goes on a line of its
  // own.
  EXPECT_EQ(report.substr(plain.size()),
            "\nCorrected: game 12: Team 24, was Team 23; rounds 2-3 removed (2025-03-21 14:02)\n"
            "Corrected: game 40: Team 5, was Team 1 (2025-03-22 09:00)\n"
            "Corrected: game 3: Team Five Long Name, was Team Six Long Name; rounds 2-6\n"
            "    removed\n"
            "    (2025-03-23 10:30)\n");
}

TEST_F(TextReportTest, MembersAddedLateAreNamedUnderTheTable) {
  const std::vector<std::string> plain = SplitLines(TextReport(MidSeason(), true));
  // Member 4 is in no pool here: a number the log holds that the pool lacks.
  const std::vector<std::string> lines =
      SplitLines(TextReport(MidSeason(), true, {}, false, {2, 3, 4}));
  // Exactly one line is added, right under the table's legend; the lines around it stay as they
  // were.
  ASSERT_EQ(lines.size(), plain.size() + 1);
  EXPECT_EQ(lines[8], plain[8]);
  EXPECT_EQ(lines[9], "Added late, after results were in: \"Bob\", \"Cy\"");
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 10, lines.end()),
            std::vector<std::string>(plain.begin() + 9, plain.end()));
}

}  // namespace
}  // namespace dribloto::standings
