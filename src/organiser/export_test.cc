/*
 * Exports small pools through ToolRun and checks the document twice over: parsed, for what it
 * holds, and as text, for the layout and escapes that parsing would hide. Other cases cover a pool
 * without members or results, an unreadable log, a pool with a problem and a missing option value.
 */
#include "organiser/export.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <nlohmann/json.hpp>

#include "support/organiser_run.h"

namespace dribloto::organiser {
namespace {

using nlohmann::json;
using test_support::SmallPool;
using test_support::ToolRun;

TEST(Export, TheWholePoolInOneDocument) {
  auto files = SmallPool(2);
  // Six different weights, one of them negative, show that the order and the sign are kept.
  files["dribloto.wgt"] = "1\r\n2\r\n4\r\n8\r\n16\r\n-32\r\n";
  ToolRun run(files);
  ASSERT_EQ(run.Run({"export"}), 0) << run.complaint();
  const std::string document = run.out();
  const json root = json::parse(document);
  EXPECT_EQ(root["format"], "dribloto-pool");
  EXPECT_EQ(root["version"], 2);
  // JSON lists start at 0, so teams[0] is team 1, picks[62] is the pick for game 63 and
  // results[32] is the winner of game 33.
  ASSERT_EQ(root["teams"].size(), 64u);
  EXPECT_EQ(root["teams"][0], "East Bears");
  EXPECT_EQ(root["teams"][63], "West Red Wings");
  ASSERT_EQ(root["members"].size(), 2u);
  EXPECT_EQ(root["members"][1]["number"], 2);
  EXPECT_EQ(root["members"][1]["name"], "Member 2");
  ASSERT_EQ(root["members"][1]["picks"].size(), 63u);
  EXPECT_EQ(root["members"][1]["picks"][0], "East Hawks");
  EXPECT_EQ(root["members"][1]["picks"][62], "West Red Wings");
  // Two rounds are 32 and 16 games, and games not played have no entry.
  ASSERT_EQ(root["results"].size(), 48u);
  EXPECT_EQ(root["results"][32], "East Bears");
  EXPECT_EQ(root["weights"], json::parse("[1, 2, 4, 8, 16, -32]"));
  EXPECT_EQ(run.files(), files);

  // The same pool goes to a file this time, so standard output must stay empty.
  ASSERT_EQ(run.Run({"export", "-o", "backup.json"}), 0);
  EXPECT_EQ(run.out(), "");
  EXPECT_EQ(run.documents["backup.json"], document);  // the same bytes every time
  EXPECT_TRUE(
      document.starts_with("{\n  \"format\": \"dribloto-pool\",\n  \"version\": 2,\n  \"teams\": "
                           "[\n    \"East Bears\",\n"));
  EXPECT_TRUE(
      document.ends_with("\"\n  ],\n  \"weights\": [1, 2, 4, 8, 16, -32],\n  \"settings\": {},\n  "
                         "\"log\": \"\"\n}\n"));
}

TEST(Export, CarriesTheSettingsAndTheChangeLog) {
  auto files = SmallPool(1);
  // The quotes in the title have to come out escaped, or the document would not parse.
  files["dribloto.cfg"] =
      "title=Office \"pool\"\nregion1=East\nregion2=West\nregion3=South\n"
      "region4=Midwest\n";
  files["dribloto.log"] =
      "2025-03-21 14:02:11 enter: Round 1 (games 1-32)\r\n2025-03-21 14:03:00 note: caf\u00e9\n";
  ToolRun run(files);
  ASSERT_EQ(run.Run({"export"}), 0) << run.complaint();
  EXPECT_NE(
      run.out().find("  \"settings\": {\n    \"title\": \"Office \\\"pool\\\"\",\n"
                     "    \"regions\": [\"East\", \"West\", \"South\", \"Midwest\"]\n  },\n"
                     "  \"log\": \"2025-03-21 14:02:11 enter: Round 1 (games 1-32)\\u000d\\u000a"
                     "2025-03-21 14:03:00 note: caf\u00e9\\u000a\"\n}\n"),
      std::string::npos)
      << run.out();
  // A log that is there but cannot be read stops the export: a copy without
  // it would lose the corrections.
  struct UnreadableLog : MemoryFileSystem {
    // Reading fails for the log alone; every other file is read as usual, so the failure can come
    // from nowhere else.
    int ReadFile(const std::string& name, std::string* contents) override {
      return name == "dribloto.log" ? EISDIR : MemoryFileSystem::ReadFile(name, contents);
    }
  } unreadable;
  unreadable.files() = files;
  ToolRun folder(files);
  folder.through = &unreadable;
  EXPECT_EQ(folder.Run({"export"}), 1);
  // Just the file's name is compared, since the words after it depend on the error.
  EXPECT_TRUE(folder.complaint().starts_with("dribloto.log: ")) << folder.complaint();
}

TEST(Export, APoolWithNoMembersOrResultsHasEmptyLists) {
  auto files = SmallPool(0);
  files.erase("dribloto.001");
  files.erase("dribloto.002");
  // The master file is written again for no members. Left as it was, it would still count two, and
  // their erased files would be reported missing.
  files["dribloto.mas"] = test_support::MasterFile(test_support::TeamNames(), 0);
  ToolRun run(files);
  ASSERT_EQ(run.Run({"export"}), 0) << run.complaint();
  EXPECT_NE(run.out().find("\n  ],\n  \"members\": [],\n  \"results\": [],\n  \"weights\": "),
            std::string::npos)
      << run.out();
}

TEST(Export, RefusesAPoolWithAProblemOrNoTeams) {
  auto files = SmallPool(1);
  files["dribloto.wgt"] = "1\r\n";
  ToolRun run(files);
  EXPECT_EQ(run.Run({"export"}), 1);
  EXPECT_EQ(run.complaint(),
            "dribloto.wgt: ends early: 1 of 6 weights ('dribloto-pool check' lists every problem)");
  // The weights are complete here, so the empty master file is what the export reports.
  ToolRun fresh(
      std::map<std::string, std::string>{{"dribloto.mas", ""},
                                         {"dribloto.dat", ""},
                                         {"dribloto.wgt", "1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n"}});
  EXPECT_EQ(fresh.Run({"export"}), 1);
  EXPECT_EQ(fresh.complaint(),
            "dribloto.mas: the teams are not entered yet (dribloto-pool new, or the dialogue's "
            "first run, enters them)");
  // The same pool gave status 1 above. Status 2 shows that the option without a value is refused
  // before the pool is looked at.
  EXPECT_EQ(fresh.Run({"export", "-o"}), 2);
  EXPECT_EQ(fresh.complaint(), "-o needs a value (try 'dribloto-pool export --help')");
}

}  // namespace
}  // namespace dribloto::organiser
