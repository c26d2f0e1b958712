// Writes the benchmark's pools as pool folders, for the programs and the
// pages made from them: 15 members (bench/standings_bench.h's shape), after
// Round 1, 2 and 3, each through the data files' own writers.
//
// usage: write_pools FOLDER [SEED] [STYLE] [WEIGHTS] [NAMES]
// makes FOLDER/round1, FOLDER/round2 and FOLDER/round3 in the folder FOLDER;
// STYLE is "realistic" (the default) or "uniform", WEIGHTS "doubling" (1 2
// 4 8 16 32, the default) or "flat" (all 1), NAMES "plain" ("Team 1" to
// "Team 64", the default) or "awkward" (a few of them markup, right to left,
// with commas, an equals sign or letters beyond ASCII).
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/data_files.h"
#include "console/failure.h"
#include "console/file_system.h"
#include "outcomes/results_file.h"
#include "pool/picks_file.h"
#include "scoring/weights_file.h"
#include "support/pool_generator.h"
#include "tournament/master_file.h"

namespace {

using namespace dribloto;

void WriteFolder(const std::string& folder, const Pool& pool) {
  if (::mkdir(folder.c_str(), 0755) != 0) throw Failure("cannot make the folder", folder);
  RealFileSystem disk(folder);
  DataFiles files(disk);
  WriteMasterFile(files, pool.teams, static_cast<int16_t>(pool.members.size()));
  for (size_t k = 0; k < pool.members.size(); ++k) {
    WritePicksFile(files, static_cast<int>(k) + 1, pool.members[k]);
  }
  WriteWeightsFile(files, pool.weights);
  PickList winners{};
  for (int slot = 1; slot <= pool.results.played(); ++slot)
    winners[slot] = pool.results.Winner(slot);
  for (int round = 1; bracket::Boundary(round) <= pool.results.played(); ++round) {
    StoreRound(files, winners, round);
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2 || argc > 6) {
    std::fputs(
        "usage: write_pools FOLDER [SEED] [realistic|uniform] [doubling|flat] [plain|awkward]\n",
        stderr);
    return 2;
  }
  const std::string folder = argv[1];
  const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  const bool uniform = argc > 3 && std::string(argv[3]) == "uniform";
  const bool flat = argc > 4 && std::string(argv[4]) == "flat";
  TeamList teams;
  for (int team = 1; team <= bracket::kTeams; ++team) teams[team] = "Team " + std::to_string(team);
  const bool awkward = argc > 5 && std::string(argv[5]) == "awkward";
  if (awkward) {
    teams[1] = "<script>alert(1)</script>";
    teams[2] = "</SCRIPT><!-- & &amp;";
    teams[17] = "O'Neil, Sons & Co";
    teams[18] = "Tom=Jerry";
    teams[33] = "Zo\u00EB K\u00F6ln \u6771\u4EAC";
    teams[49] = "\u202EslwO htuoS";  // a right-to-left override left open
  }
  try {
    for (int round = 1; round <= 3; ++round) {
      Pool pool =
          test_support::GeneratePool({.members = 15,
                                      .results = bracket::Boundary(round),
                                      .style = uniform ? test_support::PickStyle::kUniform
                                                       : test_support::PickStyle::kRealistic,
                                      .seed = seed,
                                      .weights = flat ? RoundWeights{0, 1, 1, 1, 1, 1, 1}
                                                      : RoundWeights{0, 1, 2, 4, 8, 16, 32}},
                                     teams);
      if (awkward) {
        pool.members[0].name = "<img src=x onerror=alert(1)>";
        pool.members[1].name = "\u202ElaH";
      }
      WriteFolder(folder + "/round" + std::to_string(round), pool);
    }
  } catch (const Failure& failure) {
    std::fprintf(stderr, "write_pools: %s: %s\n", failure.detail().c_str(), failure.what());
    return 1;
  }
  return 0;
}
