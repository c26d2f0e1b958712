// The real program in a pool folder where something that is not a data file
// stands in one's place: a FIFO, a link to an endless device, a folder, a link
// loop, a file far too large. The run must neither hang nor run out of
// memory: it ends with the fatal error report naming the file, and writes
// nothing.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "memory_run.h"
#include "process.h"
#include "support/season_oracle.h"

namespace dribloto {
namespace {

namespace fs = std::filesystem;
using reliability::MidSeason;
using reliability::ProcessOptions;
using reliability::ProcessResult;
using reliability::TempFolder;
using season::Plan;
using season::State;

TEST(HostileFolders, DialogueEndsWithTheReportNamingTheFile) {
  struct Plant {
    const char* what;
    std::function<void(const std::string& path)> make;
    const char* message;
    // Whether it opens for reading: then the data-file test names it at
    // once, as no set-up could make a data file of it. What cannot be opened
    // is missing as far as that test can tell.
    bool opens;
  };
  const Plant plants[] = {
      {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
       "Not a regular file", true},
      {"a link to /dev/zero",
       [](const std::string& path) { fs::create_symlink("/dev/zero", path); }, "Not a regular file",
       true},
      {"a folder", [](const std::string& path) { fs::create_directory(path); }, "Is a folder",
       true},
      {"a link loop", [](const std::string& path) { fs::create_symlink(path, path); },
       "Too many levels of links", false},
      {"a huge file",
       [](const std::string& path) {
         std::ofstream(path, std::ios::binary) << "\"x\"\r\n";
         fs::resize_file(path, 3 << 20);
       },
       "File too large", true},
  };
  struct File {
    const char* name;
    const char* step;  // where the run first reads it
    bool tested;       // the data-file test opens it
  };
  const File files[] = {
      {"dribloto.mas", "completeness test", true},
      {"dribloto.dat", "outcome entry", true},
      {"dribloto.wgt", "round weights", true},
      {"dribloto.002", "consensus report", false},
  };
  const State from = MidSeason(2, 1);
  for (const Plant& plant : plants) {
    for (const File& file : files) {
      const std::string where = std::string(plant.what) + " as " + file.name;
      TempFolder folder;
      for (const auto& [name, contents] : season::Files(from)) folder.Write(name, contents);
      folder.Remove(file.name);
      plant.make(folder / file.name);
      std::vector<std::string> lines =
          season::ScriptFor(from, Plan{.consensus = true, .rounds = 0}).lines;
      const bool named_at_test = file.tested && plant.opens;
      // Else the set-up screen comes first: continue, creating what is missing.
      if (file.tested && !plant.opens) lines.insert(lines.begin() + 1, "y");
      ProcessOptions options;
      options.folder = folder.path();
      options.input = reliability::InputOf(lines);
      options.env["DRIBLOTO_PRINTER"] = "/dev/null";
      options.timeout_s = 20;
      const ProcessResult result = reliability::RunDribloto(options);
      EXPECT_FALSE(result.timed_out) << where;
      EXPECT_TRUE(result.exited && result.exit_status == 1) << where;
      EXPECT_EQ(reliability::ReportMessage(result.output),
                std::string(plant.message) + " in " +
                    (named_at_test ? "data-file test" : file.step) + " (" + file.name + ")")
          << where << "\n"
          << result.output.substr(result.output.size() > 400 ? result.output.size() - 400 : 0);
      // Nothing written: every other file as it was, and nothing new.
      for (const auto& [name, contents] : season::Files(from)) {
        if (name != file.name) {
          EXPECT_EQ(folder.Read(name), contents) << where << ": " << name;
        }
      }
      EXPECT_EQ(folder.List().size(), season::Files(from).size()) << where;
    }
  }
}

}  // namespace
}  // namespace dribloto
