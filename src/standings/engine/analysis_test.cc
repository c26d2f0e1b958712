/*
 * Checks Analyze by comparing it with a second, much simpler computation and with figures that can
 * be worked out by hand. Walker plays out the games left one by one and tallies best scores,
 * possible winners and win shares, and ExpectMatchesBruteForce holds Analyze's standings against
 * that tally, kernel by kernel. Winning paths are checked by replaying them through ScoresAfter
 * rather than by comparing with a known path, since several may be right. The walk doubles with
 * each game left, so pools with more games open are tested by properties instead: totals, bounds,
 * repeatability and agreement within the sampling error.
 */
#include "standings/engine/analysis.h"

#include <gtest/gtest.h>

#include <numeric>

#include "console/failure.h"
#include "support/pool_generator.h"

namespace dribloto::standings {
namespace {

using test_support::GeneratePool;
using test_support::PickStyle;
using test_support::PoolShape;

// What every completion gives, by walking all of them on the pool's texts
// alone: a completion picks a side in every game left, even between two
// teams of the same name.
struct BruteForce {
  std::vector<int32_t> best;
  std::vector<bool> can_win;
  // Holds summed win shares while the walk runs; Run turns them into chances by dividing by
  // completions at the end.
  std::vector<double> chance;
  int64_t completions = 0;
};

// Recursive walk over the games left, in slot order. The winners are kept in one shared array,
// while scores are passed down by value per branch. It keeps a reference to the pool, so the pool
// must outlive it.
class Walker {
 public:
  explicit Walker(const Pool& pool) : pool_(pool), count_(pool.members.size()) {
    // Starts at the lowest value rather than 0 because weights may be negative, and a member's
    // best final score can then be below 0.
    result_.best.assign(count_, INT32_MIN);
    result_.can_win.assign(count_, false);
    result_.chance.assign(count_, 0);
  }

  // Scores the results on file once, then walks only the open slots. With 48 results 15 games are
  // left, which makes 2^15 = 32768 completions; with 63 the walk goes straight to one leaf. Call
  // it once per Walker, as the tallies are not reset.
  BruteForce Run() {
    std::vector<int32_t> scores(count_);
    for (int slot = 1; slot <= pool_.results.played(); ++slot) {
      winners_[slot] = pool_.results.Winner(slot);
      Score(slot, scores);
    }
    Walk(pool_.results.played() + 1, scores);
    for (double& chance : result_.chance) chance /= static_cast<double>(result_.completions);
    return result_;
  }

 private:
  // Reads winners_[slot], so the winner must be stored first. Picks are compared by name, so a
  // pick counts for whichever team of that name won.
  void Score(int slot, std::vector<int32_t>& scores) const {
    for (size_t k = 0; k < count_; ++k) {
      if (pool_.members[k].picks[slot] == winners_[slot]) {
        scores[k] += pool_.weights[bracket::RoundOf(slot)];
      }
    }
  }

  void Walk(int slot, const std::vector<int32_t>& scores) {
    if (slot > bracket::kSlots) return Leaf(scores);
    const bracket::Contenders c = bracket::ContendersOf(slot);
    // A side is a team number where the game is fed by the team list, otherwise the number of the
    // earlier slot whose winner plays here.
    for (int side : {c.first, c.second}) {
      // No undo is needed on the way back: a slot's contenders come from earlier slots, and each
      // later slot is written again before it is read.
      winners_[slot] = c.from_teams ? pool_.teams[side] : winners_[side];
      // Copied for each side, so that points given when the first contender wins do not leak into
      // the branch where the second does.
      std::vector<int32_t> next = scores;
      Score(slot, next);
      Walk(slot + 1, next);
    }
  }

  // Needs at least one member, as the maximum is dereferenced. A completion hands out one win in
  // all: with three members tied on top each gets 1/3, so the chances sum to 1 after the division
  // in Run.
  void Leaf(const std::vector<int32_t>& scores) {
    ++result_.completions;
    const int32_t top = *std::max_element(scores.begin(), scores.end());
    const int tied = static_cast<int>(std::count(scores.begin(), scores.end(), top));
    for (size_t k = 0; k < count_; ++k) {
      result_.best[k] = std::max(result_.best[k], scores[k]);
      if (scores[k] != top) continue;
      result_.can_win[k] = true;
      result_.chance[k] += 1.0 / tied;
    }
  }

  const Pool& pool_;
  size_t count_;
  std::array<std::string, bracket::kSlots + 1> winners_{};
  BruteForce result_;
};

// The final scores when `path` completes the results on file; fails the
// test when the path is not a completion.
std::vector<int32_t> ScoresAfter(const Pool& pool, const std::vector<std::string>& path) {
  std::array<std::string, bracket::kSlots + 1> winners{};
  const int played = pool.results.played();
  // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
  // The run goes on after a wrong length, and path.at below throws if the path is too short.
  EXPECT_EQ(path.size(), static_cast<size_t>(bracket::kSlots - played));
  std::vector<int32_t> scores(pool.members.size());
  for (int slot = 1; slot <= bracket::kSlots; ++slot) {
    const bracket::Contenders c = bracket::ContendersOf(slot);
    const std::string& a = c.from_teams ? pool.teams[c.first] : winners[c.first];
    const std::string& b = c.from_teams ? pool.teams[c.second] : winners[c.second];
    // The path begins at the first open slot: with 48 results, slot 49 takes path[0] and slot 63
    // takes path[14].
    winners[slot] = slot <= played ? pool.results.Winner(slot) : path.at(slot - played - 1);
    if (slot > played) {
      EXPECT_TRUE(winners[slot] == a || winners[slot] == b) << "slot " << slot;
    }
    for (size_t k = 0; k < scores.size(); ++k) {
      if (pool.members[k].picks[slot] == winners[slot]) {
        scores[k] += pool.weights[bracket::RoundOf(slot)];
      }
    }
  }
  return scores;
}

// A path leads to a completion that nobody ends above the member in.
void ExpectWinningPath(const Pool& pool, const MemberStanding& member) {
  ASSERT_TRUE(member.path.has_value()) << member.name;
  std::vector<std::string> names;
  // The path holds team numbers, while results and picks are compared by name.
  for (int team : *member.path) names.push_back(pool.teams.at(team));
  const std::vector<int32_t> scores = ScoresAfter(pool, names);
  // Sharing the top score is enough to win. Member numbers start at 1, hence the shift to an
  // index.
  EXPECT_EQ(*std::max_element(scores.begin(), scores.end()), scores[member.number - 1])
      << member.name;
}

void ExpectMatchesBruteForce(const Pool& pool, const std::string& label, Kernel kernel) {
  SCOPED_TRACE(label + ", kernel " + KernelName(kernel));
  // With samples at 0 the chances are expected to be counted exactly, which is what allows the
  // tight 1e-12 tolerances below.
  const Standings standings =
      Analyze(pool, {.samples = 0, .threads = 2, .kernel = kernel, .progress = {}});
  const BruteForce expected = Walker(pool).Run();
  // Must stop here on a mismatch, since the loop uses member numbers to index the brute force
  // vectors.
  ASSERT_EQ(standings.members.size(), pool.members.size());
  EXPECT_TRUE(standings.exact);
  EXPECT_EQ(standings.games_left, bracket::kSlots - pool.results.played());
  double total = 0;
  for (const MemberStanding& member : standings.members) {
    const size_t k = member.number - 1;
    EXPECT_EQ(member.max_possible, expected.best[k]) << member.name;
    EXPECT_EQ(member.can_win, expected.can_win[k]) << member.name;
    EXPECT_NEAR(member.win_chance, expected.chance[k], 1e-12) << member.name;
    // A path is present exactly when the member can win, so a missing path and a needless one both
    // fail.
    EXPECT_EQ(member.path.has_value(), member.can_win) << member.name;
    if (member.can_win) ExpectWinningPath(pool, member);
    total += member.win_chance;
  }
  EXPECT_NEAR(total, 1.0, 1e-12);
}

// By every kernel this build and processor run.
void ExpectMatchesBruteForce(const Pool& pool, const std::string& label) {
  for (Kernel kernel : KernelsHere()) ExpectMatchesBruteForce(pool, label, kernel);
}

TEST(Analyze, AgreesWithEveryCompletionOnGeneratedPools) {
  // Indexed by round, so entry 0 is unused. The sets cover ties everywhere (all zeros) and
  // negative weights, where a right pick costs points and the best final score is not the one with
  // the most right picks.
  const RoundWeights weightings[] = {{0, 1, 2, 4, 8, 16, 32},
                                     {0, 1, 1, 1, 1, 1, 1},
                                     {0, 3, 0, -2, 5, 0, -7},
                                     {0, 0, 0, 0, 0, 0, 0},
                                     // Past 16 bits: counted by the search.
                                     {0, 32767, 1, -32768, 2, 32767, -1}};
  const int sizes[] = {1, 2, 5, 15};
  // From Round 2 just finished (48) to the final on file (63), where a single completion remains.
  // Fewer results would make the walk too long to repeat over these 240 pools.
  const int stages[] = {48, 52, 56, 60, 62, 63};
  uint64_t seed = 1;
  for (PickStyle style : {PickStyle::kRealistic, PickStyle::kUniform}) {
    for (const RoundWeights& weights : weightings) {
      for (int members : sizes) {
        for (int results : stages) {
          const PoolShape shape{members, results, style, ++seed, weights};
          ExpectMatchesBruteForce(GeneratePool(shape), "seed " + std::to_string(seed));
        }
      }
    }
  }
}

TEST(Analyze, AgreesWithEveryCompletionWhenTeamsShareNames) {
  TeamList teams{};
  for (int team = 1; team <= bracket::kTeams; ++team) teams[team] = "Team " + std::to_string(team);
  // Two that meet in Round 1, two that can only meet in the final, and a
  // name shared by four teams of one region.
  teams[1] = teams[2] = "Twin";
  // Teams 1 to 32 and 33 to 64 fill opposite halves of the bracket, so 3 and 40 cannot meet before
  // slot 63.
  teams[3] = teams[40] = "Echo";
  for (int team : {49, 52, 57, 63}) teams[team] = "Quad";
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    for (int results : {48, 50, 56}) {
      Pool pool =
          GeneratePool({7, results, PickStyle::kUniform, seed, {0, 1, 2, 3, 4, 5, 6}}, teams);
      // Forces two champion picks onto shared names, so the final's 6 points go to these members
      // whichever bearer of the name wins.
      pool.members[0].picks[bracket::kSlots] = "Echo";
      pool.members[1].picks[bracket::kSlots] = "Quad";
      ExpectMatchesBruteForce(pool, "seed " + std::to_string(seed));
    }
  }
}

TEST(Analyze, ScoresRanksAndCorrectPicksFromTheResultsOnFile) {
  Pool pool = GeneratePool({4, 40, PickStyle::kRealistic, 3, {0, 1, 2, 4, 8, 16, 32}});
  // Member 1 and 2 get the same picks, so they tie; member 3's picks name
  // no team at all.
  pool.members[1].picks = pool.members[0].picks;
  pool.members[2].picks.fill("Nobody");
  // Only the 40 played slots are overwritten, which gives member 4 a perfect record so far: 32
  // games at 1 point and 8 at 2 make 48.
  for (int slot = 1; slot <= 40; ++slot) pool.members[3].picks[slot] = pool.results.Winner(slot);
  const Standings standings = Analyze(pool);
  const MemberStanding& all_right = standings.members[3];
  EXPECT_EQ(all_right.score, 32 * 1 + 8 * 2);
  // Correct picks are counted per round from index 0, unlike the weights, which start at index 1.
  EXPECT_EQ((all_right.correct), (std::array<int, 6>{32, 8, 0, 0, 0, 0}));
  EXPECT_EQ(all_right.rank, 1);
  EXPECT_EQ(all_right.behind, 0);
  EXPECT_EQ(standings.members[0].score, standings.members[1].score);
  EXPECT_EQ(standings.members[0].rank, standings.members[1].rank);
  EXPECT_EQ(standings.members[0].behind, 48 - standings.members[0].score);
  const MemberStanding& none = standings.members[2];
  EXPECT_EQ(none.score, 0);
  EXPECT_EQ(none.max_possible, 0);
  // The tied pair share rank 2 and both count as ahead, so the ranks run 1, 2, 2, 4.
  EXPECT_EQ(none.rank, 4);
  // Member 4 already has 48 and no weight is negative, so a member stuck at 0 is below the top in
  // every completion.
  EXPECT_FALSE(none.can_win);
  EXPECT_FALSE(none.path.has_value());
  EXPECT_EQ(none.win_chance, 0);
  EXPECT_EQ(standings.games_played, 40);
  EXPECT_EQ(standings.games_left, 23);
  EXPECT_EQ(standings.weights, pool.weights);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(standings.members[k].number, k + 1);
    EXPECT_EQ(standings.members[k].name, pool.members[k].name);
  }
}

TEST(Analyze, ChampionIsAliveWhileSomeTeamOfItsNameHasNotLost) {
  TeamList teams{};
  for (int team = 1; team <= bracket::kTeams; ++team) teams[team] = "Team " + std::to_string(team);
  teams[5] = teams[20] = "Shared";
  Pool pool;
  pool.teams = teams;
  pool.weights = {0, 1, 1, 1, 1, 1, 1};
  // Round 1: the first team of every game wins, so "Shared" (team 5) goes
  // on and team 20 is out; then team 1 beats team 3 in Round 2.
  for (int slot = 1; slot <= 32; ++slot) pool.results.lines.push_back(teams[2 * slot - 1]);
  // This is slot 33, the first of Round 2, where the winners of slots 1 and 2 meet.
  pool.results.lines.push_back(teams[1]);
  struct Case {
    std::string champion;
    bool alive;
  };
  const Case cases[] = {{"Team 1", true},   {"Team 2", false}, {"Team 3", false}, {"Shared", true},
                        {"Team 64", false}, {"Team 63", true}, {"Nobody", false}};
  for (const Case& c : cases) {
    Member member{"M", {}};
    member.picks[bracket::kSlots] = c.champion;
    pool.members = {member};
    const Standings standings = Analyze(pool);
    EXPECT_EQ(standings.members[0].champion, c.champion);
    EXPECT_EQ(standings.members[0].champion_alive, c.alive) << c.champion;
  }
  // Lines are indexed from 0, so slot 10 is index 9, which is what 19 / 2 gives.
  pool.results.lines[19 / 2] = teams[20];  // slot 10: team 20 beats team 19
  pool.results.lines[2] = teams[6];        // slot 3: team 6 beats "Shared"
  // Drops the Round 2 result, leaving just Round 1. The two bearers of "Shared" have now swapped
  // fates: team 5 is out and team 20 goes on, so looking only at the first team of the name would
  // give the wrong answer.
  pool.results.lines.resize(32);
  pool.members[0].picks[bracket::kSlots] = "Shared";
  EXPECT_TRUE(Analyze(pool).members[0].champion_alive);
}

TEST(Analyze, BeforeAnyResultEveryMemberWithAWholeBracketCanWin) {
  for (PickStyle style : {PickStyle::kRealistic, PickStyle::kUniform}) {
    const Pool pool = GeneratePool({15, 0, style, 11, {0, 1, 2, 4, 8, 16, 32}});
    const Standings standings = Analyze(pool);
    EXPECT_FALSE(standings.exact);
    EXPECT_EQ(standings.samples, kDefaultSamples);
    double total = 0;
    for (const MemberStanding& member : standings.members) {
      // A member whose whole bracket comes true scores the full 192, which nobody can exceed. This
      // has to hold although the chances are only sampled.
      EXPECT_TRUE(member.can_win) << member.name;
      ExpectWinningPath(pool, member);
      // Games times weight, round by round: each of the six rounds is worth 32, so 192 in all.
      EXPECT_EQ(member.max_possible, 32 + 2 * 16 + 4 * 8 + 8 * 4 + 16 * 2 + 32);
      EXPECT_GT(member.win_chance_error, 0);
      total += member.win_chance;
    }
    EXPECT_NEAR(total, 1.0, 1e-9);
  }
}

TEST(Analyze, NoWayBackForAMemberOneGameBehindWithTheSamePicksAfter) {
  // The member trails a copy of another member's bracket by the first game:
  // nothing of the 62 left can close the gap, which the search must prove.
  for (int results : {1, 16, 32}) {
    Pool pool = GeneratePool({15, results, PickStyle::kRealistic, 5, {0, 1, 2, 4, 8, 16, 32}});
    pool.members[14].picks = pool.members[3].picks;
    // Set after the copy, so the two brackets differ in slot 1 alone: member 15 has its loser and
    // member 4 its winner. The gap stays at exactly 1 point in every completion.
    pool.members[14].picks[1] =
        pool.results.Winner(1) == pool.teams[1] ? pool.teams[2] : pool.teams[1];
    pool.members[3].picks[1] = pool.results.Winner(1);
    const Standings standings = Analyze(pool, {.samples = 1000, .threads = 1, .progress = {}});
    EXPECT_FALSE(standings.members[14].can_win) << results;
    EXPECT_EQ(standings.members[14].win_chance, 0);
    EXPECT_EQ(standings.members[14].max_possible, standings.members[3].max_possible - 1);
  }
}

TEST(Analyze, SampledChancesStayNearTheExactOnes) {
  const Pool pool = GeneratePool({7, 48, PickStyle::kUniform, 9, {0, 1, 1, 1, 1, 1, 1}});
  const Standings exact = Analyze(pool);
  const Standings sampled = Analyze(pool, {.samples = 200'000, .threads = 3, .progress = {}});
  // Same sample count on one thread: the chances must be equal to the last bit, so the draws may
  // not depend on how the work is split.
  const Standings again = Analyze(pool, {.samples = 200'000, .threads = 1, .progress = {}});
  EXPECT_FALSE(sampled.exact);
  EXPECT_EQ(sampled.samples, 200'000);
  for (size_t k = 0; k < exact.members.size(); ++k) {
    const MemberStanding& member = sampled.members[k];
    // Five standard errors leave room for chance; the small constant covers members whose
    // estimated error is 0.
    EXPECT_NEAR(member.win_chance, exact.members[k].win_chance, 5 * member.win_chance_error + 1e-9);
    EXPECT_EQ(member.win_chance, again.members[k].win_chance);
    EXPECT_EQ(exact.members[k].win_chance_error, 0);
  }
}

// Compared with plain equality, not a tolerance, so a sum that varied with the split of the 2^17
// completions would fail. The first run, on one thread, is the reference.
TEST(Analyze, ExactCountsDoNotDependOnTheThreads) {
  const Pool pool = GeneratePool({15, 46, PickStyle::kRealistic, 21, {0, 1, 1, 1, 1, 1, 1}});
  std::vector<double> first;
  for (int threads : {1, 2, 7}) {
    const Standings standings = Analyze(pool, {.samples = 0, .threads = threads, .progress = {}});
    std::vector<double> chances;
    for (const MemberStanding& member : standings.members) chances.push_back(member.win_chance);
    if (first.empty()) first = chances;
    EXPECT_EQ(chances, first) << threads;
  }
}

TEST(Analyze, ProgressIsReportedUpToTheWhole) {
  const Pool pool = GeneratePool({15, 46, PickStyle::kUniform, 2, {0, 1, 1, 1, 1, 1, 1}});
  std::vector<double> seen;
  Analyze(pool,
          {.samples = 0, .threads = 2, .progress = [&](double done) { seen.push_back(done); }});
  ASSERT_FALSE(seen.empty());
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  // Only an upper bound is checked; the last report need not be exactly 1.
  EXPECT_LE(seen.back(), 1.0);
}

TEST(Analyze, FinalOnFileSplitsTheWinAmongTheTied) {
  Pool pool = GeneratePool({5, 63, PickStyle::kRealistic, 4, {0, 1, 2, 4, 8, 16, 32}});
  // Copying a bracket guarantees two equal scores, though not that they lead, so the number of
  // leaders is counted below.
  pool.members[2].picks = pool.members[0].picks;
  const Standings standings = Analyze(pool);
  EXPECT_EQ(standings.games_left, 0);
  EXPECT_TRUE(standings.exact);
  const auto leaders = std::count_if(standings.members.begin(), standings.members.end(),
                                     [](const MemberStanding& m) { return m.rank == 1; });
  for (const MemberStanding& member : standings.members) {
    EXPECT_EQ(member.can_win, member.rank == 1);
    EXPECT_EQ(member.max_possible, member.score);
    EXPECT_DOUBLE_EQ(member.win_chance, member.rank == 1 ? 1.0 / leaders : 0.0);
    if (member.can_win) {
      // With no game left a winner's path is present but empty, which is different from having no
      // path.
      EXPECT_EQ(member.path, std::vector<int>{});
    }
  }
}

TEST(Analyze, ResultsBeyondTheFinalAreIgnored) {
  Pool pool = GeneratePool({3, 63, PickStyle::kUniform, 8});
  const Standings before = Analyze(pool);
  // A 64th line has no slot to belong to, so it must change neither the count of games nor a
  // score.
  pool.results.lines.push_back("Nobody");
  const Standings after = Analyze(pool);
  EXPECT_EQ(after.games_played, 63);
  for (size_t k = 0; k < 3; ++k) EXPECT_EQ(after.members[k].score, before.members[k].score);
}

// With no members there is no top score to take, yet the results on file must still be counted.
TEST(Analyze, AnEmptyPool) {
  Pool pool = GeneratePool({0, 20, PickStyle::kUniform, 1});
  const Standings standings = Analyze(pool);
  EXPECT_TRUE(standings.members.empty());
  EXPECT_EQ(standings.games_played, 20);
}

}  // namespace
}  // namespace dribloto::standings
