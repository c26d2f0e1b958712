/*
 * Checks that settings survive writing and reading, that bad lines cost only themselves, and which
 * values may be stored. A file system in memory serves the round trip, while the unreadable file
 * needs a real temporary folder.
 */
#include "console/pool_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "console/failure.h"
#include "support/memory_file_system.h"

namespace dribloto {
namespace {

TEST(PoolSettings, WrittenAndReadBackAndNamesTheRegions) {
  MemoryFileSystem fs;
  EXPECT_EQ(ReadSettings(fs).settings, PoolSettings{});
  EXPECT_EQ(RegionName({}, 3), "Division 3");
  const PoolSettings settings{"Office pool, 2027", {"East", "West", "Łódź Süd", "Midwest"}};
  WriteSettings(fs, settings);
  EXPECT_EQ(fs.Get(kSettingsFile),
            "title=Office pool, 2027\nregion1=East\nregion2=West\nregion3=Łódź Süd\n"
            "region4=Midwest\n");
  const ParsedSettings read = ReadSettings(fs);
  EXPECT_EQ(read.settings, settings);
  EXPECT_TRUE(read.problems.empty());
  EXPECT_EQ(RegionName(read.settings, 3), "Łódź Süd");
  // With nothing set the file has no bytes at all, not keys with empty values, which would be
  // refused on reading.
  EXPECT_EQ(FormatSettings({"", {}}), "");
}

// The title survives the bad lines around it. Only region1 is valid, so it is dropped as well, and
// that problem comes last without a line number because it belongs to no single line.
TEST(PoolSettings, BadLinesArePassedOverWithTheirLineNumbers) {
  const ParsedSettings parsed = ParseSettings(
      "title=A=B\r\n"  // an editor's line end, and '=' inside a value
      "colour=blue\n"  // no such key
      "region1=East\n"
      "region2= West\n"  // a blank at an end
      "region5=Five\n"   // no fifth region
      "no equals sign\n"
      "region3=\x1b[2J\n"  // a control character
      "region4=\xc3\n");   // not UTF-8
  EXPECT_EQ(parsed.settings.title, "A=B");
  EXPECT_TRUE(parsed.settings.regions.empty());
  EXPECT_EQ(
      parsed.problems,
      (std::vector<std::string>{
          "line 2: unknown setting", "line 4: not a setting (key=value)", "line 5: unknown setting",
          "line 6: not a setting (key=value)", "line 7: not a setting (key=value)",
          "line 8: not a setting (key=value)", "the regions need all four names"}));
}

TEST(PoolSettings, StorableValues) {
  for (const char* good : {"East", "Côte d'Azur", "東京", "a, b \"c\""}) {
    EXPECT_TRUE(IsStorableSetting(good)) << good;
  }
  // \xc2\x85 is a C1 control, \xed\xa0\x80 a surrogate and \xc0\xaf an overlong form; the last
  // value is one byte over the limit.
  for (const std::string& bad :
       {std::string(), std::string(" East"), std::string("East "), std::string("a\tb"),
        std::string("a\x7f"), std::string("\xc2\x85"), std::string("\xed\xa0\x80"),
        std::string("\xc0\xaf"), std::string(kLongestSetting + 1, 'x')}) {
    EXPECT_FALSE(IsStorableSetting(bad)) << bad;
  }
}

TEST(PoolSettings, AFileThatCannotBeReadIsAFailureNamingIt) {
  char folder[] = "/tmp/settings-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string path = std::string(folder) + "/" + kSettingsFile;
  // Reading a folder fails even for root, whom missing read permission would not stop.
  ASSERT_EQ(mkdir(path.c_str(), 0700), 0);  // a folder in the file's place
  RealFileSystem fs(folder);
  try {
    ReadSettings(fs);
    // Without this the test would pass when nothing is thrown.
    ADD_FAILURE() << "read a folder as the settings";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.detail(), kSettingsFile);
  }
  // The inner folder goes first, as rmdir removes only empty ones.
  rmdir(path.c_str());
  rmdir(folder);
}

}  // namespace
}  // namespace dribloto
