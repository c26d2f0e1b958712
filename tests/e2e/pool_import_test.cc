// dribloto-pool form and import against the dialogue itself: members
// imported from .picks files and a spreadsheet are the members the dialogue
// writes for the same picks, byte for byte, and a refused import leaves the
// folder as it was.
#include "command.h"
#include "harness.h"
#include "support/season_script.h"

namespace dribloto::e2e {

using namespace test_support;
namespace {

// Names that need care in every form they pass through: markup, commas,
// blanks at the ends, UTF-8. A double quote is no name's: the dialogue
// refuses it.
Lines AwkwardTeams() {
  Lines teams = TeamNames();
  teams[0] = "<script>alert(1)</script>";
  teams[1] = "O'Neil, Sons & Co";
  teams[2] = "Zoë Köln 東京";
  teams[5] = "  Leading blanks";
  return teams;
}

// How the operator types a name: in double quotes when it holds a comma or
// starts with a blank, as the dialogue's text answer rule asks.
std::string Typed(const std::string& name) {
  // The name must not be empty, since front() reads its first character. Nothing inside is
  // escaped, which works only because no name here holds a double quote. " Bo " is quoted for its
  // first blank; "Zoë Köln 東京" goes in bare.
  const bool quote = name.find(',') != std::string::npos || name.front() == ' ';
  return quote ? "\"" + name + "\"" : name;
}

// Only the dialogue gets these quoted forms. The .picks text and the spreadsheet start from the
// plain names of AwkwardTeams().
Lines TypedTeams() {
  Lines typed;
  for (const std::string& team : AwkwardTeams()) typed.push_back(Typed(team));
  return typed;
}

// The three pick patterns differ, so picks given to the wrong member would show in the file
// comparison. Counting s from 1, the first alternates 2, 1; the second repeats 2, 2, 1, 2, 2, 1,
// 1; the third is 1 up to 40 and 2 from 41 on.
const std::vector<Entrant> kMembers = {
    {"Kim, jr.", ChoicesFrom([](int s) { return s % 2 + 1; })},
    {"Zoë <b>Å</b>", ChoicesFrom([](int s) { return s * 5 % 7 < 3 ? 1 : 2; })},
    {" Bo ", ChoicesFrom([](int s) { return s > 40 ? 2 : 1; })},
};

// The dialogue's first run: the teams, then `members`, then no results.
FileMap DialoguePool(const std::vector<Entrant>& members) {
  Lines script = {"", "y"};
  Append(script, TeamEntryAnswers(TypedTeams()));
  std::vector<Entrant> typed = members;
  // The quotes go on a copy, because the same entrants also supply the plain names for PicksText
  // and Csv.
  for (Entrant& member : typed) member.name = Typed(member.name);
  if (!members.empty()) Append(script, AddMembersAnswers(0, typed));
  // The number of closing answers depends on the members: three times "n" when some were added,
  // twice when there are none. One answer too few or too many would put the script out of step
  // with the questions.
  Append(script, {"n"});
  if (!members.empty()) script.push_back("n");
  script.push_back("n");
  PlainResult run = PlainRun(script);
  EXPECT_EQ(run.exit.code, 0) << run.exit << run.transcript.substr(run.transcript.size() - 300);
  return run.files;
}

// The .picks text as the form writes it, worked out here from its layout.
std::string PicksText(const std::string& digest, const Entrant& member) {
  const Lines winners = Winners(AwkwardTeams(), member.picks);
  std::string text = "dribloto picks 1\npool " + digest + "\nname " + member.name + "\n";
  for (int slot = 1; slot <= 63; ++slot) {
    text += "game " + std::to_string(slot) + ": " + winners[slot] + "\n";
  }
  return text;
}

std::string CsvField(const std::string& text) {
  // A leading blank is quoted as well as the usual comma, quote and newline, so " Bo " becomes a
  // quoted field with both blanks inside. The text must not be empty, because front() is read.
  if (text.find_first_of(",\"\n") == std::string::npos && text.front() != ' ') return text;
  std::string field = "\"";
  for (char c : text) field += c == '"' ? std::string("\"\"") : std::string(1, c);
  return field + "\"";
}

std::string Csv(const std::vector<Entrant>& members) {
  // Each row has 64 fields, the name and then games 1 to 63 in order, and ends in CR LF like the
  // header.
  std::string csv = "Name";
  for (int slot = 1; slot <= 63; ++slot) csv += ",Game " + std::to_string(slot);
  csv += "\r\n";
  for (const Entrant& member : members) {
    const Lines winners = Winners(AwkwardTeams(), member.picks);
    csv += CsvField(member.name);
    for (int slot = 1; slot <= 63; ++slot) csv += "," + CsvField(winners[slot]);
    csv += "\r\n";
  }
  return csv;
}

// The digest the form names, from the form command's own words.
std::string Digest(const TempFolder& pool, const TempFolder& elsewhere) {
  // The form is written outside the pool folder, so it doesn't turn up in the later comparisons of
  // the pool's files.
  const CommandResult form = RunPoolTool({"form", elsewhere / "form.html"}, pool.path());
  EXPECT_EQ(form.exit.code, 0) << form.err;
  const std::string marker = "the pick form of pool ";
  const size_t at = form.out.find(marker);
  // The digest is the 16 characters right after the marker. If the marker is missing the result is
  // an empty string, with no failure reported here.
  return at == std::string::npos ? "" : form.out.substr(at + marker.size(), 16);
}

TEST(PoolImport, ImportedMembersAreThoseTheDialogueWritesByteForByte) {
  const FileMap typed_in = DialoguePool(kMembers);
  // Makes sure the dialogue really wrote a third member; otherwise the comparison below could pass
  // with members missing on both sides.
  ASSERT_EQ(typed_in.count("dribloto.003"), 1u);
  TempFolder pool(DialoguePool({})), mail;
  const std::string digest = Digest(pool, mail);
  mail.Write("kim.picks", PicksText(digest, kMembers[0]));
  mail.Write("sheet.csv", Csv({kMembers[1], kMembers[2]}));
  // The order of the arguments matters: Kim must become member 1 and the two spreadsheet rows
  // members 2 and 3, as in kMembers, or the files would differ from the dialogue's.
  const CommandResult run =
      RunPoolTool({"import", mail / "kim.picks", mail / "sheet.csv"}, pool.path());
  ASSERT_EQ(run.exit.code, 0) << run.err << run.out;
  FileMap files = pool.Files();
  // The log is copied out before it is erased from the map, since the dialogue's files are
  // compared without one. Only the map loses it; the folder keeps its log.
  const std::string log = files["dribloto.log"];
  files.erase("dribloto.log");
  EXPECT_EQ(files, typed_in);
  EXPECT_NE(log.find(" import: member 1 \"Kim, jr.\" from " + mail / "kim.picks" + "\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find(" import: member 3 \" Bo \" from " + mail / "sheet.csv" + "\n"),
            std::string::npos)
      << log;

  // The dialogue goes on with them as with its own.
  PlainSession session(pool.Files());
  const PlainResult next = session.Run({"", "n", "n", "n"});
  EXPECT_NE(next.transcript.find("Currently the number of pool participants is: 3 "),
            std::string::npos)
      << next.transcript;
  EXPECT_EQ(next.exit.code, 0) << next.transcript;
}

TEST(PoolImport, ARefusedImportLeavesTheFolderAsItWasAndSaysWhy) {
  TempFolder pool(DialoguePool({kMembers[0]})), mail;
  const std::string digest = Digest(pool, mail);
  // Each file has one fault of its own: this one has the right digest but a name already in the
  // pool, the next a new name but a foreign digest.
  mail.Write("again.picks", PicksText(digest, kMembers[0]));
  mail.Write("zoe.picks", PicksText("0123456789abcdef", kMembers[1]));
  const FileMap before = pool.Files();
  const CommandResult run =
      RunPoolTool({"import", mail / "again.picks", mail / "zoe.picks"}, pool.path());
  EXPECT_EQ(run.exit.code, 1);
  // The foreign digest is expected first although its file was given second, so the order of the
  // arguments is not the order of the report. The problems go to standard output, and only their
  // count to standard error.
  EXPECT_EQ(run.out, mail / "zoe.picks" + ": line 2: made for another pool: the teams differ\n" +
                         mail / "again.picks" +
                         ": line 3: \"Kim, jr.\" is already a member of the pool "
                         "(--allow-same-name adds it all the same)\n");
  EXPECT_EQ(run.err, "dribloto-pool: 2 problems above: nothing imported\n");
  EXPECT_EQ(pool.Files(), before);
}

TEST(PoolImport, PicksSentOnceResultsAreInAreTakenOnlyAsLateAndMarkedSo) {
  TempFolder pool(DialoguePool({kMembers[0]})), mail;
  const std::string digest = Digest(pool, mail);
  const Lines winners = Winners(AwkwardTeams(), ChoicesFrom([](int) { return 1; }));
  std::vector<std::string> enter = {"enter"};
  // Slots 1 to 32 are Round 1, which gives the "32 of 63" in the messages below. The names go in
  // without the dialogue's quotes, as each is an argument of its own.
  for (int slot = 1; slot <= 32; ++slot) enter.push_back(winners[slot]);
  const CommandResult entered = RunPoolTool(enter, pool.path());
  ASSERT_EQ(entered.exit.code, 0) << entered.err;
  mail.Write("zoe.picks", PicksText(digest, kMembers[1]));

  // Taken after the results are entered, so the comparison shows what the refused import alone
  // did.
  const FileMap before = pool.Files();
  const CommandResult refused = RunPoolTool({"import", mail / "zoe.picks"}, pool.path());
  EXPECT_EQ(refused.exit.code, 1);
  EXPECT_EQ(refused.err,
            "dribloto-pool: not imported: 32 of 63 games are in, so picks sent now may know "
            "their results; --late takes them all the same, marked as late in the log and on "
            "the standings\n");
  EXPECT_EQ(pool.Files(), before);

  const CommandResult late = RunPoolTool({"import", "--late", mail / "zoe.picks"}, pool.path());
  ASSERT_EQ(late.exit.code, 0) << late.err;
  EXPECT_NE(late.out.find("added member 2: \"Zoë <b>Å</b>\" (" + mail / "zoe.picks" +
                          ", line 3), late\n"),
            std::string::npos)
      << late.out;
  EXPECT_NE(pool.Read("dribloto.log")
                ->find(" import: member 2 \"Zoë <b>Å</b>\" (late: 32 of 63 "
                       "games in) from "),
            std::string::npos);

  TempFolder out;
  const CommandResult standings = RunStandings({"--html", out / "page.html"}, pool.path());
  ASSERT_EQ(standings.exit.code, 0) << standings.err;
  EXPECT_NE(standings.out.find("\nAdded late, after results were in: \"Zoë <b>Å</b>\"\n"),
            std::string::npos)
      << standings.out;
  const std::string page = *out.Read("page.html");
  // The page must show the name's markup escaped, whereas the standings text above prints it as it
  // is.
  EXPECT_NE(page.find(">Zoë &lt;b&gt;Å&lt;/b&gt;</bdi><span class=\"tag\">late</span></td>"),
            std::string::npos);
  // Kim was in the pool before any result, so the tag must belong to the late member alone and not
  // to the whole table.
  EXPECT_EQ(page.find(">Kim, jr.</bdi><span class=\"tag\">late"), std::string::npos);
  EXPECT_NE(page.find("Late: picks added after results were in."), std::string::npos);
}

}  // namespace
}  // namespace dribloto::e2e
