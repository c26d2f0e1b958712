// dribloto-standings on pool folders that the dialogue itself made: every
// output form, and every kind of bad input, after which the pool folder must
// be exactly as it was.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <set>

#include "command.h"
#include "harness.h"
#include "standings/engine/kernel.h"
#include "support/season_script.h"

namespace dribloto::e2e {

using namespace test_support;
namespace {

// One point a round for rounds 1 to 6: the same figures the text report and the JSON are expected
// to show for the pool.
constexpr std::array<int, 6> kStartingWeights = {1, 1, 1, 1, 1, 1};

// Splits at each newline and drops it. Text after the last newline is not returned but fails the
// check, as `start` then stops short of the size: "a\nb\n" ends with `start` 4 of 4, "a\nb" with 2
// of 3. Empty text gives no lines and passes.
Lines LinesOf(const std::string& text) {
  Lines lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "the last line is not ended";
  return lines;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so each code point is taken
// as one column: "Zoë" is 4 bytes but 3 columns. Names with wide or combining characters would be
// miscounted.
int Columns(const std::string& line) {
  int columns = 0;
  for (char c : line) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return columns;
}

// Where column `column` (from 0) of a UTF-8 line starts.
size_t ByteOfColumn(const std::string& line, int column) {
  size_t at = 0;
  // `seen` starts at -1 so that the first character is column 0, and it moves on only at a
  // character's first byte. For column 3 of "Zoë A", the second byte of "ë" is skipped and the
  // answer is byte 4. A line with too few columns gives its size, which the caller has to check
  // for.
  for (int seen = -1; at < line.size(); ++at) {
    if ((static_cast<unsigned char>(line[at]) & 0xC0) != 0x80 && ++seen == column) break;
  }
  return at;
}

// Each test copies the one shared pool into a folder of its own, runs the program on it and
// compares the folder with the shared map afterwards. Expected scores and champions are worked out
// from the same choices that were typed into the dialogue, so picks and outcome can be changed
// here without editing figures in the tests.
class StandingsTest : public testing::Test {
 protected:
  static const inline Lines kTeams = TeamNames();
  // The picks are given by game number, 1 for the first contender and 2 for the second. Jo Smith
  // takes the second in odd games, Lou in games divisible by 3. The accented name has more bytes
  // than columns (15 against 12), which tests the alignment and width of the table.
  static const inline std::vector<Entrant> kMembers = {
      {"Ann", ChoicesFrom([](int) { return 1; })},
      {"Jo Smith", ChoicesFrom([](int s) { return s % 2 + 1; })},
      {"Zoë Ångström", ChoicesFrom([](int s) { return s * 5 % 7 < 3 ? 1 : 2; })},
      {"Lou", ChoicesFrom([](int s) { return s % 3 == 0 ? 2 : 1; })}};
  // 3s is divisible by 4 just when s is, so the second contender wins games 4, 8, ... 32 of Round
  // 1. Ann, always on the first, is thus right in 24 of the 32 games, Jo Smith in 8 and Lou in 18.
  static const inline Choices kOutcome = ChoicesFrom([](int s) { return s * 3 % 4 == 0 ? 2 : 1; });

  // The pool after its first run: teams, the members, Round 1 entered, the
  // weights kept and the summary shown. Made once, by the dialogue.
  static const FileMap& RoundOnePool() {
    // The dialogue runs at the first call and later calls return the same map, so a test must work
    // on a copy in a TempFolder.
    static const FileMap files = [] {
      // The answers are one flat list, so they must stand in the order in which the dialogue asks;
      // one too many or too few shifts all that follow.
      Lines script = {"", "y"};
      Append(script, TeamEntryAnswers(kTeams));
      Append(script, AddMembersAnswers(0, kMembers));
      Append(script, {"n", "n"});
      Append(script, RoundAnswers(1, kOutcome));
      Append(script, {"n", "y", "n", "s"});
      PlainResult run = PlainRun(script);
      // EXPECT and not ASSERT, since this lambda returns a value and ASSERT can only leave a void
      // function. After a failure here the files are still returned and the tests go on with them.
      EXPECT_EQ(run.exit.code, 0) << run.exit << run.transcript;
      EXPECT_EQ(run.files.count("dribloto.dat"), 1u);
      return run.files;
    }();
    return files;
  }

  // `member` counts from 0, while the reports number members from 1. Both sides are turned into
  // winners' names by game before they are compared.
  static int ScoreOf(size_t member) {
    const Lines actual = Winners(kTeams, kOutcome);
    return e2e::Score(Winners(kTeams, kMembers[member].picks), actual, 1, kStartingWeights);
  }
};

TEST_F(StandingsTest, TextReportOfTheDialoguesPool) {
  TempFolder pool(RoundOnePool());
  const CommandResult run = RunStandings({}, pool.path());
  ASSERT_EQ(run.exit.code, 0) << run.exit << run.err;
  EXPECT_EQ(run.err, "");
  const Lines lines = LinesOf(run.out);
  ASSERT_GT(lines.size(), 10u);
  EXPECT_EQ(lines[0], "Pool standings after 32 of 63 games, 31 to play");
  EXPECT_EQ(lines[1], "Points for a correct pick, rounds 1 to 6: 1 1 1 1 1 1");
  // Measured in columns, not bytes, or a row with an accented name could fail though it fits.
  for (const std::string& line : lines) EXPECT_LE(Columns(line), 80) << line;
  // Every member once in the table, with the score worked out here; the
  // names after the place, with no movement from the tie before any game.
  EXPECT_EQ(lines[3].rfind("Place  Member", 0), 0u) << lines[3];
  EXPECT_EQ(run.out.find("places up or down"), std::string::npos);
  for (size_t k = 0; k < kMembers.size(); ++k) {
    const std::string name = kMembers[k].name;
    const auto row = std::find_if(
        lines.begin() + 4, lines.begin() + 4 + kMembers.size(), [&](const std::string& line) {
          const size_t at = ByteOfColumn(line, 7);
          // `compare` throws when its start lies past the end of the string, so the length is
          // tested first.
          return line.size() > at && line.compare(at, name.size(), name) == 0;
        });
    // Has to stop the test: `row` is dereferenced next, and here it would point past the table.
    ASSERT_NE(row, lines.begin() + 4 + kMembers.size()) << name;
    // The two spaces on each side make the score match as a whole cell, not as digits within a
    // longer number.
    EXPECT_NE(row->find("  " + std::to_string(ScoreOf(k)) + "  "), std::string::npos) << *row;
  }
  EXPECT_NE(run.out.find("Round 2 still to play"), std::string::npos);
  EXPECT_NE(run.out.find("Tonight's games"), std::string::npos);
  EXPECT_NE(run.out.find("If ... wins it all"), std::string::npos);
  EXPECT_EQ(pool.Files(), RoundOnePool());
}

TEST_F(StandingsTest, JsonAndCsvOfTheDialoguesPool) {
  TempFolder pool(RoundOnePool());
  const CommandResult json_run = RunStandings({"--json"}, pool.path());
  ASSERT_EQ(json_run.exit.code, 0) << json_run.exit << json_run.err;
  const nlohmann::json json = nlohmann::json::parse(json_run.out);
  EXPECT_EQ(json["games_played"], 32);
  EXPECT_EQ(json["games_left"], 31);
  EXPECT_EQ(json["weights"], nlohmann::json({1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(json["method"], "exact");
  ASSERT_EQ(json["members"].size(), kMembers.size());
  double total = 0;
  for (size_t k = 0; k < kMembers.size(); ++k) {
    const nlohmann::json& member = json["members"][k];
    EXPECT_EQ(member["number"], k + 1);
    EXPECT_EQ(member["name"], kMembers[k].name);
    EXPECT_EQ(member["score"], ScoreOf(k));
    // Game 63 is the final (32 + 16 + 8 + 4 + 2 + 1), so its winner is the member's champion.
    EXPECT_EQ(member["champion"], Winners(kTeams, kMembers[k].picks)[63]);
    // A path is there exactly when the member can still win, and then has one entry for each of
    // the 31 games left.
    EXPECT_EQ(member["path"].is_null(), !member["can_win"].get<bool>());
    if (!member["path"].is_null()) {
      EXPECT_EQ(member["path"].size(), 31u);
    }
    total += member["win_chance"].get<double>();
  }
  // The members' chances of winning share out a total of 1; the tolerance is for rounding in the
  // sum.
  EXPECT_NEAR(total, 1.0, 1e-9);

  // Run from the root folder with the pool as an argument, so the folder must come from the
  // command line and not from the working directory.
  const CommandResult csv = RunStandings({"--csv", pool.path().string()}, "/");
  ASSERT_EQ(csv.exit.code, 0) << csv.exit << csv.err;
  EXPECT_EQ(csv.out.rfind("rank,tied,number,name,score,", 0), 0u);
  size_t rows = 0;
  // CSV rows end in CR LF; the heading and four members make 5.
  for (size_t at = csv.out.find("\r\n"); at != std::string::npos; at = csv.out.find("\r\n", at + 1))
    ++rows;
  EXPECT_EQ(rows, 1 + kMembers.size());
  EXPECT_NE(csv.out.find(",2,Jo Smith," + std::to_string(ScoreOf(1)) + ","), std::string::npos)
      << csv.out;
  EXPECT_EQ(pool.Files(), RoundOnePool());
}

// Sets the modification time of `path` (seconds since 1970).
void SetModified(const std::string& path, time_t seconds) {
  // The first entry is the access time, the second the modification time; both are set. A failed
  // ASSERT leaves this helper but not the test that called it.
  const timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

TEST_F(StandingsTest, PageIsWrittenWholeAndTheSameEveryTime) {
  TempFolder pool(RoundOnePool());
  // The page gives the newest change of the pool's files: one picks file
  // changed last, on 2025-03-20 at 18:30:59 UTC.
  for (const auto& [name, bytes] : RoundOnePool()) SetModified(pool / name, 1700000000);
  // The other files keep an earlier time, so the time on the page can come from this one alone.
  SetModified(pool / PicksFileName(2), 1742495459);
  TempFolder out;
  const std::string page = out / "standings.html";
  const CommandResult first =
      RunStandings({"--html", page, "--title", "Kim's <pool>"}, pool.path());
  ASSERT_EQ(first.exit.code, 0) << first.exit << first.err;
  // Writing a page does not replace the report on standard output.
  EXPECT_EQ(first.out.rfind("Pool standings after 32 of 63 games", 0), 0u);
  const FileMap written = out.Files();
  ASSERT_EQ(written.size(), 1u) << "a temporary file was left";
  const std::string html = written.at("standings.html");
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
  for (const Entrant& member : kMembers) {
    EXPECT_NE(html.find("><bdi>" + member.name + "</bdi></td>"), std::string::npos) << member.name;
  }
  EXPECT_NE(html.find("<h1>Kim&#39;s &lt;pool&gt;</h1>"), std::string::npos);
  // The 59 seconds are cut off, not rounded up to 18:31.
  EXPECT_NE(html.find("<time>2025-03-20 18:30 UTC</time>"), std::string::npos);
  // A later file that is none of the pool's changes nothing.
  pool.Write("notes.txt", "x");
  SetModified(pool / "notes.txt", 1750000000);
  // Other options in another order, over a page that exists already: the bytes must still be the
  // same.
  const CommandResult again =
      RunStandings({"--json", "--title", "Kim's <pool>", "--html", page}, pool.path());
  ASSERT_EQ(again.exit.code, 0) << again.err;
  EXPECT_EQ(out.Read("standings.html"), html);
  // Removed so that the pool differs from its first state by nothing but the pages added below.
  ASSERT_EQ(::unlink((pool / "notes.txt").c_str()), 0);

  // A page may go beside the data files, by any path, and leaves them as
  // they were; the data files themselves are never its target.
  FileMap expected = RoundOnePool();
  // Both paths are relative to the pool, the second going out to its parent and back in. By the
  // second run page.html lies in the pool and is newer than the picks, yet the time shown must not
  // change.
  for (const std::string& inside :
       {std::string("page.html"), "../" + pool.path().filename().string() + "/page2.html"}) {
    const CommandResult beside =
        RunStandings({"--title", "Kim's <pool>", "--html", inside}, pool.path());
    EXPECT_EQ(beside.exit.code, 0) << inside << beside.err;
    expected[std::filesystem::path(inside).filename().string()] = html;
  }
  // A forbidden target is a command line error (2), unlike bad data in the pool (1).
  const CommandResult refused = RunStandings({"--html", pool / "dribloto.dat"}, pool.path());
  EXPECT_EQ(refused.exit.code, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_NE(refused.err.find("the pool's own file dribloto.dat"), std::string::npos) << refused.err;
  EXPECT_EQ(pool.Files(), expected);
}

TEST_F(StandingsTest, BadInputNamesTheFileAndChangesNothing) {
  struct Case {
    std::string label;
    // Applied to a fresh copy of the pool before the program runs.
    std::function<void(const TempFolder&)> damage;
    std::string file;     // named in the message
    std::string problem;  // also in it
  };
  const Case cases[] = {
      {"a missing picks file",
       [](const TempFolder& pool) { std::filesystem::remove(pool / "dribloto.002"); },
       "dribloto.002", "file not found"},
      {"a new pool whose teams are not in yet",
       [](const TempFolder& pool) { pool.Write("dribloto.mas", ""); }, "dribloto.mas",
       "the teams have not been entered yet (run dribloto to enter them)"},
      {"a missing master file",
       [](const TempFolder& pool) { std::filesystem::remove(pool / "dribloto.mas"); },
       "dribloto.mas", "file not found"},
      {"a picks file that ends early",
       [](const TempFolder& pool) {
         const std::string picks = *pool.Read("dribloto.003");
         pool.Write("dribloto.003", picks.substr(0, picks.size() / 2));
       },
       "dribloto.003", "ends early"},
      {"a weights file that ends early",
       [](const TempFolder& pool) { pool.Write("dribloto.wgt", "1\r\n1\r\n1\r\n"); },
       "dribloto.wgt", "ends early"},
      {"a participant count above 15",
       [](const TempFolder& pool) { pool.Write("dribloto.mas", MasterFile(kTeams, 16)); },
       "dribloto.mas", "above 15"},
      {"a results line whose winner did not play",
       [](const TempFolder& pool) {
         Lines actual = Winners(kTeams, kOutcome);
         actual[7] = "West Aces";
         pool.Write("dribloto.dat", ResultsFile(actual, 1));
       },
       "dribloto.dat",
       "line 7: \"West Aces\" did not play in that game ('dribloto-pool check' lists every "
       "problem)"},
      // Control bytes in a name are shown, never sent raw, and cut nothing.
      {"a results line holding a NUL",
       [](const TempFolder& pool) {
         Lines actual = Winners(kTeams, kOutcome);
         // The length is given because a string made from the literal alone would end at the NUL,
         // as "Ab".
         actual[4] = std::string("Ab\0cd", 5);
         pool.Write("dribloto.dat", ResultsFile(actual, 1));
       },
       "dribloto.dat", "line 4: \"Ab\uFFFDcd\" did not play in that game"},
      {"a results line holding a C1 control",
       [](const TempFolder& pool) {
         Lines actual = Winners(kTeams, kOutcome);
         // C2 9B is U+009B in UTF-8, the one-character form of ESC [, so with "2J" a terminal
         // could clear its screen. The literal is split because a hex escape takes in all hex
         // digits that follow, and would swallow the 2.
         actual[5] =
             "Ab\xC2\x9B"
             "2J";
         pool.Write("dribloto.dat", ResultsFile(actual, 1));
       },
       "dribloto.dat",
       "line 5: \"Ab\uFFFD"
       "2J\" did not play in that game"},
  };
  // Shared by the cases and never written to by the test, so a page from one of them would show.
  TempFolder out;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempFolder pool(RoundOnePool());
    c.damage(pool);
    // Taken after the damage: the program must neither repair the pool nor harm it further.
    const FileMap before = pool.Files();
    const CommandResult run = RunStandings({"--html", out / "page.html", "."}, pool.path());
    EXPECT_EQ(run.exit.code, 1) << run.exit;
    EXPECT_EQ(run.out, "");
    // Rebuilds the message from what follows the file's name and ": ", so it is equal only if the
    // program's name and that file come first, with nothing before or between them.
    EXPECT_EQ(run.err, "dribloto-standings: " + c.file + ": " +
                           run.err.substr(run.err.find(c.file) + c.file.size() + 2))
        << run.err;
    EXPECT_NE(run.err.find(c.problem), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(pool.Files(), before);
    EXPECT_TRUE(out.Files().empty()) << "the page was written";
  }

  const TempFolder parent;
  const CommandResult missing = RunStandings({"no-such-pool"}, parent.path());
  EXPECT_EQ(missing.exit.code, 1);
  EXPECT_EQ(missing.err, "dribloto-standings: no-such-pool: no such folder\n");
  EXPECT_TRUE(parent.Files().empty());
}

// The environment picks the kernel: the report is the same on each, and a
// kernel this build or processor lacks is a wrong command line.
TEST_F(StandingsTest, KernelAskedForByTheEnvironment) {
  // One pool serves all the runs, as the program does not change it.
  const TempFolder pool(RoundOnePool());
  auto run = [&](const std::string& kernel) {
    return RunCommand({DRIBLOTO_STANDINGS_BINARY, "--json"}, pool.path(), std::chrono::seconds(60),
                      {{"DRIBLOTO_KERNEL", kernel}});
  };
  const CommandResult portable = run("portable");
  ASSERT_EQ(portable.exit.code, 0) << portable.exit << portable.err;
  for (standings::Kernel kernel : standings::KernelsHere()) {
    // Compared as text, so the chances must agree to the last digit printed, not just within a
    // tolerance.
    EXPECT_EQ(run(standings::KernelName(kernel)).out, portable.out)
        << standings::KernelName(kernel);
  }
  // The second name carries an escape sequence; the refusal may quote it, but without the raw ESC
  // byte.
  for (const std::string name : {"avx512", "wide\x1b[2J"}) {
    const CommandResult refused = run(name);
    EXPECT_EQ(refused.exit.code, 2) << name;
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("DRIBLOTO_KERNEL: no kernel '"), std::string::npos) << refused.err;
    EXPECT_EQ(refused.err.find('\x1b'), std::string::npos) << "shown as it came";
  }
}

// Ratings from a file outside the pool: the report's model, its chances
// under it, and a wrong file named with its line.
TEST_F(StandingsTest, RatingsFromAFile) {
  TempFolder pool(RoundOnePool());
  const TempFolder elsewhere;
  std::string ratings = "team,rating\r\n";
  std::set<std::string> rated;
  for (size_t t = 0; t < kTeams.size(); ++t) {
    // A name that comes up again is skipped, since a team rated twice is an error, tested below.
    if (!rated.insert(kTeams[t]).second) continue;
    // Ratings run from 1200 to 1350 in steps of 10 and then start over: team 17 gets 1210.
    ratings += "\"" + kTeams[t] + "\"," + std::to_string(1200 + 10 * (t % 16)) + "\r\n";
  }
  elsewhere.Write("ratings.csv", ratings);
  const std::string file = elsewhere / "ratings.csv";
  const CommandResult rated_run = RunStandings({"--json", "--ratings", file}, pool.path());
  ASSERT_EQ(rated_run.exit.code, 0) << rated_run.exit << rated_run.err;
  const nlohmann::json json = nlohmann::json::parse(rated_run.out);
  // The same pool without ratings, to show that the model changes the chances.
  const nlohmann::json even = nlohmann::json::parse(RunStandings({"--json"}, pool.path()).out);
  EXPECT_EQ(json["model"], "ratings");
  EXPECT_EQ(even["model"], "equal");
  EXPECT_EQ(json["method"], "exact");
  // Round 1 is done, so the next games are the 16 of Round 2.
  EXPECT_EQ(json["next_games"].size(), 16u);
  EXPECT_NE(json["members"][0]["win_chance"], even["members"][0]["win_chance"]);
  double total = 0;
  for (const nlohmann::json& member : json["members"]) total += member["win_chance"].get<double>();
  EXPECT_NEAR(total, 1.0, 1e-9);

  elsewhere.Write("ratings.csv", ratings + "\"" + kTeams[0] + "\",1500\r\n");
  const CommandResult doubled = RunStandings({"--ratings", file}, pool.path());
  EXPECT_EQ(doubled.exit.code, 1);
  EXPECT_EQ(doubled.out, "");
  EXPECT_EQ(doubled.err, "dribloto-standings: " + file + ": line " +
                             std::to_string(rated.size() + 2) + ": \"" + kTeams[0] +
                             "\" is rated twice (first on line 2)\n");
  const CommandResult missing = RunStandings({"--ratings", "none.csv"}, pool.path());
  EXPECT_EQ(missing.exit.code, 1);
  EXPECT_EQ(missing.err, "dribloto-standings: none.csv: no such file\n");
  EXPECT_EQ(pool.Files(), RoundOnePool());
}

TEST_F(StandingsTest, CommandLine) {
  TempFolder pool(RoundOnePool());
  const CommandResult help = RunStandings({"--help"}, pool.path());
  EXPECT_EQ(help.exit.code, 0);
  EXPECT_EQ(help.out.rfind("Usage: dribloto-standings [--json | --csv] [--html FILE]", 0), 0u);
  const CommandResult version = RunStandings({"--version"}, pool.path());
  EXPECT_EQ(version.exit.code, 0);
  EXPECT_EQ(version.out.rfind("dribloto-standings ", 0), 0u);
  EXPECT_EQ(std::count(version.out.begin(), version.out.end(), '\n'), 1);
  // The first list names its type so that the compiler can deduce the type of the rest. The long
  // sample count is the largest signed 64-bit number: it can be read as a number and must still be
  // refused. The last case gives two folders.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--bogus"},
                                               {"--json", "--csv"},
                                               {"--samples", "many"},
                                               {"--samples", "9223372036854775807"},
                                               {"a", "b"}}) {
    const CommandResult wrong = RunStandings(args, pool.path());
    EXPECT_EQ(wrong.exit.code, 2) << testing::PrintToString(args);
    EXPECT_EQ(wrong.out, "");
    EXPECT_EQ(std::count(wrong.err.begin(), wrong.err.end(), '\n'), 1) << wrong.err;
    EXPECT_NE(wrong.err.find("--help"), std::string::npos) << wrong.err;
  }
  EXPECT_EQ(pool.Files(), RoundOnePool());
}

// Under a process limit that lets no thread start (as a user without root's
// exemption), every figure is the same: the calling thread does all the work.
TEST_F(StandingsTest, NoThreadCanStart) {
  TempFolder pool(RoundOnePool());
  // A sanitizer build's leak check needs a thread of its own at the exit,
  // which the limit denies; the other builds ignore the setting.
  const std::string no_leak_check = "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1";
  // Each program in the chain starts the next, which inherits the setting and the limit. The
  // program under test comes last, so that its arguments can be appended.
  std::vector<std::string> limited = {"/usr/bin/env", no_leak_check, "/usr/bin/prlimit",
                                      "--nproc=1", DRIBLOTO_STANDINGS_BINARY};
  // Root is not held to the limit, so the run drops to nobody; the build
  // folder may lie where nobody cannot reach, so a copy of the program runs.
  TempFolder program;
  if (geteuid() == 0) {
    // Checked before any permissions are changed.
    if (access("/usr/sbin/runuser", X_OK) != 0) GTEST_SKIP() << "no runuser to drop root";
    // Nobody must be able to enter the pool folder and read its files, and to run the copy in the
    // other folder.
    ASSERT_EQ(chmod(pool.path().c_str(), 0755), 0);
    for (const auto& [name, bytes] : pool.Files()) chmod((pool / name).c_str(), 0644);
    ASSERT_EQ(chmod(program.path().c_str(), 0755), 0);
    const std::string copy = program / "dribloto-standings";
    std::filesystem::copy_file(DRIBLOTO_STANDINGS_BINARY, copy);
    ASSERT_EQ(chmod(copy.c_str(), 0755), 0);
    limited = {"/usr/sbin/runuser", "-u",        "nobody", "--", "/usr/bin/env", no_leak_check,
               "/usr/bin/prlimit",  "--nproc=1", copy};
  }
  // Exact figures, sampled ones and the text report. The samples too must not depend on how many
  // threads shared the work.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--json"}, {"--json", "--samples", "40000"}, {}}) {
    const CommandResult free = RunStandings(args, pool.path());
    // A fresh copy each time, or the arguments of one round would pile up in the next.
    std::vector<std::string> argv = limited;
    argv.insert(argv.end(), args.begin(), args.end());
    const CommandResult run = RunCommand(argv, pool.path());
    const std::string label = testing::PrintToString(args);
    EXPECT_EQ(run.exit.code, 0) << label << run.exit << run.err;
    // Going without threads is not worth a warning: nothing may appear on standard error.
    EXPECT_EQ(run.err, "") << label;
    EXPECT_EQ(run.out, free.out) << label;
  }
  EXPECT_EQ(pool.Files(), RoundOnePool());
}

}  // namespace
}  // namespace dribloto::e2e
