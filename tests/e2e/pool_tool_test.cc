// dribloto-pool on pool folders that the dialogue itself made: the files it
// writes are the dialogue's, byte for byte, the dialogue and the standings
// read them, and it keeps off a pool while a run of the dialogue holds it.
#include <sys/stat.h>

#include "command.h"
#include "harness.h"
#include "support/season_script.h"

namespace dribloto::e2e {

using namespace test_support;
namespace {

// Teams are indexed from 0 here, while the winners taken from them further down are indexed by
// game number from 1: game 1 is played by kTeams[0] and kTeams[1].
const Lines kTeams = TeamNames();
// Slots divisible by 5 get choice 2 and the others choice 1. Game 1 therefore gets 1 and goes to
// kTeams[0], which is why the tests below correct it to kTeams[1].
const Choices kOutcome = ChoicesFrom([](int s) { return s % 5 == 0 ? 2 : 1; });

// A pool the dialogue made: two members (one with a name that is not
// UTF-8), `rounds` rounds in, weights changed.
FileMap DialoguePool(int rounds) {
  // The answers must follow the order of the dialogue's questions exactly, so a new question there
  // means a new entry here.
  Lines script = {"", "y"};
  Append(script, TeamEntryAnswers(kTeams));
  Append(script,
         AddMembersAnswers(0, {{"Ann", ChoicesFrom([](int) { return 1; })},
                               {"Z\xfc Lou", ChoicesFrom([](int s) { return s % 2 + 1; })}}));
  Append(script, {"n", "n"});
  if (rounds == 0) {
    // With no round in, the script stops here and gives no weights, so this pool keeps the ones it
    // started with.
    Append(script, {"n"});
  } else {
    for (int round = 1; round <= rounds; ++round) Append(script, RoundAnswers(round, kOutcome));
    // After the sixth round there is no further round to decline, so this extra "n" is given only
    // for 1 to 5 rounds.
    if (rounds < 6) script.push_back("n");
    // The six numbers are the new weights, one per round. The negative one makes the files carry a
    // sign through export and restore as well.
    Append(script, {"n", "2", "3", "4", "5", "6", "-7", "y", "n", "s"});
  }
  PlainResult run = PlainRun(script);
  EXPECT_EQ(run.exit.code, 0) << run.exit << run.transcript.substr(run.transcript.size() - 300);
  return run.files;
}

// Takes the map by value, so the caller's copy keeps its log. Erasing a log that is not there does
// nothing.
FileMap WithoutLog(FileMap files) {
  files.erase("dribloto.log");
  return files;
}

TEST(PoolTool, ExportThenRestoreMakesTheDialoguesFilesByteForByte) {
  // The three cases are a pool before any result, one halfway and one with every round in; each
  // leads the dialogue to a different question at the end.
  for (int rounds : {0, 3, 6}) {
    SCOPED_TRACE(rounds);
    const FileMap made = DialoguePool(rounds);
    TempFolder pool(made), elsewhere;
    const CommandResult exported =
        RunPoolTool({"export", "-o", elsewhere / "pool.json"}, pool.path());
    ASSERT_EQ(exported.exit.code, 0) << exported.err;
    // Exporting only reads: the pool must be unchanged, without even a log file added.
    EXPECT_EQ(pool.Files(), made);
    TempFolder restored;
    // Here the folder is given with -C while the tool itself runs in ".", so the restored files
    // must land in the named folder and not in the working one.
    const CommandResult run =
        RunPoolTool({"-C", restored.path().string(), "restore", elsewhere / "pool.json"}, ".");
    ASSERT_EQ(run.exit.code, 0) << run.err;
    // A restore writes a log entry of its own and a pool fresh from the dialogue has no log, so
    // the log is left out of the comparison.
    EXPECT_EQ(WithoutLog(restored.Files()), made);
    // The dialogue goes on with the restored pool where it stood.
    PlainSession session(restored.Files());
    const PlainResult next = session.Run({"", "n", "n"});
    const std::string question = rounds == 0   ? "Do you have Round 1 results"
                                 : rounds == 3 ? "Do you have Round 4 results"
                                               : "Do you want to use these weights";
    EXPECT_NE(next.transcript.find(question), std::string::npos) << next.transcript;
  }
}

// The corrections section of a standings page, or "" when there is none.
std::string CorrectionsOnPage(const std::string& page) {
  // The slice starts at the opening tag and stops before the first closing tag after it, so
  // changes elsewhere on the page do not matter.
  const size_t at = page.find("<section id=\"corrections\">");
  return at == std::string::npos ? "" : page.substr(at, page.find("</section>", at) - at);
}

TEST(PoolTool, ExportAndRestoreKeepTheSettingsTheLogAndTheCorrectionsShown) {
  TempFolder pool(DialoguePool(1)), elsewhere;
  const Lines winners = Winners(kTeams, kOutcome);
  // Round 1 fills slots 1 to 32, so the 16 winners of round 2 are slots 33 to 48. A failed ASSERT
  // in here leaves only the lambda, not the test that called it.
  auto enter_round_2 = [&](const TempFolder& folder) {
    std::vector<std::string> enter = {"enter"};
    for (int slot = 33; slot <= 48; ++slot) enter.push_back(winners[slot]);
    const CommandResult entered = RunPoolTool(enter, folder.path());
    ASSERT_EQ(entered.exit.code, 0) << entered.err;
  };
  enter_round_2(pool);
  // Game 1's winner went on to win game 33: round 2 is taken out with it.
  ASSERT_EQ(RunPoolTool({"correct", "--yes", "1", kTeams[1]}, pool.path()).exit.code, 0);
  // The settings file is written by hand after the dialogue's run, so that the export has a title
  // to carry over.
  pool.Write("dribloto.cfg", "title=Office pool\n");
  // Both outputs are taken before the export, to be compared with what the restored pool shows.
  const CommandResult text = RunStandings({}, pool.path());
  const CommandResult page = RunStandings({"--html", elsewhere / "before.html"}, pool.path());
  ASSERT_EQ(page.exit.code, 0) << page.err;
  const std::string shown = CorrectionsOnPage(*elsewhere.Read("before.html"));
  EXPECT_NE(shown.find("game 1: " + kTeams[1] + ", was " + kTeams[0] + "; Round 2 removed"),
            std::string::npos)
      << shown;

  ASSERT_EQ(RunPoolTool({"export", "-o", elsewhere / "pool.json"}, pool.path()).exit.code, 0);
  TempFolder restored;
  const CommandResult run = RunPoolTool({"restore", elsewhere / "pool.json"}, restored.path());
  ASSERT_EQ(run.exit.code, 0) << run.err;
  // Copies, because the logs are taken out of both maps before the rest is compared.
  FileMap files = restored.Files(), old = pool.Files();
  const std::string old_log = old["dribloto.log"];
  EXPECT_TRUE(files["dribloto.log"].starts_with(old_log)) << files["dribloto.log"];
  // The search starts where the old log ends, so only an entry added by this restore can match.
  EXPECT_NE(files["dribloto.log"].find(" restore: from ", old_log.size()), std::string::npos);
  // The logs differ by that added entry; every other file must be the same byte for byte.
  files.erase("dribloto.log");
  old.erase("dribloto.log");
  EXPECT_EQ(files, old);
  EXPECT_EQ(RunStandings({}, restored.path()).out, text.out);
  ASSERT_EQ(RunStandings({"--html", elsewhere / "after.html"}, restored.path()).exit.code, 0);
  EXPECT_EQ(CorrectionsOnPage(*elsewhere.Read("after.html")), shown);

  // Corrected back and round 2 in again: nothing is left to tell members.
  ASSERT_EQ(RunPoolTool({"correct", "--yes", "1", kTeams[0]}, restored.path()).exit.code, 0);
  enter_round_2(restored);
  const CommandResult settled = RunStandings({"--html", elsewhere / "last.html"}, restored.path());
  ASSERT_EQ(settled.exit.code, 0) << settled.err;
  EXPECT_EQ(settled.out.find("Corrected"), std::string::npos) << settled.out;
  EXPECT_EQ(CorrectionsOnPage(*elsewhere.Read("last.html")), "");
}

TEST(PoolTool, ASeasonOfEnterAndCorrectReadsInBothPrograms) {
  TempFolder pool(DialoguePool(1));
  EXPECT_EQ(RunPoolTool({"check"}, pool.path()).exit.code, 0);
  const Lines winners = Winners(kTeams, kOutcome);
  std::vector<std::string> enter = {"enter"};
  // The winners are given backwards, from slot 48 down to 33, and the file must still come out in
  // slot order: the order of the arguments does not matter.
  for (int slot = 48; slot >= 33; --slot) enter.push_back(winners[slot]);
  const CommandResult entered = RunPoolTool(enter, pool.path());
  ASSERT_EQ(entered.exit.code, 0) << entered.err;
  EXPECT_EQ(*pool.Read("dribloto.dat"), ResultsFile(winners, 2));

  // Game 1's winner goes on to win game 33: both go, and so does round 2.
  const std::string loser = kTeams[1];
  const CommandResult corrected = RunPoolTool({"correct", "--yes", "1", loser}, pool.path());
  ASSERT_EQ(corrected.exit.code, 0) << corrected.err;
  EXPECT_NE(corrected.out.find("Round 2 taken out"), std::string::npos) << corrected.out;
  Lines fixed = winners;
  // Only slot 1 changes. The file is then expected with one round, as kTeams[0] can no longer be
  // the winner of game 33.
  fixed[1] = loser;
  EXPECT_EQ(*pool.Read("dribloto.dat"), ResultsFile(fixed, 1));

  const CommandResult standings = RunStandings({}, pool.path());
  ASSERT_EQ(standings.exit.code, 0) << standings.err;
  // The date and time follow on the line, or below it when the line is full.
  const std::string shown =
      "\nCorrected: game 1: " + loser + ", was " + winners[1] + "; Round 2 removed";
  const size_t at = standings.out.find(shown);
  ASSERT_NE(at, std::string::npos) << standings.out;
  // Eight characters are just enough for the longer form: a newline, four spaces and "(20".
  const std::string after = standings.out.substr(at + shown.size(), 8);
  EXPECT_TRUE(after.starts_with(" (20") || after.starts_with("\n    (20")) << standings.out;
  PlainSession session(pool.Files());
  EXPECT_NE(session.Run({"", "n", "n"}).transcript.find("Do you have Round 2 results"),
            std::string::npos);
}

TEST(PoolTool, KeepsOffAPoolThatTheDialogueHolds) {
  PtyOptions options;
  options.files = DialoguePool(1);
  PtySession dialogue(options);
  // Waiting for these two texts makes sure that the dialogue has started and holds the pool before
  // the tool is run against it.
  ASSERT_TRUE(dialogue.WaitForText("Press any key to continue"));
  dialogue.Enter();
  ASSERT_TRUE(dialogue.WaitForText("Do you wish to add members to the pool (y or n)? "));
  const FileMap before = dialogue.folder().Files();
  TempFolder elsewhere;
  // Without -o the export goes to standard output. It succeeds although the pool is held, and
  // gives the restore below a real file to read.
  elsewhere.Write("pool.json", RunPoolTool({"export"}, dialogue.folder().path()).out);
  const Lines winners = Winners(kTeams, kOutcome);
  // One command of each writing kind. Each would otherwise change the pool, so the unchanged files
  // show that the refusal comes first.
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"correct", "--yes", "1", kTeams[1]},
        std::vector<std::string>{"enter", winners[33]},
        std::vector<std::string>{"restore", elsewhere / "pool.json"}}) {
    SCOPED_TRACE(words[0]);
    const CommandResult run = RunPoolTool(words, dialogue.folder().path());
    EXPECT_EQ(run.exit.code, 1);
    EXPECT_EQ(run.err, "dribloto-pool: another run is using this pool\n");
    EXPECT_EQ(dialogue.folder().Files(), before);
  }
  // Reading takes no lock.
  EXPECT_EQ(RunPoolTool({"check"}, dialogue.folder().path()).exit.code, 0);
}

// Exit code 2 is for a command line that cannot be understood, and its message ends in a hint. A
// well-formed command that fails, like the missing folder at the end, exits with 1 and gives no
// hint.
TEST(PoolTool, UsageErrorsExitTwoWithAHint) {
  TempFolder pool(DialoguePool(0));
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{}, "dribloto-pool: a COMMAND is needed (try 'dribloto-pool --help')\n"},
      {{"grade"}, "dribloto-pool: no command grade (try 'dribloto-pool --help')\n"},
      {{"-x", "check"}, "dribloto-pool: unknown option -x (try 'dribloto-pool --help')\n"},
      {{"-C"}, "dribloto-pool: -C needs a FOLDER (try 'dribloto-pool --help')\n"},
      {{"restore"}, "dribloto-pool: restore needs one FILE (try 'dribloto-pool restore --help')\n"},
      {{"results", "--all"},
       "dribloto-pool: unknown option --all (try 'dribloto-pool results --help')\n"},
      {{"new"}, "dribloto-pool: new needs one TEAMS file (try 'dribloto-pool new --help')\n"},
      {{"weights", "1", "2"},
       "dribloto-pool: weights takes no argument or six, one per round; not 2 (try "
       "'dribloto-pool weights --help')\n"},
      {{"config", "colour", "red"},
       "dribloto-pool: no setting \"colour\" (the settings are title and regions) (try "
       "'dribloto-pool config --help')\n"},
  };
  const FileMap before = pool.Files();
  for (const Case& c : cases) {
    const CommandResult run = RunPoolTool(c.args, pool.path());
    EXPECT_EQ(run.exit.code, 2);
    EXPECT_EQ(run.err, c.err);
  }
  // Checked once after the whole list: none of the refused commands may have touched the pool.
  EXPECT_EQ(pool.Files(), before);
  const CommandResult version = RunPoolTool({"--version"}, pool.path());
  EXPECT_EQ(version.out, "dribloto-pool 3.0.0\n");
  const CommandResult help = RunPoolTool({"enter", "--help"}, pool.path());
  EXPECT_EQ(help.exit.code, 0);
  EXPECT_TRUE(
      help.out.starts_with("Usage: dribloto-pool [-C FOLDER] enter [--dry-run] WINNER...\n"));
  const CommandResult nowhere = RunPoolTool({"-C", "no/such/folder", "check"}, pool.path());
  EXPECT_EQ(nowhere.exit.code, 1);
  EXPECT_EQ(nowhere.err, "dribloto-pool: no/such/folder: no such folder\n");
}

TEST(PoolTool, AFolderThatIsNoFolderIsCalledSo) {
  TempFolder pool(DialoguePool(0));
  ASSERT_EQ(::mkfifo((pool.path() / "fifo").c_str(), 0644), 0);
  struct Case {
    std::string folder;
    std::string err;
  };
  // Relative folders are looked up from the pool folder, where the tool runs. A path that goes
  // through a regular file, as in dribloto.mas/x, counts as missing, while the file itself is
  // there but is not a folder.
  const std::vector<Case> cases = {
      {"no/such", "no/such: no such folder"},
      {"dribloto.mas/x", "dribloto.mas/x: no such folder"},
      {"dribloto.mas", "dribloto.mas: not a folder"},
      {"fifo", "fifo: not a folder"},
      {"/dev/null", "/dev/null: not a folder"},
  };
  for (const Case& c : cases) {
    const CommandResult run = RunPoolTool({"-C", c.folder, "check"}, pool.path());
    EXPECT_EQ(run.exit.code, 1);
    EXPECT_EQ(run.err, "dribloto-pool: " + c.err + "\n");
  }
}

}  // namespace
}  // namespace dribloto::e2e
