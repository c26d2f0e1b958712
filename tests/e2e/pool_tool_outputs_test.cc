// Where dribloto-pool writes the files it is told to (export -o, form): never
// over a pool file, however the path reaches it, and never over what is not
// a regular file; the pool and what stood there stay as they were.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>

#include "command.h"
#include "harness.h"
#include "support/season_script.h"

namespace dribloto::e2e {

using namespace test_support;
namespace {

namespace fs = std::filesystem;

// The dialogue's first run: the teams, no members, no results.
FileMap TeamsOnlyPool() {
  Lines script = {"", "y"};
  Append(script, TeamEntryAnswers(TeamNames()));
  Append(script, {"n", "n"});
  PlainResult run = PlainRun(script);
  EXPECT_EQ(run.exit.code, 0) << run.exit;
  return run.files;
}

// What stands at `path`, as lstat and stat see it: the kind, the inode
// and the size, so that a replaced thing shows as changed.
std::string Standing(const fs::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return "nothing";
  std::string text = std::to_string(info.st_mode) + " " + std::to_string(info.st_ino) + " " +
                     std::to_string(info.st_size);
  if (::stat(path.c_str(), &info) == 0) text += " -> " + std::to_string(info.st_ino);
  return text;
}

TEST(PoolToolOutputs, NeverReplacePoolFilesNorWhatIsNoRegularFile) {
  TempFolder pool(TeamsOnlyPool()), elsewhere;
  const fs::path there = elsewhere.path();
  fs::create_symlink(pool.path() / "dribloto.mas", there / "to-master");
  fs::create_hard_link(pool.path() / "dribloto.wgt", there / "weights-too");
  ASSERT_EQ(::mkfifo((there / "fifo").c_str(), 0644), 0);
  fs::create_symlink("fifo", there / "to-fifo");
  fs::create_directory(there / "folder");
  // A device node can be made only with the privilege for it.
  const bool device = ::mknod((there / "device").c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0;

  struct Case {
    std::string target;
    std::string problem;
  };
  std::vector<Case> cases = {
      {pool / "dribloto.mas", "that is the pool's own file dribloto.mas"},
      {pool / "dribloto.log", "that is the pool's own file dribloto.log"},
      {there / "to-master", "that is the pool's own file dribloto.mas"},
      {there / "weights-too", "that is the pool's own file dribloto.wgt"},
      {there / "fifo", "is a FIFO"},
      {there / "to-fifo", "is a FIFO"},
      {there / "folder", "is a folder"},
  };
  if (device) cases.push_back({there / "device", "is a device"});
  const FileMap before = pool.Files();
  for (const Case& c : cases) {
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"export", "-o", c.target},
          std::vector<std::string>{"export", "--csv", "-o", c.target},
          std::vector<std::string>{"form", c.target}}) {
      SCOPED_TRACE(words[0] + " " + words[1] + " " + c.target);
      const std::string standing = Standing(c.target);
      const CommandResult run = RunPoolTool(words, pool.path());
      EXPECT_EQ(run.exit.code, 1) << run.err;
      EXPECT_EQ(run.err.rfind("dribloto-pool: " + c.target + ": " + c.problem, 0), 0) << run.err;
      EXPECT_EQ(Standing(c.target), standing);
      EXPECT_EQ(pool.Files(), before);
    }
  }
  // A regular file of its own, and a link left dangling, are replaced.
  elsewhere.Write("old.json", "old");
  fs::create_symlink("gone", there / "dangling.html");
  EXPECT_EQ(RunPoolTool({"export", "-o", there / "old.json"}, pool.path()).exit.code, 0);
  EXPECT_NE(*elsewhere.Read("old.json"), "old");
  EXPECT_EQ(RunPoolTool({"form", there / "dangling.html"}, pool.path()).exit.code, 0);
  EXPECT_FALSE(fs::is_symlink(there / "dangling.html"));
  EXPECT_EQ(pool.Files(), before);
}

// The log is written after the change itself: a log that cannot be read
// stops every writing command before it changes anything.
TEST(PoolToolOutputs, ALogThatCannotBeReadStopsAChangeBeforeItIsMade) {
  const Lines teams = TeamNames();
  std::vector<std::string> enter = {"enter"};
  for (size_t k = 0; k < teams.size(); k += 2) enter.push_back(teams[k]);
  TempFolder made(TeamsOnlyPool());
  ASSERT_EQ(RunPoolTool(enter, made.path()).exit.code, 0);
  FileMap files = made.Files();
  files.erase("dribloto.log");
  std::vector<std::string> next = {"enter"};  // Round 2: the first of each pair again
  for (size_t k = 0; k < teams.size(); k += 4) next.push_back(teams[k]);
  const std::vector<std::vector<std::string>> changes = {{"correct", "--yes", "1", teams[1]}, next};
  for (const bool fifo : {true, false}) {
    TempFolder pool(files);
    const fs::path log = pool.path() / "dribloto.log";
    if (fifo) {
      ASSERT_EQ(::mkfifo(log.c_str(), 0644), 0);
    } else {
      fs::create_directory(log);
    }
    for (const std::vector<std::string>& words : changes) {
      SCOPED_TRACE(words[0]);
      const CommandResult run = RunPoolTool(words, pool.path(), std::chrono::seconds(10));
      EXPECT_EQ(run.exit.code, 1);
      EXPECT_NE(run.err.find("dribloto.log: "), std::string::npos) << run.err;
      EXPECT_NE(run.err.find("so none is made"), std::string::npos) << run.err;
      EXPECT_EQ(pool.Files(), files);
    }
  }
}

}  // namespace
}  // namespace dribloto::e2e
