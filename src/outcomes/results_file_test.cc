/*
 * Reads generated files of 0 to 105 lines to check the reading limit and what Results answers at
 * its edges.
 */
#include "outcomes/results_file.h"

#include <gtest/gtest.h>

#include "support/pool_builders.h"

namespace dribloto {
namespace {

TEST(ResultsFile, ReadsAtMostOneHundredLines) {
  struct Case {
    int lines;
    int read;
  };
  for (const Case& c : {Case{0, 0}, Case{32, 32}, Case{100, 100}, Case{105, 100}}) {
    TestRun run;
    std::vector<std::string> texts;
    for (int line = 1; line <= c.lines; ++line) texts.push_back("L" + std::to_string(line));
    run.fs.Set(kResultsFile, test_support::TextLines(texts));
    const Results results = ReadResultsFile(run.files);
    EXPECT_EQ(results.count(), c.read) << c.lines;
    // Lines beyond the 63 games are counted but not played: 105 lines give a count of 100 and 63
    // played.
    EXPECT_EQ(results.played(), std::min(c.read, 63)) << c.lines;
    // Goes one slot past the limit, where Winner must give an empty text.
    for (int slot = 1; slot <= 101; ++slot) {
      EXPECT_EQ(results.Winner(slot), slot <= c.read ? "L" + std::to_string(slot) : "") << slot;
    }
  }
}

}  // namespace
}  // namespace dribloto
