#include "standings/engine/scenario_groups.h"

#include <gtest/gtest.h>

#include <vector>

namespace dribloto::standings::scenario_count {
namespace {

// Sorted groups whose vectors come in runs of the given lengths, each run's
// vector told apart by its first lane.
Groups<double> GroupsInRuns(const std::vector<int>& lengths) {
  Groups<double> groups;
  for (size_t r = 0; r < lengths.size(); ++r) {
    Vec16 vector{};
    vector.lane[0] = static_cast<int16_t>(r);
    vector.lane[1] = static_cast<int16_t>(r % 7);
    for (int g = 0; g < lengths[r]; ++g) {
      groups.vectors.push_back(vector);
      groups.weight.push_back(1);
      groups.finalist.push_back(static_cast<uint8_t>(g));
    }
  }
  return groups;
}

// Blocks cover the groups in order, hold whole runs and no more than their
// limits, and every group's run is its own vector (and, by finalist first,
// its own finalist); the bounds hold it.
void ExpectRunBlocks(const Groups<double>& groups, bool finalist_first = false) {
  const auto same_run = [&](int g, int h) {
    return SameVector(groups.vectors[g], groups.vectors[h]) &&
           (!finalist_first || groups.finalist[g] == groups.finalist[h]);
  };
  int next = 0;
  for (const Block& block : groups.blocks) {
    EXPECT_EQ(block.begin, next);
    EXPECT_LE(block.run_end - block.run_begin, kBlock);
    EXPECT_LE(block.end - block.begin, kBlockGroups);
    if (block.begin > 0) {
      EXPECT_FALSE(same_run(block.begin - 1, block.begin));
    }
    for (int g = block.begin; g < block.end; ++g) {
      ASSERT_LT(groups.run_of[g], block.run_end - block.run_begin);
      const int first = groups.run_first[block.run_begin + groups.run_of[g]];
      EXPECT_TRUE(same_run(first, g));
      EXPECT_TRUE(first == block.begin || !same_run(first - 1, g));
      for (int k = 0; k < kLanes; ++k) {
        EXPECT_LE(block.low.lane[k], groups.vectors[g].lane[k]);
        EXPECT_GE(block.high.lane[k], groups.vectors[g].lane[k]);
      }
    }
    next = block.end;
  }
  EXPECT_EQ(next, static_cast<int>(groups.vectors.size()));
}

TEST(ScenarioGroups, BlocksByRunsHoldWholeRunsWithinTheirLimits) {
  const std::vector<std::vector<int>> cases = {
      std::vector<int>(100, 1),          // runs of one: kBlock groups a block
      std::vector<int>(100, 3),          // the groups' limit closes a block first
      {32, 32, 1, 5, 16, 16, 16, 1, 2},  // runs as long as a half has teams
      std::vector<int>(1, 4),            // one short block
  };
  for (const std::vector<int>& lengths : cases) {
    Groups<double> groups = GroupsInRuns(lengths);
    Close(groups, true);
    ExpectRunBlocks(groups);
    EXPECT_EQ(groups.run_first.size(), lengths.size());
  }
  Groups<double> ones = GroupsInRuns(std::vector<int>(100, 1));
  Close(ones, true);
  EXPECT_EQ(ones.blocks.size(), 4u);
  Groups<double> threes = GroupsInRuns(std::vector<int>(100, 3));
  Close(threes, true);
  EXPECT_EQ(threes.blocks[0].end, 63);  // 21 runs of three
}

// Groups sorted by finalist first: `counts[f]` distinct vectors with
// finalist f, from the same first; so one finalist's last vector can be the
// next one's first.
Groups<double> GroupsByFinalist(const std::vector<int>& counts) {
  Groups<double> groups;
  for (size_t f = 0; f < counts.size(); ++f) {
    for (int g = 0; g < counts[f]; ++g) {
      Vec16 vector{};
      vector.lane[0] = static_cast<int16_t>(g);
      groups.vectors.push_back(vector);
      groups.weight.push_back(1);
      groups.finalist.push_back(static_cast<uint8_t>(f));
    }
  }
  return groups;
}

TEST(ScenarioGroups, BlocksOfAListByFinalistFirstHaveOneFinalistEach) {
  Groups<double> groups = GroupsByFinalist({40, 3, 70, 1, 32});
  Close(groups, true, true);
  ExpectRunBlocks(groups, true);
  std::vector<int> ends;
  for (const Block& block : groups.blocks) {
    ASSERT_GE(block.finalist, 0);
    for (int g = block.begin; g < block.end; ++g) EXPECT_EQ(groups.finalist[g], block.finalist);
    EXPECT_EQ(block.run_end - block.run_begin, block.end - block.begin);
    ends.push_back(block.end);
  }
  // Cut at kBlock and wherever the finalist changes, and nowhere else.
  EXPECT_EQ(ends, (std::vector<int>{32, 40, 43, 75, 107, 113, 114, 146}));
  Groups<double> mixed = GroupsByFinalist({40, 3});
  Close(mixed, true);  // not by finalist first: blocks of kBlock runs, finalists mixed
  EXPECT_EQ(mixed.blocks.size(), 2u);
  EXPECT_EQ(mixed.blocks[0].finalist, -1);
}

TEST(ScenarioGroups, BlocksWithoutRunsTakeKBlockGroups) {
  Groups<double> groups = GroupsInRuns(std::vector<int>(10, 7));
  Close(groups, false);
  ASSERT_EQ(groups.blocks.size(), 3u);
  EXPECT_EQ(groups.blocks[1].begin, kBlock);
  EXPECT_EQ(groups.blocks[2].end, 70);
  EXPECT_TRUE(groups.run_first.empty());
}

}  // namespace
}  // namespace dribloto::standings::scenario_count
