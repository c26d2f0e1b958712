// Files that are missing or short where the dialogue needs them: the run ends
// with the fatal error report naming the failure, and writes nothing; a data
// file removed between runs brings the missing-files screen, which recreates
// only that file.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "console/file_system.h"
#include "memory_run.h"
#include "support/memory_file_system.h"
#include "support/season_oracle.h"

namespace dribloto {
namespace {

using reliability::MidSeason;
using reliability::ReportMessage;
using reliability::RunInMemory;
using reliability::WriteSeasonFiles;
using season::Plan;
using season::State;

// Takes a file away when it is read for the `nth` time: the results file
// removed while the run is on, after the data-file test has seen it.
class VanishingFile : public MemoryFileSystem {
 public:
  VanishingFile(std::string name, int nth) : name_(std::move(name)), nth_(nth) {}
  int ReadFile(const std::string& name, std::string* contents) override {
    if (name == name_ && ++reads_ == nth_) Remove(name);
    return MemoryFileSystem::ReadFile(name, contents);
  }

 private:
  std::string name_;
  int nth_;
  int reads_ = 0;
};

std::string WithoutLastLine(const std::string& contents) {
  return contents.substr(0, contents.rfind("\r\n", contents.size() - 3) + 2);
}

TEST(DamagedFiles, MissingOrShortFileEndsTheRunWithTheReportAndWritesNothing) {
  struct Case {
    const char* what;
    std::function<void(MemoryFileSystem&)> damage;
    Plan plan;
    const char* message;
  };
  const Plan to_consensus{.consensus = true, .rounds = 0};
  const Plan to_scoring{.rounds = 0};
  const Case cases[] = {
      {"picks file missing, consensus report",
       [](MemoryFileSystem& fs) { fs.Remove("dribloto.002"); }, to_consensus, "File not found in "},
      {"picks file missing, scoring", [](MemoryFileSystem& fs) { fs.Remove("dribloto.003"); },
       to_scoring, "File not found in "},
      {"picks file of 63 lines",
       [](MemoryFileSystem& fs) {
         fs.Set("dribloto.002", WithoutLastLine(fs.Get("dribloto.002")));
       },
       to_scoring, "Input past end of file in "},
      {"picks file of 63 lines, consensus report",
       [](MemoryFileSystem& fs) {
         fs.Set("dribloto.001", WithoutLastLine(fs.Get("dribloto.001")));
       },
       to_consensus, "Input past end of file in "},
      {"weights file of five numbers",
       [](MemoryFileSystem& fs) { fs.Set("dribloto.wgt", "1\r\n2\r\n3\r\n4\r\n5\r\n"); },
       to_scoring, "Input past end of file in "},
  };
  for (const Case& c : cases) {
    MemoryFileSystem memory;
    WriteSeasonFiles(memory, MidSeason(3, 1));
    c.damage(memory);
    const auto before = memory.files();
    reliability::MemoryOutcome outcome =
        RunInMemory(memory, season::ScriptFor(MidSeason(3, 1), c.plan).lines);
    EXPECT_EQ(outcome.status, 1) << c.what;
    EXPECT_EQ(ReportMessage(outcome.transcript).rfind(c.message, 0), 0u)
        << c.what << ": " << ReportMessage(outcome.transcript);
    EXPECT_EQ(memory.files(), before) << c.what;
  }
}

TEST(DamagedFiles, ResultsFileRemovedWhileTheRunIsOn) {
  // Read once by the data-file test, then gone when outcome entry reads it.
  VanishingFile memory("dribloto.dat", 2);
  WriteSeasonFiles(memory, MidSeason(3, 2));
  reliability::MemoryOutcome outcome =
      RunInMemory(memory, season::ScriptFor(MidSeason(3, 2), Plan{.rounds = 1}).lines);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(ReportMessage(outcome.transcript).rfind("File not found in ", 0), 0u)
      << ReportMessage(outcome.transcript);
  EXPECT_FALSE(memory.Exists("dribloto.dat"));
  EXPECT_EQ(memory.Get("dribloto.mas"), season::MasterFile(3));
}

TEST(DamagedFiles, DataFileRemovedBetweenRunsIsRecreatedAlone) {
  for (const char* removed : {"dribloto.dat", "dribloto.wgt"}) {
    State from = MidSeason(3, 2, 1);
    MemoryFileSystem memory;
    WriteSeasonFiles(memory, from);
    memory.Remove(removed);
    from.results_exists = memory.Exists("dribloto.dat");
    from.weights_exists = memory.Exists("dribloto.wgt");
    season::Script script = season::ScriptFor(from, Plan{.rounds = 1, .summary = 's'});
    reliability::MemoryOutcome outcome = RunInMemory(memory, script.lines);
    EXPECT_EQ(outcome.status, 0) << removed;
    EXPECT_NE(outcome.transcript.find("The data files don't seem to exist."), std::string::npos);
    season::Found found = reliability::InspectMemory(memory, 0);
    EXPECT_EQ(found.problems, std::vector<std::string>{}) << removed;
    // The teams and members survive; the lost file starts over.
    EXPECT_EQ(found.state, script.end) << removed;
    EXPECT_EQ(found.state.members, 3) << removed;
  }
}

}  // namespace
}  // namespace dribloto
