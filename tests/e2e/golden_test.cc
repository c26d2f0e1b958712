// A whole season in plain mode from one input file, compared byte for byte
// with the reviewed transcript and printout kept beside it, so any change of
// a text, a blank or a cleared screen shows up in review.
//
// After an intended change, rewrite the two golden files and review the diff:
//   DRIBLOTO_UPDATE_GOLDEN=1 build/tests/e2e_tests --gtest_filter='Golden*'
//   git diff tests/e2e/golden
// The test fails while the variable is set, so it never passes by rewriting.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "harness.h"
#include "support/text_search.h"

namespace dribloto::e2e {
namespace {

using test_support::SplitLines;

const std::string kGolden = std::string(DRIBLOTO_SOURCE_DIR) + "/tests/e2e/golden/";

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Where `actual` first departs from `expected`, with the lines around it.
testing::AssertionResult SameBytes(const std::string& expected, const std::string& actual) {
  if (expected == actual) return testing::AssertionSuccess();
  const std::vector<std::string> want = SplitLines(expected), got = SplitLines(actual);
  size_t at = 0;
  while (at < want.size() && at < got.size() && want[at] == got[at]) ++at;
  auto around = [at](const std::vector<std::string>& lines) {
    std::string shown;
    for (size_t i = at < 3 ? 0 : at - 3; i < lines.size() && i <= at + 3; ++i) {
      shown += (i == at ? "> " : "  ") + testing::PrintToString(lines[i]) + "\n";
    }
    return shown;
  };
  return testing::AssertionFailure() << "first difference at line " << at + 1 << "\nexpected:\n"
                                     << around(want) << "actual:\n"
                                     << around(got);
}

TEST(Golden, WholeSeasonFromOneInputFile) {
  const std::string input = ReadWhole(kGolden + "season.input");
  ASSERT_FALSE(input.empty()) << "missing " << kGolden << "season.input";
  PlainSession session;
  PlainResult run = session.RunRaw(input);
  ASSERT_EQ(run.exit.code, 0) << run.exit << "\n" << run.errors;

  if (std::getenv("DRIBLOTO_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(kGolden + "season.transcript", std::ios::binary) << run.transcript;
    std::ofstream(kGolden + "season.printed", std::ios::binary) << run.printed;
    FAIL() << "golden files rewritten from this run; review git diff tests/e2e/golden";
  }
  EXPECT_TRUE(SameBytes(ReadWhole(kGolden + "season.transcript"), run.transcript))
      << "the transcript";
  EXPECT_TRUE(SameBytes(ReadWhole(kGolden + "season.printed"), run.printed)) << "the printout";
}

}  // namespace
}  // namespace dribloto::e2e
