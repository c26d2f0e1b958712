// The console as an operator meets it: the opening screen, end of input, exit
// statuses, and under a real terminal the key wait, line editing, Ctrl-C and
// the terminating signals.
#include <signal.h>

#include <algorithm>
#include <sstream>
#include <variant>

#include "command.h"
#include "harness.h"
#include "support/text_search.h"

namespace dribloto::e2e {
namespace {

using test_support::SplitLines;

// Compared as a whole row, so the double blank before "a group" counts.
constexpr const char* kDescription1 =
    "    A program for tracking the performance of  a group of people forecasting";
constexpr const char* kDescription2 = "    the outcome of the 64-team playoffs.";
// Also serves as the sign that the dialogue has started: the help and version cases check that it
// is absent.
constexpr const char* kPressAnyKey = "    Press any key to continue ... v3.0";
constexpr const char* kContinue = "Do you wish to continue (y or n)? ";
constexpr const char* kHitAnyKey = "Hit any key to return to system";
constexpr int kContinueRow = 10;  // below the missing-files screen's nine lines

// substr clamps the length to the text, so a text shorter than the prefix compares unequal instead
// of throwing.
bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// A banner row: four blanks, then blocks and blanks ending with a block, at
// most 76 columns.
void ExpectBannerRow(const std::string& row, const std::string& block) {
  // A failed ASSERT leaves only this helper, so the caller still goes on to the next row.
  ASSERT_TRUE(StartsWith(row, "    " + block)) << row;
  int columns = 4;
  // i counts bytes and columns counts screen cells. With a three-byte block, two blocks after the
  // margin move i from 4 to 7 to 10, but columns from 4 to 6.
  for (size_t i = 4; i < row.size(); ++columns) {
    if (row[i] == ' ') {
      ++i;
    } else {
      // A block cut short at the end of the row fails here as well, because compare then sees
      // fewer bytes than the block has.
      ASSERT_EQ(row.compare(i, block.size(), block), 0) << "at byte " << i << ": " << row;
      i += block.size();
    }
  }
  EXPECT_LE(columns, 76) << row;
  // The first check guarantees at least one block in the row, so this subtraction cannot wrap
  // below zero.
  EXPECT_EQ(row.substr(row.size() - block.size()), block) << row;
}

// ------------------------------------------------------------------ plain mode

TEST(PlainMode, OpeningScreenThenEndOfInputIsAFatalReport) {
  // The block character follows the locale: three bytes of UTF-8 under C.UTF-8, the single byte B2
  // under C.
  const struct {
    const char* locale;
    std::string block;
  } cases[] = {{"C.UTF-8", "\u2593"}, {"C", "\xB2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    // With no input at all, the opening key wait is what meets the end of input.
    PlainResult run = PlainRun({}, {}, {{"LC_ALL", c.locale}});
    EXPECT_EQ(run.exit.code, 1) << run.exit;
    ASSERT_TRUE(StartsWith(run.transcript, "\f")) << run.transcript;
    // The search starts at offset 1 to pass over the leading form feed; a second one or an escape
    // byte would be screen control that plain output must not contain.
    EXPECT_EQ(run.transcript.find_first_of("\f\x1b", 1), std::string::npos);
    // Dropping the form feed makes rows[0] the first screen row, so rows[n] is row n + 1.
    std::vector<std::string> rows = SplitLines(run.transcript.substr(1));
    // Fifteen rows of opening screen, the error line and the closing prompt. This must be an
    // ASSERT, since the checks below index up to rows[16].
    ASSERT_EQ(rows.size(), 17u) << run.transcript;
    EXPECT_EQ(rows[0], "");
    for (int row = 1; row <= 6; ++row) ExpectBannerRow(rows[row], c.block);
    EXPECT_EQ(rows[7], "");
    EXPECT_EQ(rows[8], kDescription1);
    EXPECT_EQ(rows[9], kDescription2);
    for (int row = 10; row <= 13; ++row) EXPECT_EQ(rows[row], "") << "row " << row + 1;
    EXPECT_EQ(rows[14], kPressAnyKey);
    EXPECT_TRUE(StartsWith(rows[15], "Input past end of file")) << rows[15];
    EXPECT_EQ(rows[16], kHitAnyKey);
    EXPECT_TRUE(run.files.empty());
  }
}

// Exactly "--help" or "--version" answers and ends before the dialogue;
// every other command line starts it as if there were none.
TEST(PlainMode, HelpAndVersionAloneAnswerAnyOtherArgumentIsIgnored) {
  // The near misses pin the exact match: an abbreviation, a missing pair of dashes, or both
  // options together must start the dialogue.
  const struct {
    std::vector<std::string> args;
    std::string out_starts;  // empty: the dialogue ran
  } cases[] = {
      {{"--help"}, "Usage: dribloto\n"},
      {{"--version"}, "dribloto 3."},
      {{"-h"}, ""},
      {{"--help", "--version"}, ""},
      {{"--versio"}, ""},
      {{"help"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    TempFolder folder;
    std::vector<std::string> argv = {DRIBLOTO_BINARY};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    // RunCommand gives the program /dev/null as input, so a dialogue that does start ends at its
    // first key wait with status 1 instead of hanging.
    const CommandResult run =
        RunCommand(argv, folder.path(), std::chrono::seconds(20), {{"TERM", "dumb"}});
    EXPECT_EQ(run.err, "");
    if (c.out_starts.empty()) {
      EXPECT_EQ(run.exit.code, 1) << run.exit;
      EXPECT_NE(run.out.find(kPressAnyKey), std::string::npos) << run.out;
      EXPECT_NE(run.out.find("Input past end of file"), std::string::npos) << run.out;
    } else {
      EXPECT_EQ(run.exit.code, 0) << run.exit;
      EXPECT_TRUE(StartsWith(run.out, c.out_starts)) << run.out;
      EXPECT_EQ(run.out.find(kPressAnyKey), std::string::npos) << run.out;
    }
    // Holds for both branches, as neither gets as far as creating the data files.
    EXPECT_TRUE(folder.Files().empty());
  }
}

TEST(PlainMode, ExitStatusAndTheFilesLeftBehind) {
  // What answering "y" leaves on disk before a team is entered: two empty files and six weights of
  // 1, with CR LF line ends.
  const FileMap kStartingFiles = {{"dribloto.mas", ""},
                                  {"dribloto.dat", ""},
                                  {"dribloto.wgt", "1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n"}};
  // The first input line answers the opening key wait and the second the missing-files question.
  // In the CR LF case the first line is therefore a lone carriage return, not an empty string.
  const struct {
    const char* what;
    std::vector<std::string> input;
    int code;
    std::vector<std::string> last_lines;
    FileMap files;
  } cases[] = {
      {"n at the missing-files question",
       {"", "n"},
       0,
       {"Do you wish to continue (y or n)? n"},
       {}},
      {"N, with CR LF line ends", {"\r", "N\r"}, 0, {"Do you wish to continue (y or n)? N"}, {}},
      {"end of input at the missing-files question",
       {""},
       1,
       {"Do you wish to continue (y or n)? ", "Input past end of file", kHitAnyKey},
       {}},
      {"end of input in team entry after the set-up",
       {"", "y"},
       1,
       {"? ", "Input past end of file", kHitAnyKey},
       kStartingFiles},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlainResult run = PlainRun(c.input);
    EXPECT_EQ(run.exit.code, c.code) << run.exit;
    std::vector<std::string> rows = SplitLines(run.transcript);
    // Without this guard, a transcript shorter than the expected lines would make the unsigned
    // subtraction below wrap to a huge index.
    ASSERT_GE(rows.size(), c.last_lines.size());
    for (size_t i = 0; i < c.last_lines.size(); ++i) {
      // Lines the expected rows up with the end of the transcript: with 20 rows and 3 expected
      // lines, i = 0 looks at rows[17].
      const std::string& row = rows[rows.size() - c.last_lines.size() + i];
      EXPECT_TRUE(StartsWith(row, c.last_lines[i])) << row << "\nin\n" << run.transcript;
    }
    EXPECT_EQ(run.files, c.files);
    EXPECT_EQ(run.printed, "");
  }
}

TEST(PlainMode, RunsInOneFolderShareTheirFiles) {
  PlainSession season;
  // Answers "y", so the data files are created, then runs out of input in team entry, hence status
  // 1.
  PlainResult first = season.Run({"", "y"});
  EXPECT_EQ(first.exit.code, 1) << first.exit;
  // One empty line gets past the opening wait and no further. As the files now exist, the run must
  // go straight to team 1 without the missing-files screen.
  PlainResult second = season.Run({""});
  EXPECT_EQ(second.transcript.find("The data files don't seem to exist."), std::string::npos)
      << second.transcript;
  EXPECT_NE(second.transcript.find("What is the name of team 1 "), std::string::npos)
      << second.transcript;
  // Breaking off in team entry must leave the files as they were.
  EXPECT_EQ(second.files, first.files);
}

// ------------------------------------------------------------- terminal mode

TEST(TerminalMode, OpeningScreenMatchesPlainMode) {
  // A plain run without input still shows the full opening screen; substr drops its form feed so
  // the rows line up with the terminal's.
  std::vector<std::string> plain = SplitLines(PlainRun({}).transcript.substr(1));
  ASSERT_GE(plain.size(), 15u);
  PtySession session;
  ASSERT_TRUE(session.WaitForRow(15, kPressAnyKey));
  ASSERT_TRUE(session.WaitForInput());  // the whole screen is out: it waits for the key
  for (int row = 1; row <= 15; ++row) EXPECT_EQ(session.Row(row), plain[row - 1]) << "row " << row;
  // Column 5 is the first cell after the four-blank margin, and row 2 is the first banner row.
  EXPECT_EQ(session.Cell(2, 5), "\u2593");
  // The prompt on row 15 is followed by a line break, so the program waits at the start of the
  // next row.
  EXPECT_EQ(session.Cursor().row, 16);
  EXPECT_EQ(session.Cursor().column, 1);
}

// Any key ends the opening wait, and all of it is consumed: none of its codes
// reach the missing-files question, where "n" then ends the run.
TEST(TerminalMode, KeyAtTheOpeningWaitIsNotSeenByTheNextQuestion) {
  using Press = std::variant<Key, std::string>;
  // The two-byte character must be swallowed whole. In the typed-ahead case one string holds F1 as
  // ESC O P, then the answer and Enter: three bytes belong to the key, and the "n" after them must
  // survive for the question.
  const struct {
    const char* what;
    Press key;
    bool answer_typed_ahead = false;
  } cases[] = {
      {"F1", Key::kF1},
      {"F10", Key::kF10},
      {"cursor up", Key::kUp},
      {"a lone Escape", Key::kEscape},
      {"Ctrl-C, only a key here", Key::kCtrlC},
      {"a character of two bytes", std::string("\xC3\xA9")},
      {"F1 with the answer typed ahead", std::string("\x1bOPn\r"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PtySession session;
    ASSERT_TRUE(session.WaitForRow(15, kPressAnyKey));
    // get_if returns null when the case holds a string, which is then sent through Type.
    if (const Key* key = std::get_if<Key>(&c.key))
      session.Press(*key);
    else
      session.Type(std::get<std::string>(c.key));
    ASSERT_TRUE(session.WaitForText(kContinue));
    if (!c.answer_typed_ahead) session.TypeLine("n");
    EXPECT_EQ(session.WaitExit().code, 0);
    // A leftover code echoed before the answer would show up in this exact comparison.
    EXPECT_EQ(session.Row(kContinueRow), "Do you wish to continue (y or n)? n");
    EXPECT_EQ(session.Bells(), 0);
    EXPECT_TRUE(session.ModeRestored());
  }
}

// The program past its opening screen, waiting at the missing-files question.
class AtTheFirstQuestion : public testing::Test {
 protected:
  // gtest skips the test body after a fatal failure in SetUp, so the tests can rely on the
  // question being on screen.
  void SetUp() override {
    ASSERT_TRUE(session_.WaitForRow(15, kPressAnyKey));
    session_.Enter();
    ASSERT_TRUE(session_.WaitForRow(kContinueRow, "Do you wish to continue (y or n)?"));
  }

  // How often `c` shows on rows `first` to 25.
  int CountOnScreen(char c, int first) {
    // Starting at the question's row leaves out the texts above it. The question itself contains
    // no x or z, so the counts of those letters come from typed text alone.
    int count = 0;
    for (int row = first; row <= 25; ++row) {
      std::string text = session_.Row(row);
      count += static_cast<int>(std::count(text.begin(), text.end(), c));
    }
    return count;
  }

  // gtest builds a new fixture object for each test, so the tests share no session.
  PtySession session_;
};

TEST_F(AtTheFirstQuestion, CtrlCGivesBreakThenTheReportsKeyWait) {
  // The unfinished answer must stay visible, with the report starting on the row below it.
  session_.Type("ab");
  session_.Press(Key::kCtrlC);
  ASSERT_TRUE(session_.WaitForText(kHitAnyKey));
  EXPECT_EQ(session_.Row(kContinueRow), "Do you wish to continue (y or n)? ab");
  EXPECT_TRUE(StartsWith(session_.Row(kContinueRow + 1), "*Break*"))
      << session_.Row(kContinueRow + 1);
  EXPECT_EQ(session_.Row(kContinueRow + 2), kHitAnyKey);
  ASSERT_TRUE(session_.WaitForInput());  // it waits for the key, it has not ended
  session_.Type("x");
  EXPECT_EQ(session_.WaitExit().code, 1);
  EXPECT_TRUE(session_.ModeRestored());
}

TEST_F(AtTheFirstQuestion, CtrlCWithTheCursorBackInALongLineReportsBelowAllOfIt) {
  session_.Type(std::string(100, 'a'));  // 34 + 100 columns: rows 10 and 11
  // Home takes the cursor back to row 10. A report placed one row below the cursor would then
  // overwrite the letters on row 11.
  session_.Press(Key::kHome);
  session_.Press(Key::kCtrlC);
  ASSERT_TRUE(session_.WaitForText(kHitAnyKey));
  // The question leaves 46 of the 80 columns free on row 10, so 54 of the 100 letters wrap to the
  // next row.
  EXPECT_EQ(session_.Row(kContinueRow + 1), std::string(54, 'a'));
  EXPECT_TRUE(StartsWith(session_.Row(kContinueRow + 2), "*Break*")) << session_.Screen();
  EXPECT_EQ(session_.Row(kContinueRow + 3), kHitAnyKey);
  session_.Enter();
  EXPECT_EQ(session_.WaitExit().code, 1);
}

TEST_F(AtTheFirstQuestion, EndOfInputIsAFatalReport) {
  // Ctrl-D on an empty line acts as end of input.
  session_.Press(Key::kCtrlD);
  ASSERT_TRUE(session_.WaitForText(kHitAnyKey));
  EXPECT_TRUE(StartsWith(session_.Row(kContinueRow + 1), "Input past end of file"))
      << session_.Screen();
  session_.Enter();
  EXPECT_EQ(session_.WaitExit().code, 1);
  EXPECT_TRUE(session_.ModeRestored());
  // The operator has not agreed to the set-up, so no data file may exist yet.
  EXPECT_TRUE(session_.folder().Files().empty());
}

TEST_F(AtTheFirstQuestion, LineHoldsAtMost255CharactersAndFullRingsTheBell) {
  // Each Type returns with the program waiting for the next key, so the
  // counts below are final.
  session_.Type(std::string(256, 'x'));
  // Of the 256 characters the last one is refused, which gives exactly one bell.
  ASSERT_TRUE(session_.WaitForBells(1));
  EXPECT_EQ(CountOnScreen('x', kContinueRow), 255);
  EXPECT_EQ(session_.Bells(), 1);
  session_.Press(Key::kHome);
  session_.Type("z");  // inserting into a full line: refused too
  ASSERT_TRUE(session_.WaitForBells(2));
  EXPECT_EQ(CountOnScreen('z', kContinueRow), 0);
  session_.Press(Key::kInsert);
  session_.Type("z");  // overwriting keeps the length: taken
  EXPECT_EQ(session_.Bells(), 2);
  // The question fills columns 1 to 34, so the answer's first character is in column 35. The z
  // replaces an x there, which takes the count from 255 to 254.
  EXPECT_EQ(session_.Cell(kContinueRow, 35), "z");
  EXPECT_EQ(CountOnScreen('x', kContinueRow), 254);
  session_.Enter();
  // 34 + 255 columns take rows 10 to 13; the question comes again below.
  ASSERT_TRUE(session_.WaitForRow(kContinueRow + 4, "Do you wish to continue (y or n)?"));
  // 34 + 255 makes 289 columns; three full rows hold 240 of them, which leaves 49 for the fourth.
  EXPECT_EQ(session_.Row(kContinueRow + 3), std::string(49, 'x'));
}

TEST_F(AtTheFirstQuestion, YankBeyondTheLimitIsCut) {
  session_.Type(std::string(200, 'x'));
  session_.Type("\x15");      // Ctrl-U: the line goes to the kill ring
  session_.Type("\x19\x19");  // Ctrl-Y twice: 400 characters
  ASSERT_TRUE(session_.WaitForBells(1));
  // The second yank is not refused as a whole: 55 of its 200 characters still fit after the first
  // 200.
  EXPECT_EQ(CountOnScreen('x', kContinueRow), 255);
}

TEST(TerminalMode, TerminatingSignalsEndTheRunWithTheTerminalRestored) {
  enum class At { kOpeningWait, kQuestion, kReportWait };
  const struct {
    const char* what;
    At at;
    int signal;
  } cases[] = {
      {"SIGTERM at a question", At::kQuestion, SIGTERM},
      {"SIGHUP at a question", At::kQuestion, SIGHUP},
      {"SIGTERM at the opening wait", At::kOpeningWait, SIGTERM},
      {"SIGHUP at the fatal report's wait", At::kReportWait, SIGHUP},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PtySession session;
    ASSERT_TRUE(session.WaitForRow(15, kPressAnyKey));
    // The stages build on one another: the report's wait is reached through the question, with
    // "abc" typed and then broken off by Ctrl-C.
    if (c.at != At::kOpeningWait) {
      session.Enter();
      ASSERT_TRUE(session.WaitForText(kContinue));
      session.Type("abc");
    }
    if (c.at == At::kReportWait) {
      session.Press(Key::kCtrlC);
      ASSERT_TRUE(session.WaitForText(kHitAnyKey));
    }
    // Signalling before the program waits for input could hit it while it is still writing, and
    // the case would not test the wait it names.
    ASSERT_TRUE(session.WaitForInput());
    session.Signal(c.signal);
    ExitStatus exit = session.WaitExit();
    EXPECT_TRUE(exit.finished);
    // A process killed by a signal's default action gets no chance to restore the terminal, so it
    // must end through an exit of its own. The exact status is left open, as long as it is not 0.
    EXPECT_EQ(exit.signal, 0) << "the program did not handle it: " << exit;
    EXPECT_NE(exit.code, 0);
    EXPECT_TRUE(session.ModeRestored());
  }
}

// What the operator typed, key by key, and the answer it must give.
struct Edit {
  // Strings hold typed text or raw escape sequences, Key values hold named keys. They are played
  // in order, and the test adds the final Enter.
  std::vector<std::variant<std::string, Key>> keys;
  std::string answer;
};

// Each team name of Region 1 typed with other editing keys; the lineup then
// shows the answers the program got.
TEST(TerminalMode, LineEditingKeysShapeTheAnswer) {
  // Entry i is typed for team i + 1. Two steps left from the end of "Lions" put the cursor before
  // the n, so X gives "LioXns". After Insert the same position overwrites: X and Y replace n and
  // s, and Z extends the line to "LioXYZ". Pressing Insert twice goes back to inserting.
  const std::vector<Edit> edits = {
      {{"Lions", Key::kLeft, Key::kLeft, "X"}, "LioXns"},
      {{"Lions", Key::kBackspace, Key::kBackspace}, "Lio"},
      {{"ions", Key::kHome, "L"}, "Lions"},
      {{"Lxons", Key::kHome, Key::kRight, Key::kInsert, "i"}, "Lions"},
      {{"Lions", Key::kInsert, Key::kLeft, Key::kLeft, "XYZ"}, "LioXYZ"},
      {{"Lions", Key::kInsert, Key::kInsert, Key::kHome, "X"}, "XLions"},
      {{"Lions", Key::kHome, Key::kDelete}, "ions"},
      {{"Lio", Key::kHome, Key::kEnd, "ns"}, "Lions"},
      {{"Lions", Key::kLeft, Key::kLeft, Key::kRight, Key::kBackspace}, "Lios"},
      // Keys bound to no editing command do nothing: F5, F12, Page Up,
      // Shift+Right (CSI sequences), F1 and F2 (SS3 sequences).
      {{"Lions", "\x1b[15~", "\x1b[24~", "\x1b[5~", "\x1b[6~", "\x1b[1;2C"}, "Lions"},
      {{"Lons", Key::kLeft, Key::kLeft, Key::kLeft, "\x1b[15~", Key::kF1, Key::kF2, "i"}, "Lions"},
  };
  PtySession session;
  ASSERT_TRUE(session.WaitForRow(15, kPressAnyKey));
  session.Enter();
  ASSERT_TRUE(session.WaitForText(kContinue));
  session.TypeLine("y");
  for (int team = 1; team <= 16; ++team) {
    // The blank after the number matters: without it, "team 1" would also match the questions for
    // teams 10 to 16.
    ASSERT_TRUE(session.WaitForText("What is the name of team " + std::to_string(team) + " "));
    // The lineup appears only after 16 names, so the teams beyond the table get plain ones.
    if (team > static_cast<int>(edits.size())) {
      session.TypeLine("Team " + std::to_string(team));
      continue;
    }
    for (const auto& key : edits[team - 1].keys) {
      if (const Key* k = std::get_if<Key>(&key))
        session.Press(*k);
      else
        session.Type(std::get<std::string>(key));
    }
    session.Enter();
  }
  // The lineup is printed ahead of this question, so once the question shows, the names can be
  // read from the screen.
  ASSERT_TRUE(session.WaitForText("Is this correct (y or n)? "));
  // Rows count from 1, so 0 stands for "not found" and also keeps the loop going until the first
  // match.
  int heading = 0;
  for (int row = 1; row <= 25 && heading == 0; ++row) {
    if (session.Row(row) == "This is the Region 1's first-round lineup:") heading = row;
  }
  ASSERT_GT(heading, 0) << session.Screen();
  for (size_t i = 0; i < edits.size(); ++i) {
    // The names stand one to a row under the heading, in the order they were entered.
    EXPECT_EQ(session.Row(heading + 1 + static_cast<int>(i)), edits[i].answer) << "team " << i + 1;
  }
  // Keys without an editing command must be ignored silently, not refused with a bell.
  EXPECT_EQ(session.Bells(), 0);
}

}  // namespace
}  // namespace dribloto::e2e
