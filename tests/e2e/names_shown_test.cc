// What a terminal, a printer and a spreadsheet are given of a name: under a
// UTF-8 locale and without one, a name from the pool's files reaches every
// output in one safe form, and a CSV cell is never a formula.
#include "command.h"
#include "harness.h"
#include "support/season_script.h"
#include "support/text_search.h"

namespace dribloto::e2e {

using namespace test_support;
namespace {

// One member, `name`, who picked every winner of round 1: the summary and
// the standings list them.
FileMap OneMemberPool(const std::string& name) {
  const Lines teams = TeamNames();
  const Lines winners = SeasonFavourites();
  return {{"dribloto.mas", MasterFile(teams, 1)},
          {PicksFileName(1), PicksFile(name, winners)},
          {"dribloto.dat", ResultsFile(winners, 1)},
          {"dribloto.wgt", WeightsFile({1, 1, 1, 1, 1, 1})}};
}

TEST(NamesShown, EveryOutputShowsANameInOneSafeFormUnderEachLocale) {
  const struct {
    const char* locale;
    std::string name;   // as the pool's files hold it
    std::string shown;  // on the screen, the printout and the text report
    std::string csv;    // in dribloto-standings --csv, always UTF-8
  } cases[] = {
      // Valid UTF-8 is shown as typed without a UTF-8 locale too.
      {"C", "Łódź €uro", "Łódź €uro", "Łódź €uro"},
      {"C", "東京 Zoë €", "東京 Zoë €", "東京 Zoë €"},
      // Except a C1 control inside it, and a C1 byte on its own.
      {"C",
       "A\xC2\x85"
       "B",
       "A?B", "A\uFFFDB"},
      {"C",
       "A\x9B"
       "2J",
       "A?2J", "A\uFFFD2J"},
      {"C.UTF-8",
       "A\x9B"
       "2J",
       "A\u00A2"
       "2J",
       "A\uFFFD2J"},
      // A bidi override or isolate cannot turn the name, nor its neighbours.
      {"C", "\u202EniW I", "?niW I", "\uFFFDniW I"},
      {"C.UTF-8", "\u202EniW I", "\uFFFDniW I", "\uFFFDniW I"},
      {"C.UTF-8", "\u2067Lou\u2069", "\uFFFDLou\uFFFD", "\uFFFDLou\uFFFD"},
      // ESC and BEL neither clear a screen nor drive a printer.
      {"C.UTF-8", "Bell\x07\x1B[2J", "Bell\u2022\u2190[2J", "Bell\u2022\u2190[2J"},
      {"C", "Bell\x07\x1B[2J", "Bell??[2J", "Bell\u2022\u2190[2J"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.name);
    const EnvMap env = {{"LC_ALL", c.locale}, {"LANG", std::nullopt}};
    // The name typed at a question is echoed; the member's name is on the
    // summary's screen and its printout.
    PlainSession session(OneMemberPool(c.name), env);
    const PlainResult run = session.Run({"", c.name, "n", "n", "n", "y", "n", "b"});
    EXPECT_EQ(run.exit.code, 0) << run.exit << run.transcript;
    EXPECT_GE(Count(run.transcript, c.shown), 2u) << run.transcript;
    EXPECT_NE(run.printed.find(c.shown), std::string::npos) << run.printed;

    TempFolder pool(OneMemberPool(c.name));
    const CommandResult text =
        RunCommand({DRIBLOTO_STANDINGS_BINARY}, pool.path(), std::chrono::seconds(60), env);
    EXPECT_EQ(text.exit.code, 0) << text.exit << text.err;
    EXPECT_NE(text.out.find(c.shown), std::string::npos) << text.out;
    const CommandResult csv = RunCommand({DRIBLOTO_STANDINGS_BINARY, "--csv"}, pool.path(),
                                         std::chrono::seconds(60), env);
    EXPECT_NE(csv.out.find("," + c.csv + ","), std::string::npos) << csv.out;

    if (c.name != c.shown) {
      for (const std::string* output : {&run.transcript, &run.printed, &text.out}) {
        EXPECT_EQ(output->find(c.name), std::string::npos) << *output;
      }
    }
    for (const std::string* output : {&run.transcript, &run.printed, &text.out, &csv.out}) {
      EXPECT_EQ(output->find_first_of("\x07\x1B"), std::string::npos) << *output;
    }
  }
}

// At a real terminal the line editor takes the keys: without a UTF-8 locale
// it must still take each byte of a UTF-8 name as text, not as Meta and a key.
TEST(NamesShown, TypedAtATerminalANameGoesInAsTypedUnderEachLocale) {
  const std::string typed = "\u0141\u00F3d\u017A \u20ACuro";
  for (const char* locale : {"C", "C.UTF-8"}) {
    SCOPED_TRACE(locale);
    PtyOptions options;
    options.files = {{"dribloto.mas", MasterFile(TeamNames(), 0)},
                     {"dribloto.dat", ""},
                     {"dribloto.wgt", WeightsFile({1, 1, 1, 1, 1, 1})}};
    options.env = {{"LC_ALL", locale}, {"LANG", std::nullopt}};
    PtySession session(options);
    ASSERT_TRUE(session.WaitForRow(15, "    Press any key to continue ... v3.0"));
    session.Press(Key::kEnter);
    const std::string question = "Do you wish to add members to the pool (y or n)? ";
    ASSERT_TRUE(session.WaitForText(question));
    session.TypeLine(typed);
    // Not a yes or a no: the line stays, and the question comes again.
    ASSERT_TRUE(session.WaitForRow(3, question.substr(0, question.size() - 1)));
    EXPECT_EQ(session.Row(2), question + typed);
  }
}

TEST(NamesShown, NoCsvCellIsAFormulaAndExportThenImportGivesThePoolBack) {
  Lines teams = TeamNames();
  teams[0] = "-Hawks";
  teams[3] = "@Home";
  const Lines names = {
      "=cmd|' /C calc'!A0", "'=already guarded", "+1", "\tTab", "-5", "@SUM(A1)", "'plain"};
  FileMap files = {{"dribloto.mas", MasterFile(teams, static_cast<int>(names.size()))},
                   {"dribloto.dat", ResultsFile({}, 0)},
                   {"dribloto.wgt", WeightsFile({1, 1, 1, 1, 1, 1})}};
  for (size_t k = 0; k < names.size(); ++k) {
    const Choices picks = ChoicesFrom([k](int s) { return (s + static_cast<int>(k)) % 2 + 1; });
    files[PicksFileName(static_cast<int>(k + 1))] = PicksFile(names[k], Winners(teams, picks));
  }
  TempFolder pool(files), out;
  const CommandResult exported =
      RunPoolTool({"export", "--csv", "-o", out / "picks.csv"}, pool.path());
  ASSERT_EQ(exported.exit.code, 0) << exported.err;
  const std::string sheet = out.Files().at("picks.csv");
  const CommandResult standings = RunStandings({"--csv"}, pool.path());
  ASSERT_EQ(standings.exit.code, 0) << standings.err;

  // Every text cell that starts as a formula would gets the apostrophe;
  // a number stays a number.
  const Lines guarded = {
      "'=cmd|' /C calc'!A0", "''=already guarded", "'+1", "'\tTab", "'-5", "'@SUM(A1)"};
  for (const std::string& cell : guarded) {
    EXPECT_NE(sheet.find("\n" + cell + ","), std::string::npos) << cell << "\n" << sheet;
    // The standings show a tab as its glyph, which no spreadsheet reads.
    const std::string shown = cell == "'\tTab" ? "\u25CBTab" : cell;
    EXPECT_NE(standings.out.find("," + shown + ","), std::string::npos) << shown << standings.out;
  }
  EXPECT_NE(sheet.find("\n'plain,"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find(",'-Hawks"), std::string::npos);
  EXPECT_NE(sheet.find(",'@Home"), std::string::npos);
  EXPECT_EQ(sheet.find(",-Hawks"), std::string::npos);
  EXPECT_EQ(standings.out.find(",=cmd"), std::string::npos) << standings.out;

  FileMap empty = files;
  for (size_t k = 0; k < names.size(); ++k) empty.erase(PicksFileName(static_cast<int>(k + 1)));
  empty["dribloto.mas"] = MasterFile(teams, 0);
  TempFolder again(empty);
  const CommandResult imported = RunPoolTool({"import", out / "picks.csv"}, again.path());
  ASSERT_EQ(imported.exit.code, 0) << imported.err << imported.out;
  FileMap back = again.Files();
  back.erase("dribloto.log");
  EXPECT_EQ(back, files);
}

}  // namespace
}  // namespace dribloto::e2e
