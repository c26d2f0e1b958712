/*
 * Runs `check` on a whole pool, a damaged one and an empty folder. The first test compares the
 * full report to the letter, while the second looks only for the lines it is about. A ToolRun
 * starts from its own set of files, so the cases share no state.
 */
#include "organiser/check.h"

#include <gtest/gtest.h>

#include "support/organiser_run.h"

namespace dribloto::organiser {
namespace {

using test_support::SmallPool;
using test_support::ToolRun;

TEST(Check, ShowsTheStateAndEveryProblemAndFailsOnAny) {
  // Two rounds are 32 + 16 = 48 of the 63 games, so Round 3 is next.
  ToolRun clean(SmallPool(2));
  EXPECT_EQ(clean.Run({"check"}), 0);
  EXPECT_EQ(clean.out(),
            "pool:     .\n"
            "teams:    entered\n"
            "title:    not set\n"
            "regions:  \"Division 1\" \"Division 2\" \"Division 3\" \"Division 4\"\n"
            "members:  2 of 15 (\"Member 1\" \"Member 2\")\n"
            "results:  48 of 63 games, rounds 1-2 in; next: Round 3\n"
            "weights:  1 1 1 1 1 1\n"
            "no problems\n");

  auto files = SmallPool(6);
  // The member count stays 2 while the name of member 1 goes with its file, so the report says 2
  // of 15 but names only Member 2.
  files.erase("dribloto.001");
  files["dribloto.wgt.new"] = "1\r\n";
  files["dribloto.cfg"] =
      "title=Office pool\nregion1=East\nregion2=West, far\ncolour=red\n"
      "region3=South\nregion4=Midwest\n";
  ToolRun damaged(files);
  const auto before = damaged.files();
  EXPECT_EQ(damaged.Run({"check"}), 1);
  EXPECT_EQ(damaged.out(),
            "pool:     .\n"
            "teams:    entered\n"
            "title:    \"Office pool\"\n"
            "regions:  \"East\" \"West, far\" \"South\" \"Midwest\"\n"
            "members:  2 of 15 (\"Member 2\")\n"
            "results:  all 63 games in: the tournament is over\n"
            "weights:  1 1 1 1 1 1\n"
            "3 problems:\n"
            "dribloto.001: missing (member 1 of 2)\n"
            "dribloto.cfg: line 4: unknown setting\n"
            "dribloto.wgt.new: leftover temporary file of an interrupted save (never read; may be "
            "deleted)\n");
  // Even the leftover temporary file must stay where it is.
  EXPECT_EQ(damaged.files(), before);
  EXPECT_EQ(damaged.Run({"check", "extra"}), 2);
  EXPECT_EQ(damaged.complaint(), "check takes no arguments (try 'dribloto-pool check --help')");
}

TEST(Check, AnEmptyFolderIsMissingItsThreeDataFiles) {
  ToolRun empty;
  EXPECT_EQ(empty.Run({"check"}), 1);
  EXPECT_NE(empty.out().find("teams:    not entered\n"), std::string::npos);
  for (const char* file : {"dribloto.mas", "dribloto.dat", "dribloto.wgt"}) {
    EXPECT_NE(
        empty.out().find(std::string(file) + ": missing (the dialogue's first run creates it)"),
        std::string::npos)
        << file;
  }
}

}  // namespace
}  // namespace dribloto::organiser
