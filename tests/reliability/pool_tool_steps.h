// For the reliability tests of the organiser's tool: the writing command
// to run next on a pool folder, chosen at random, and what it must leave.
#pragma once

#include <map>
#include <random>
#include <string>
#include <vector>

#include "console/file_system.h"
#include "organiser/inspection.h"
#include "support/organiser_run.h"

namespace dribloto::reliability {

using Files = std::map<std::string, std::string>;

struct ToolStep {
  std::vector<std::string> words;  // a restore's FILE is "pool.json"
  std::string document;            // what a restore reads
};

// The data files of a folder: the pool files but the log, temporary files
// and the empty lock file a killed run leaves.
inline Files DataFilesOf(const Files& files) {
  Files data;
  for (const auto& [name, bytes] : files) {
    if (name.rfind("dribloto.", 0) == 0 && name != "dribloto.log" && name != kLockFile &&
        !organiser::IsTemporaryName(name)) {
      data[name] = bytes;
    }
  }
  return data;
}

// A restore into an empty folder, a round entered with random winners, or
// a random result corrected.
inline ToolStep NextToolStep(const Files& files, std::mt19937& rng) {
  using namespace test_support;
  if (files.count("dribloto.mas") == 0) {
    const Choices picks = ChoicesFrom([&rng](int) { return static_cast<int>(rng() % 2 + 1); });
    const Choices outcome = ChoicesFrom([&rng](int) { return static_cast<int>(rng() % 2 + 1); });
    ToolRun exporter(PoolFolderFiles({{picks, outcome}, outcome, static_cast<int>(rng() % 3)}));
    exporter.Run({"export"});
    return {{"restore", "pool.json"}, exporter.out()};
  }
  MemoryFileSystem fs;
  fs.files() = files;
  const organiser::Inspection inspection = organiser::Inspect(fs, {});
  const Results& results = inspection.pool.results;
  const int rounds = inspection.rounds_in();
  PickList winners = organiser::WinnersOf(results);
  if (rounds < 6 && (rounds == 0 || rng() % 3 != 0)) {
    ToolStep step{{"enter"}, ""};
    for (int slot = bracket::FirstSlot(rounds + 1); slot <= bracket::LastSlot(rounds + 1); ++slot) {
      const auto [a, b] = organiser::ContenderNames(inspection.pool.teams, winners, slot);
      step.words.push_back(std::to_string(slot) + "=" + (rng() % 2 == 0 ? a : b));
    }
    return step;
  }
  const int game = static_cast<int>(rng() % results.count()) + 1;
  const auto [a, b] = organiser::ContenderNames(inspection.pool.teams, winners, game);
  return {{"correct", "--yes", std::to_string(game), winners[game] == a ? b : a}, ""};
}

// The folder's files once `step` has run on `files` in full.
inline Files AfterToolStep(const Files& files, const ToolStep& step) {
  test_support::ToolRun run(files);
  run.documents["pool.json"] = step.document;
  EXPECT_EQ(run.Run(step.words), 0) << run.complaint();
  return DataFilesOf(run.files());
}

}  // namespace dribloto::reliability
