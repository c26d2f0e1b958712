/*
 * Drives `config` through the tool and checks what it prints, stores and logs. The first test is
 * one chain of runs on the same pool, where later steps build on the settings that earlier ones
 * left. The second gives each case a fresh pool and expects to find it untouched.
 */
#include "organiser/config.h"

#include <gtest/gtest.h>

#include "support/organiser_run.h"

namespace dribloto::organiser {
namespace {

using test_support::SmallPool;
using test_support::ToolRun;

TEST(Config, SetsListsPrintsAndUnsets) {
  ToolRun run(SmallPool(1));
  EXPECT_EQ(run.Run({"config"}), 0);
  EXPECT_EQ(run.out(),
            "title    not set (the page says \"Pool standings\")\n"
            "regions  not set (\"Division 1\" to \"Division 4\")\n");
  // Not set: no output and exit status 1, which a script can test.
  EXPECT_EQ(run.Run({"config", "title"}), 1);
  EXPECT_EQ(run.out(), "");

  ASSERT_EQ(run.Run({"config", "title", "Office pool 2027"}), 0) << run.complaint();
  // C3 A9 is one letter in UTF-8 and must come back unchanged in the file, the listing and the
  // log. The s behind it is no hex digit, so the escape ends there.
  ASSERT_EQ(run.Run({"config", "regions", "East", "West", "South", "Mid\xC3\xA9st"}), 0);
  EXPECT_EQ(run.files()["dribloto.cfg"],
            "title=Office pool 2027\nregion1=East\nregion2=West\nregion3=South\n"
            "region4=Mid\xC3\xA9st\n");
  EXPECT_EQ(run.Run({"config"}), 0);
  EXPECT_EQ(run.out(),
            "title    \"Office pool 2027\"\n"
            "regions  \"East\" \"West\" \"South\" \"Mid\xC3\xA9st\"\n");
  EXPECT_EQ(run.Run({"config", "regions"}), 0);
  EXPECT_EQ(run.out(), "East\nWest\nSouth\nMid\xC3\xA9st\n");

  ASSERT_EQ(run.Run({"config", "--unset", "title"}), 0);
  EXPECT_EQ(run.files()["dribloto.cfg"],
            "region1=East\nregion2=West\nregion3=South\nregion4=Mid\xC3\xA9st\n");
  // Three lines for three changes: the runs that only list or print leave no line.
  EXPECT_EQ(run.files()["dribloto.log"],
            "2025-03-21 14:02:11 config: title \"Office pool 2027\"\n"
            "2025-03-21 14:02:11 config: regions \"East\" \"West\" \"South\" \"Mid\xC3\xA9st\"\n"
            "2025-03-21 14:02:11 config: unset title\n");
}

TEST(Config, RefusesWhatCannotBeASetting) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string complaint;
  };
  const std::string hint = " (try 'dribloto-pool config --help')";
  const std::string storable =
      " cannot be a setting: it must be UTF-8 text of 1 to 200 bytes, with no control character "
      "and no blank at either end";
  // Status 2 comes with the hint, for an unknown key or a wrong number of words; status 1 comes
  // without it, for a value that cannot be stored or a repeated name. The title of 201 bytes is
  // one over the limit.
  const std::vector<Case> cases = {
      {{"colour"}, 2, "no setting \"colour\" (the settings are title and regions)" + hint},
      {{"--unset"}, 2, "--unset takes one KEY" + hint},
      {{"title", "Office", "pool"}, 2, "title takes one TEXT (quote one with blanks in it)" + hint},
      {{"regions", "East", "West", "South"}, 2, "regions takes four names, regions 1 to 4" + hint},
      {{"title", " Office"}, 1, "\" Office\"" + storable},
      // Shown as the dialogue's code page shows them.
      {{"title", "Tab\there"}, 1, "\"Tab\xE2\x97\x8Bhere\"" + storable},
      {{"title", "\xFF"}, 1, "\"\xC2\xA0\"" + storable},
      {{"title", std::string(201, 'a')}, 1, "\"" + std::string(201, 'a') + "\"" + storable},
      {{"regions", "East", "West", "East", "North"}, 1, "two regions named \"East\""},
  };
  for (const Case& c : cases) {
    ToolRun run(SmallPool(1));
    std::vector<std::string> words = {"config"};
    words.insert(words.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(run.Run(words), c.status) << c.complaint;
    EXPECT_EQ(run.complaint(), c.complaint);
    // Equal to a fresh pool, so neither a settings file nor a log was written.
    EXPECT_EQ(run.files(), SmallPool(1));
  }
  ToolRun empty;
  // The title itself is fine, so ChangeSetting passes it and the refusal comes from the folder,
  // which holds no pool.
  EXPECT_EQ(empty.Run({"config", "title", "T"}), 1);
  EXPECT_TRUE(empty.files().empty());
}

}  // namespace
}  // namespace dribloto::organiser
