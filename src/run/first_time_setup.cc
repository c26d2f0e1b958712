#include "run/first_time_setup.h"

#include <string>
#include <utility>

#include "outcomes/results_file.h"
#include "scoring/weights_file.h"
#include "tournament/master_file.h"

namespace dribloto {
namespace {

constexpr const char* kMissingFilesScreen[] = {
    "The data files don't seem to exist.",
    "",
    "If this is the first  time you have run this  program there is nothing",
    "to worry about -- these files have not yet been created (DRIBLOTO will",
    "create them if you continue after this screen).  Also,  if this is the",
    "first time running  DRIBLOTO,  you should print out and read the file:",
    "DRIBLOTO.DOC.",
    "",
    "",
};

}  // namespace

Step RunFirstTimeSetUp(RunState&, Io& io) {
  io.console.Clear();
  for (const char* line : kMissingFilesScreen) io.console.Write(line);
  if (!io.console.AskYesNo("Do you wish to continue (y or n)")) return Step::kEnd;
  // Only a missing file gets its starting contents: when just the weights file
  // was lost, the pool's teams, members and results must survive. A file that
  // exists but cannot be read is left for the next step to report.
  const std::pair<const char*, std::string> kStarting[] = {
      {kMasterFile, ""},
      {kResultsFile, ""},
      {kWeightsFile, WeightsFileContents(StartingWeights())}};
  for (const auto& [name, contents] : kStarting) {
    if (io.files.IsMissing(name)) io.files.Replace(name, contents);
  }
  return Step::kCompletenessTest;
}

}  // namespace dribloto
