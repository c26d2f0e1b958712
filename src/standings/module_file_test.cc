#include "standings/module_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace dribloto::standings {
namespace {

using test_support::TempFolder;

// A build tree holds the module beside the program; an installed one under
// share/dribloto/ of the prefix; the first that is a regular file wins.
TEST(FindWhatIfModule, TakesTheBuildTreesThenTheInstalledOne) {
  TempFolder prefix;
  std::filesystem::create_directories(prefix.path() / "bin");
  std::filesystem::create_directories(prefix.path() / "share/dribloto");
  const std::string bin = prefix / "bin";
  EXPECT_EQ(FindWhatIfModule(bin), "");
  const std::string installed("\0asm installed", 14), built("\0asm built", 10);
  prefix.Write("share/dribloto/dribloto-what-if.wasm", installed);
  EXPECT_EQ(FindWhatIfModule(bin), installed);
  prefix.Write("bin/dribloto-what-if.wasm", built);
  EXPECT_EQ(FindWhatIfModule(bin), built);
  EXPECT_EQ(FindWhatIfModule(""), "");
}

// Something else in the module's place is passed over: a FIFO is never
// waited on, and a folder, an empty file or one that is not WebAssembly is
// no module.
TEST(FindWhatIfModule, PassesOverWhatIsNoModule) {
  TempFolder prefix;
  std::filesystem::create_directories(prefix.path() / "bin");
  std::filesystem::create_directories(prefix.path() / "share/dribloto");
  const std::string bin = prefix / "bin";
  ASSERT_EQ(::mkfifo((bin + "/dribloto-what-if.wasm").c_str(), 0600), 0);
  for (const std::string& bytes : {std::string(), std::string("<html>"), std::string("\0as", 3)}) {
    prefix.Write("share/dribloto/dribloto-what-if.wasm", bytes);
    EXPECT_EQ(FindWhatIfModule(bin), "") << bytes;
  }
  std::filesystem::remove(prefix.path() / "share/dribloto/dribloto-what-if.wasm");
  std::filesystem::create_directory(prefix.path() / "share/dribloto/dribloto-what-if.wasm");
  EXPECT_EQ(FindWhatIfModule(bin), "");
}

TEST(ProgramFolder, IsTheFolderOfTheRunningTest) {
  const std::string folder = ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
}  // namespace dribloto::standings
