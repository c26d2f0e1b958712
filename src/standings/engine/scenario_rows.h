// The sums that the scenario count's meeting adds into: a row by member for
// each outer row and inner group, and the columns by member that the wide
// kernel keeps for a few inner blocks at a time.
#pragma once

#include <cstdint>

#include "standings/engine/field.h"
#include "standings/engine/scenario_groups.h"

namespace dribloto::standings::scenario_count {

// A group's sums by member: eight to a cache line.
template <typename Mass>
struct alignas(64) Row {
  Mass lane[kLanes];
};

// The inner side's sums on the wide kernel, member by member: for each of
// the blocks met at a time, a column of kBlockGroups for each member.
constexpr int kColumnStride = kInnerBlocks * kBlockGroups;

// Under ratings, one outer group as the wide kernel meets it: its lanes, its
// rows of sums (one for each of its `entries` finalists, whose places among
// the half's teams are `finalists`) and what it gives an inner group's row
// for each unit of share, by the inner group's finalist.
struct OuterGroup {
  const int16_t* a;
  unsigned reach;  // the members who can be on top against the inner block
  Row<double>* out;
  int entries;
  const uint8_t* finalists;
  const double* to_inner;
};

}  // namespace dribloto::standings::scenario_count
