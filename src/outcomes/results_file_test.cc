#include "outcomes/results_file.h"

#include <gtest/gtest.h>

#include "support/pool_fixture.h"

namespace dribloto {
namespace {

TEST(ResultsFile, ReadsAtMostOneHundredLinesAndEmptiesTheRest) {
  struct Case {
    int lines;
    int read;
  };
  for (const Case& c : {Case{0, 0}, Case{32, 32}, Case{100, 100}, Case{105, 100}}) {
    TestRun run;
    std::vector<std::string> texts;
    for (int line = 1; line <= c.lines; ++line) texts.push_back("L" + std::to_string(line));
    run.fs.Set(kResultsFile, fixture::TextLines(texts));
    TextTable winners;
    winners.fill("stale");
    EXPECT_EQ(ReadResults(run.files, winners), c.read) << c.lines;
    for (int entry = 1; entry <= 100; ++entry) {
      EXPECT_EQ(winners[entry], entry <= c.read ? "L" + std::to_string(entry) : "") << entry;
    }
  }
}

}  // namespace
}  // namespace dribloto
