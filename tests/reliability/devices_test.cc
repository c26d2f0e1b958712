// The real program against real devices: printers that cannot be opened, are
// full or whose command fails; a disk that fills up; SIGTERM and SIGHUP while
// it waits for an answer. Each ends the run as it should, with every data
// file written before still whole.
#include <signal.h>
#include <sys/mount.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "memory_run.h"
#include "process.h"
#include "support/season_oracle.h"

namespace dribloto {
namespace {

using reliability::MidSeason;
using reliability::ProcessOptions;
using reliability::ProcessResult;
using reliability::ReportMessage;
using reliability::TempFolder;
using season::Found;
using season::Plan;
using season::Script;
using season::State;

void WriteState(const TempFolder& folder, const State& state) {
  for (const auto& [name, contents] : season::Files(state)) folder.Write(name, contents);
}

Found InspectFolder(const TempFolder& folder, int weights_before) {
  return season::Inspect([&folder](const std::string& name) { return folder.Read(name); },
                         [&folder] { return folder.List(); }, weights_before);
}

std::string Tail(const std::string& output) {
  return output.substr(output.size() > 600 ? output.size() - 600 : 0);
}

TEST(Printer, FaultEndsTheRunAndKeepsWhatWasWritten) {
  struct Printer {
    const char* target;
    const char* message;
  };
  const Printer printers[] = {
      {"/nonexistent-folder/lp0", "Device fault in "},
      {"/dev/full", "Out of paper in "},
      {"|exit 1", "Device fault in "},
      {"|kill -9 $$", "Device fault in "},
  };
  // A member added before the consensus report is printed; a round entered
  // and the weights changed before the result sheets are.
  const Plan plans[] = {{.add = 1, .consensus = true, .rounds = 0},
                        {.rounds = 1, .change_weights = true, .sheets = true, .summary = 'p'}};
  for (const Printer& printer : printers) {
    for (const Plan& plan : plans) {
      TempFolder folder;
      const State from = MidSeason(2, 1);
      WriteState(folder, from);
      const Script script = season::ScriptFor(from, plan);
      ProcessOptions options;
      options.folder = folder.path();
      options.input = reliability::InputOf(script.lines);
      options.env["DRIBLOTO_PRINTER"] = printer.target;
      const ProcessResult result = reliability::RunDribloto(options);
      const std::string where = std::string(printer.target) + (plan.sheets ? " (sheets)" : "");
      EXPECT_TRUE(result.exited && result.exit_status == 1) << where << Tail(result.output);
      EXPECT_EQ(ReportMessage(result.output).rfind(printer.message, 0), 0u)
          << where << Tail(result.output);
      const Found found = InspectFolder(folder, from.weights);
      EXPECT_EQ(found.problems, std::vector<std::string>{}) << where;
      EXPECT_EQ(found.state, script.commits.back().state) << where;
    }
  }
}

// What a printer command writes itself (lp's request id, its errors) must not
// show among the dialogue's lines; only a failure's report quotes it.
TEST(Printer, ACommandsOwnOutputStaysOffTheScreen) {
  struct Case {
    const char* target;
    int exit_status;
    const char* report;
  };
  const Case cases[] = {
      {"|cat > /dev/null; echo 'request id is lineprinter-7 (1 file(s))'; echo 'lp: warning' >&2",
       0, ""},
      {"|cat > /dev/null; echo 'lp: Error - no default destination.' >&2; exit 1", 1,
       "Device fault in end of run (printer: lp: Error - no default destination.)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    TempFolder folder;
    const State from = MidSeason(2, 1);
    WriteState(folder, from);
    ProcessOptions options;
    options.folder = folder.path();
    options.input =
        reliability::InputOf(season::ScriptFor(from, Plan{.consensus = true, .rounds = 0}).lines);
    options.env["DRIBLOTO_PRINTER"] = c.target;
    const ProcessResult result = reliability::RunDribloto(options);
    EXPECT_TRUE(result.exited && result.exit_status == c.exit_status) << Tail(result.output);
    EXPECT_EQ(ReportMessage(result.output), c.report) << Tail(result.output);
    EXPECT_EQ(result.output.find("request id"), std::string::npos) << Tail(result.output);
    EXPECT_EQ(result.output.find("lp: warning"), std::string::npos) << Tail(result.output);
    // The error shows once, inside the report.
    EXPECT_EQ(result.output.find("lp: Error"), result.output.rfind("lp: Error"));
  }
}

// Adds one member to a pool of two on a disk that cannot take a picks file.
void ExpectDiskFull(const TempFolder& folder, const ProcessOptions& limited) {
  const State from = MidSeason(2, 1);
  const Script script = season::ScriptFor(from, Plan{.add = 1, .rounds = 0});
  ProcessOptions options = limited;
  options.folder = folder.path();
  options.input = reliability::InputOf(script.lines);
  const ProcessResult full = reliability::RunDribloto(options);
  EXPECT_TRUE(full.exited && full.exit_status == 1) << Tail(full.output);
  EXPECT_EQ(ReportMessage(full.output).rfind("Disk full in ", 0), 0u) << Tail(full.output);
  Found found = InspectFolder(folder, from.weights);
  EXPECT_EQ(found.problems, std::vector<std::string>{});
  EXPECT_EQ(found.temporaries, std::vector<std::string>{});
  EXPECT_EQ(found.state, from);
}

TEST(DiskFull, FileSizeLimitEndsTheRunAndTheNextRunResumes) {
  TempFolder folder;
  WriteState(folder, MidSeason(2, 1));
  ProcessOptions limited;
  limited.file_size_limit = 600;  // below the size of a picks file
  ExpectDiskFull(folder, limited);

  const State from = MidSeason(2, 1);
  const Script script = season::ScriptFor(from, Plan{.add = 1, .rounds = 0});
  ProcessOptions options;
  options.folder = folder.path();
  options.input = reliability::InputOf(script.lines);
  const ProcessResult result = reliability::RunDribloto(options);
  EXPECT_TRUE(result.exited && result.exit_status == 0) << Tail(result.output);
  EXPECT_EQ(InspectFolder(folder, from.weights).state, script.end);
}

TEST(DiskFull, FullFileSystem) {
  TempFolder mount_point;
  if (mount("dribloto-test", mount_point.path().c_str(), "tmpfs", 0, "size=256k") != 0) {
    GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
  }
  WriteState(mount_point, MidSeason(2, 1));
  {
    // Fill what is left, so that no new file can take a block.
    std::ofstream filler(mount_point / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), block.size())) {
    }
  }
  ExpectDiskFull(mount_point, ProcessOptions{});
  mount_point.Remove("filler");
  umount(mount_point.path().c_str());
}

TEST(Signals, TerminationWhileWaitingForAnAnswerEndsTheRun) {
  for (int sig : {SIGTERM, SIGHUP}) {
    TempFolder folder;
    const State from = MidSeason(2, 1);
    WriteState(folder, from);
    Script script = season::ScriptFor(from, Plan{.add = 1, .rounds = 0});
    // Up to the first game of the new member's picks, then it waits.
    script.lines.resize(6);
    ProcessOptions options;
    options.folder = folder.path();
    options.input = reliability::InputOf(script.lines);
    options.keep_input_open = true;
    options.signal_when = "1 or 2? ";
    options.signal = sig;
    options.timeout_s = 20;
    const ProcessResult result = reliability::RunDribloto(options);
    EXPECT_FALSE(result.timed_out) << sig;
    EXPECT_TRUE(result.exited && result.exit_status == 128 + sig) << sig << Tail(result.output);
    EXPECT_EQ(InspectFolder(folder, from.weights).state, from);
    EXPECT_EQ(folder.List().size(), season::Files(from).size());
  }
}

}  // namespace
}  // namespace dribloto
