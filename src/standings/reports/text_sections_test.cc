// The text report's sections on what the next games and the champions do.
#include <gtest/gtest.h>

#include <sstream>

#include "standings/engine/analysis.h"
#include "standings/reports/text_report.h"
#include "support/bracket_pool.h"
#include "support/text_search.h"

namespace dribloto::standings {
namespace {

using test_support::Count;
using test_support::NumberedTeams;
using test_support::RuledPool;
using test_support::SplitLines;

// Until Round 1 is in, most games and champions are open: the text keeps
// 8 of each and says how many more there are; --all keeps them all, and
// once Round 1 is in nothing is left out. Halfway through Round 1 the
// games ready to play are its 16 left and 8 of Round 2.
TEST(TextScenarios, UntilRoundOneIsInTheyAreCutToEightUnlessAll) {
  const struct {
    int played;
    bool all;
    size_t games, champions;
    std::vector<std::string> said;
  } cases[] = {
      {0,
       false,
       8,
       8,
       {"Tonight's games: who gains and who loses most by each result (points of chance)\n"
        "  (the 8 of 32 games that move the chances most)\n",
        "  ... and 24 more games tonight (--all lists them)\n",
        "If ... wins it all: who then wins the pool (the 8 likeliest champions)\n",
        "  ... and 56 more teams that can still win it all (--all lists them)\n"}},
      {0,
       true,
       32,
       64,
       {"Tonight's games: who gains", "If ... wins it all: who then wins the pool\n"}},
      {16,
       false,
       8,
       8,
       {"  (the 8 of 24 games that move the chances most)\n",
        "  ... and 16 more games tonight (--all lists them)\n",
        "  ... and 40 more teams that can still win it all (--all lists them)\n"}},
      {32, false, 16, 32, {"If ... wins it all: who then wins the pool\n"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.played) + (c.all ? " --all" : ""));
    const Pool pool = RuledPool(NumberedTeams(),
                                {{"Ann", [](int) { return 0; }},
                                 {"Bob", [](int s) { return s > 32 ? 1 : 0; }},
                                 {"Cy", [](int) { return 1; }}},
                                c.played);
    const Standings standings = Analyze(pool, {.samples = 4000, .threads = 1, .progress = {}},
                                        {.model = GameModel(), .scenarios = true, .history = true});
    const std::string text = TextReport(standings, false, {}, c.all);
    for (const std::string& line : SplitLines(text)) EXPECT_LE(line.size(), 80u) << line;
    const size_t titles = text.find("If ... wins it all");
    ASSERT_NE(titles, std::string::npos);
    EXPECT_EQ(Count(text.substr(0, titles), "%) v Team "), c.games);
    EXPECT_EQ(Count(text.substr(titles), "%): "), c.champions);
    for (const std::string& part : c.said) EXPECT_NE(text.find(part), std::string::npos) << part;
    EXPECT_EQ(text.find(" more ") == std::string::npos, c.games == standings.next_games.size());
    // A member's own game to root for still looks at every game.
    EXPECT_NE(text.find("The game to root for most"), std::string::npos);
  }
}

}  // namespace
}  // namespace dribloto::standings
