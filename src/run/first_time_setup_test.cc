/*
 * Checks the set-up phase for what it shows, which files it creates and which it leaves alone.
 * Most tests call RunFirstTimeSetUp directly on an in-memory file system and compare the whole set
 * of files afterwards; one goes through the full run to see a refusal end it normally.
 */
#include "run/first_time_setup.h"

#include <cerrno>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/memory_file_system.h"
#include "support/pool_builders.h"

namespace dribloto {
namespace {

using test_support::kStartingWeights;

TEST(FirstTimeSetUp, ScreenAsksUntilOneLetterThenCreatesTheFiles) {
  // Only a single letter is accepted, so "yes" makes the question appear a second time.
  TestRun run({"yes", "y"});
  EXPECT_EQ(RunFirstTimeSetUp(run.state, run.io), Step::kCompletenessTest);
  EXPECT_EQ(run.screen.transcript(),
            "\fThe data files don't seem to exist.\n"
            "\n"
            "If this is the first  time you have run this  program there is nothing\n"
            "to worry about -- these files have not yet been created (DRIBLOTO will\n"
            "create them if you continue after this screen).  Also,  if this is the\n"
            "first time running  DRIBLOTO,  you should print out and read the file:\n"
            "DRIBLOTO.DOC.\n"
            "\n"
            "\n"
            "Do you wish to continue (y or n)? yes\n"
            "Do you wish to continue (y or n)? y\n");
  const std::map<std::string, std::string> created = {
      {kMasterFile, ""}, {kResultsFile, ""}, {kWeightsFile, kStartingWeights}};
  EXPECT_EQ(run.fs.files(), created);
  // Six lines of "1" with carriage return and line feed take 6 x 3 = 18 bytes.
  EXPECT_EQ(kStartingWeights.size(), 18u);
}

TEST(FirstTimeSetUp, NoEndsTheRunWithoutAFile) {
  // The first answer satisfies the opening screen's wait; the second declines, and shows that a
  // capital letter is accepted.
  TestRun run({"any key", "N"});
  EXPECT_EQ(run.RunAll(), 0);
  EXPECT_TRUE(run.fs.files().empty());
  EXPECT_THAT(run.screen.transcript(), testing::EndsWith("Do you wish to continue (y or n)? N\n"));
}

TEST(FirstTimeSetUp, CreatesOnlyTheMissingFiles) {
  for (const char* missing : {kMasterFile, kResultsFile, kWeightsFile}) {
    TestRun run({"y"});
    std::map<std::string, std::string> expected = {{kMasterFile, "\"kept master\"\r\n"},
                                                   {kResultsFile, "\"kept result\"\r\n"},
                                                   {kWeightsFile, "3\r\n"}};
    for (const auto& [name, contents] : expected) {
      if (name != missing) run.fs.Set(name, contents);
    }
    // Wrapping the pointer in a string makes this compare the text of the names, not their
    // addresses. Only the weights file starts with contents.
    expected[missing] = std::string(missing) == kWeightsFile ? kStartingWeights : "";
    EXPECT_EQ(RunFirstTimeSetUp(run.state, run.io), Step::kCompletenessTest);
    // Comparing the whole map also catches a kept file that was changed or an extra one that was
    // created.
    EXPECT_EQ(run.fs.files(), expected) << missing;
  }
}

TEST(FirstTimeSetUp, AFileThatExistsButCannotBeReadIsNotReplaced) {
  TestRun run({"y"});
  run.fs.Set(kMasterFile, "\"kept master\"\r\n");
  FaultyFileSystem faulty(run.fs);
  faulty.FailAt(1, EACCES, false);  // the master file's first read
  // A separate DataFiles and Io send the phase through the faulty layer, while run.fs still shows
  // what was really stored.
  DataFiles files(faulty);
  Io io{run.console, run.printer, files};
  EXPECT_EQ(RunFirstTimeSetUp(run.state, io), Step::kCompletenessTest);
  EXPECT_EQ(run.fs.Get(kMasterFile), "\"kept master\"\r\n");
  // The weights file is truly missing, so it is created even though the master file could not be
  // read.
  EXPECT_EQ(run.fs.Get(kWeightsFile), kStartingWeights);
}

}  // namespace
}  // namespace dribloto
