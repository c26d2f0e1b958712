/*
 * Drives the restore command from a document to the files it leaves. The tests export a made-up
 * pool to get a document, edit its JSON where a rule or an older format is at stake, hand it to a
 * ToolRun as pool.json and compare exit code, complaint and folder. A ToolRun has a folder of its
 * own, which starts empty unless files are passed in. One test also calls ParseDocument and
 * PoolFiles directly, since the finished folder does not show the order of writing.
 */
#include "organiser/restore.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "organiser/export.h"
#include "support/organiser_run.h"

namespace dribloto::organiser {
namespace {

using nlohmann::json;
using test_support::Lines;
using test_support::PoolFolderFiles;
using test_support::SmallPool;
using test_support::TeamNames;
using test_support::ToolRun;
using Files = std::map<std::string, std::string>;

// The document that `files` export to.
std::string DocumentOf(const Files& files) {
  ToolRun run(files);
  EXPECT_EQ(run.Run({"export"}), 0) << run.complaint();
  return run.out();
}

// A restore adds its own line to dribloto.log, so even a pool exported without a log has one
// afterwards. Dropping it lets the other files be compared at once.
Files WithoutLog(Files files) {
  files.erase("dribloto.log");
  return files;
}

TEST(Restore, ExportThenRestoreGivesTheSameFiles) {
  // Names that are not UTF-8, and blanks and commas, come back byte for byte.
  Lines teams = TeamNames();
  teams[0] = "Z\xfcrich Lions";
  teams[5] = " Wolves, the ";
  const auto ones = test_support::ChoicesFrom([](int) { return 1; });
  const auto mixed = test_support::ChoicesFrom([](int slot) { return slot % 3 == 0 ? 2 : 1; });
  // No results, one round and several rounds each have a log wording; 4 leaves the pool part
  // played and 6 finishes it.
  for (int rounds : {0, 1, 4, 6}) {
    SCOPED_TRACE(rounds);
    const Files pool =
        PoolFolderFiles({{ones, mixed, mixed}, mixed, rounds, {3, 1, 4, 1, 5, 9}}, teams);
    ToolRun run;
    run.documents["pool.json"] = DocumentOf(pool);
    ASSERT_EQ(run.Run({"restore", "pool.json"}), 0) << run.complaint();
    EXPECT_EQ(WithoutLog(run.files()), pool);
    // The first 20 characters are the date, the time and the blank after each: 10 + 1 + 8 + 1.
    EXPECT_EQ(run.files()["dribloto.log"].substr(20),
              "restore: from pool.json: 64 teams, 3 members, " +
                  std::string(rounds == 0   ? "no results"
                              : rounds == 1 ? "Round 1 in"
                                            : "rounds 1-" + std::to_string(rounds) + " in") +
                  "\n");
  }
}

TEST(Restore, ADocumentThatBreaksARuleIsRefused) {
  const std::string good = DocumentOf(SmallPool(1));
  struct Case {
    std::function<void(json&)> change;
    std::string complaint;
  };
  // Indexes in the edits count from 0, numbers in the complaints from 1: picks[32] is game 33, the
  // first of Round 2, since Round 1 has 32 games. Several values sit just past a limit: 31 results
  // are one short of a round, and a log of 1 << 20 characters plus its line end is one byte over 1
  // MiB.
  const std::vector<Case> cases = {
      {[](json& d) { d["teams"].erase(0); }, "teams: not 64 names"},
      {[](json& d) {
         // SmallPool has two members, so 14 more make 16, one over the limit. The copies also
         // repeat the first member's number, yet the count is what must be reported.
         for (int k = 0; k < 14; ++k) d["members"].push_back(d["members"][0]);
       },
       "members: more than 15 members"},
      {[](json& d) { d["members"][1]["number"] = 3; }, "member 2: \"number\" is not 2"},
      {[](json& d) { d["members"][0]["picks"].erase(5); }, "member 1: not 63 picks"},
      {[](json& d) { d["members"][0]["picks"][32] = "East Hawks"; },
       "member 1: game 33: \"East Hawks\" is no contender of that game (\"East Bears\" v \"East "
       "Owls\")"},
      {[](json& d) { d["results"].erase(31); },
       "results: 31 games, not whole rounds (0, 32, 48, 56, 60, 62 or 63)"},
      {[](json& d) { d["results"][7] = "West Aces"; },
       "results: game 8: \"West Aces\" did not play in that game (\"East Aces\" v \"East Red "
       "Wings\")"},
      {[](json& d) { d["weights"][5] = 40000; },
       "weights: round 6: not a whole number from -32768 to 32767"},
      {[](json& d) { d["weights"][0] = 1.5; },
       "weights: round 1: not a whole number from -32768 to 32767"},
      {[](json& d) { d["teams"][3] = "Say \"Owls\""; },
       "team 4: a name cannot hold a double quote or a line end"},
      // A typed line holds 255 characters: UTF-8 counts by character.
      {[](json& d) { d["members"][0]["name"] = std::string(256, 'x'); },
       "member 1: name: 256 characters, more than the 255 a typed line holds"},
      {[](json& d) {
         // Each accented letter takes two bytes, 512 in all, and the complaint must still say 256.
         std::string name;
         for (int k = 0; k < 256; ++k) name += "\xc3\xa9";
         d["teams"][63] = name;
       },
       "team 64: 256 characters, more than the 255 a typed line holds"},
      {[](json& d) { d["members"][0]["name"] = 7; },
       "member 1: name: not a string, or {\"bytes\": \"<hex>\"}"},
      {[](json& d) { d["format"] = "other"; }, "\"format\" is not \"dribloto-pool\""},
      {[](json& d) { d["version"] = 3; }, "\"version\" is not 1 or 2, those this tool reads"},
      {[](json& d) { d["version"] = "2"; }, "\"version\" is not 1 or 2, those this tool reads"},
      {[](json& d) { d["version"] = 1; }, "unknown key \"log\""},
      {[](json& d) { d.erase("settings"); }, "the key \"settings\" is missing"},
      {[](json& d) { d["settings"] = json::array(); }, "settings: not an object"},
      {[](json& d) { d["settings"]["colour"] = "red"; }, "settings: unknown key \"colour\""},
      {[](json& d) { d["settings"]["title"] = " Pool"; },
       "settings: title: not a setting (1 to 200 bytes of UTF-8, no control character, no blank "
       "at either end)"},
      {[](json& d) {
         // nlohmann::json turns a braced list into an object only when each element is itself a
         // pair that begins with a string; plain strings like these give an array.
         d["settings"]["regions"] = {"East", "West"};
       },
       "settings: regions: not 4 names"},
      {[](json& d) {
         d["settings"]["regions"] = {"East", "West", "South", "Mid\nwest"};
       },
       "settings: region 4: not a setting (1 to 200 bytes of UTF-8, no control character, no "
       "blank at either end)"},
      {[](json& d) {
         d["settings"]["regions"] = {"East", "West", "South", "West"};
       },
       "settings: two regions named \"West\""},
      {[](json& d) { d["log"] = "one line"; }, "log: its last line has no line end"},
      {[](json& d) { d["log"] = std::string(1 << 20, 'x') + "\n"; },
       "log: larger than the 1 MiB a pool file may be"},
      {[](json& d) { d["log"] = json::array({"a\n"}); },
       "log: not a string, or {\"bytes\": \"<hex>\"}"},
      {[](json& d) { d["colour"] = "red"; }, "unknown key \"colour\""},
      {[](json& d) { d.erase("weights"); }, "the key \"weights\" is missing"},
      {[](json& d) { d = json::array(); }, "not a JSON object"},
  };
  // Each case gets its own parse of the good document and its own ToolRun, so no edit or file
  // carries over to the next. A refusal must leave no file behind.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.complaint);
    json document = json::parse(good);
    c.change(document);
    ToolRun run;
    run.documents["pool.json"] = document.dump();
    EXPECT_EQ(run.Run({"restore", "pool.json"}), 1);
    EXPECT_EQ(run.complaint(), "pool.json: " + c.complaint);
    EXPECT_TRUE(run.files().empty());
  }
  ToolRun run;
  // With 100 bytes kept, the parser fails at the end of the input, which it counts as byte 101.
  run.documents["pool.json"] = good.substr(0, 100);
  EXPECT_EQ(run.Run({"restore", "pool.json"}), 1);
  EXPECT_EQ(run.complaint(), "pool.json: not a JSON document (byte 101)");
  // The syntax is valid but the number is too large for a double, which the library reports apart
  // from syntax errors, so this complaint has no byte position.
  run.documents["pool.json"] = "[1e99999]";
  EXPECT_EQ(run.Run({"restore", "pool.json"}), 1);
  EXPECT_EQ(run.complaint(), "pool.json: not a JSON document (a number out of range)");
}

TEST(Restore, TheSettingsAndTheLogComeBackBeforeTheMasterFile) {
  Files pool = SmallPool(2);
  pool["dribloto.cfg"] =
      "title=Office pool\nregion1=East\nregion2=West\nregion3=South\n"
      "region4=Midwest\n";
  // The last line holds a byte that is not UTF-8 and a carriage return, and both must survive the
  // trip.
  pool["dribloto.log"] =
      "2025-03-20 09:00:00 enter: Round 2 (games 33-48)\n"
      "2025-03-20 10:00:00 correct: game 33: \"East Owls\", was \"East Bears\"\n"
      "2025-03-20 11:00:00 note: caf\xe9\r\n";
  const std::string document = DocumentOf(pool);
  ToolRun run;
  run.documents["pool.json"] = document;
  ASSERT_EQ(run.Run({"restore", "pool.json"}), 0) << run.complaint();
  Files restored = run.files();
  // The restore's own line goes after the restored log and does not replace it.
  EXPECT_EQ(
      restored["dribloto.log"],
      pool["dribloto.log"] +
          "2025-03-21 14:02:11 restore: from pool.json: 64 teams, 2 members, rounds 1-2 in\n");
  restored["dribloto.log"] = pool["dribloto.log"];
  EXPECT_EQ(restored, pool);

  // A restore cut short leaves no pool: the master file is the last written.
  const auto files = PoolFiles(ParseDocument(document));
  ASSERT_GE(files.size(), 3u);
  EXPECT_EQ(files.back().first, "dribloto.mas");
  std::set<std::string> before_master;
  // k + 1 < size() leaves out the last file and, unlike size() - 1, does not wrap round on an
  // empty list.
  for (size_t k = 0; k + 1 < files.size(); ++k) before_master.insert(files[k].first);
  EXPECT_EQ(before_master.count("dribloto.cfg") + before_master.count("dribloto.log"), 2u);
}

TEST(Restore, ADocumentOfTheFirstVersionStillRestores) {
  // The first version had neither settings nor a log.
  const Files pool = SmallPool(1);
  json document = json::parse(DocumentOf(pool));
  // Changing the number alone is not enough: version 1 refuses the key "log" as unknown.
  document["version"] = 1;
  document.erase("settings");
  document.erase("log");
  ToolRun run;
  run.documents["pool.json"] = document.dump(2);
  ASSERT_EQ(run.Run({"restore", "pool.json"}), 0) << run.complaint();
  EXPECT_EQ(WithoutLog(run.files()), pool);
  EXPECT_FALSE(run.fs.Exists("dribloto.cfg"));
}

TEST(Restore, OnlyInAFolderThatHoldsNoPool) {
  const Files pool = SmallPool(2);
  const std::string document = DocumentOf(pool);
  // Each file stands without the rest of a pool, so the master file is not the only one that
  // blocks a restore. The content "x" matters, since a leftover with the very bytes the restore
  // would write is let through.
  for (const char* name : {"dribloto.mas", "dribloto.prn", "dribloto.log", "dribloto.003"}) {
    SCOPED_TRACE(name);
    ToolRun run(Files{{name, "x"}, {"notes.txt", "y"}});
    run.documents["pool.json"] = document;
    EXPECT_EQ(run.Run({"restore", "pool.json"}), 1);
    EXPECT_EQ(run.complaint(), std::string(name) +
                                   ": the folder holds a pool file already; restore makes a pool "
                                   "only where there is none");
    EXPECT_EQ(run.files(), (Files{{name, "x"}, {"notes.txt", "y"}}));
  }
  // What a restore cut short before the master file leaves is taken over.
  Files left = pool;
  // The pool files that remain match what the restore writes and the master file is gone, which is
  // what CheckNoPool asks of leftovers. The half-written dribloto.wgt.new.Ab12 does not count as a
  // pool file and stays as it is.
  left.erase("dribloto.mas");
  left.erase("dribloto.dat");
  left["dribloto.wgt.new.Ab12"] = "half";
  ToolRun again(left);
  again.documents["pool.json"] = document;
  ASSERT_EQ(again.Run({"restore", "pool.json"}), 0) << again.complaint();
  Files expected = pool;
  expected["dribloto.wgt.new.Ab12"] = "half";
  EXPECT_EQ(WithoutLog(again.files()), expected);
}

}  // namespace
}  // namespace dribloto::organiser
