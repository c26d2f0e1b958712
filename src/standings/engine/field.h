// The state of the tournament as the analysis sees it: who won each game on
// file, which teams can still win each game, and what every choice of a
// winner is worth to every member. Teams are told apart by team number here
// (two teams may share a name); a pick scores when it names the winner (see
// bracket/team_names.h).
//
// The searches work top-down: deciding that team t wins slot s also decides
// every game on t's way up to s, and leaves the other side of each of those
// games ("the siblings") open. Open subtrees are independent of each other,
// so bounds over what is left are sums over the open subtrees.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bracket/bracket.h"
#include "bracket/pool_model.h"
#include "bracket/team_names.h"
#include "standings/engine/what_if.h"

namespace dribloto::standings {

inline constexpr int kLanes = 16;
static_assert(kPoolCapacity <= kLanes, "a lane for every member");

// The unit of a share of the win: every tie size 1..15 divides it, so
// shares stay whole numbers.
inline constexpr int64_t kShareUnit = 360360;

// One value per member, lane k for participant k + 1; lanes past the pool
// hold values that can never matter. Plain loops over a fixed 16 lanes,
// which the compiler turns into vector instructions.
struct alignas(16) Lanes {
  std::array<int32_t, kLanes> lane;

  int32_t& operator[](int k) { return lane[k]; }
  int32_t operator[](int k) const { return lane[k]; }
  Lanes& operator+=(const Lanes& other) {
    for (int k = 0; k < kLanes; ++k) lane[k] += other.lane[k];
    return *this;
  }
  Lanes& operator-=(const Lanes& other) {
    for (int k = 0; k < kLanes; ++k) lane[k] -= other.lane[k];
    return *this;
  }
  friend Lanes operator+(Lanes a, const Lanes& b) { return a += b; }
  friend Lanes operator-(Lanes a, const Lanes& b) { return a -= b; }
};

inline Lanes Broadcast(int32_t value) {
  Lanes lanes;
  lanes.lane.fill(value);
  return lanes;
}
inline Lanes LaneMax(const Lanes& a, const Lanes& b) {
  Lanes out;
  for (int k = 0; k < kLanes; ++k) out.lane[k] = a.lane[k] > b.lane[k] ? a.lane[k] : b.lane[k];
  return out;
}
inline Lanes LaneMin(const Lanes& a, const Lanes& b) {
  Lanes out;
  for (int k = 0; k < kLanes; ++k) out.lane[k] = a.lane[k] < b.lane[k] ? a.lane[k] : b.lane[k];
  return out;
}
// The largest and the smallest of the first `count` lanes.
int32_t MaxOf(const Lanes& lanes, int count);
int32_t MinOf(const Lanes& lanes, int count);

using SlotMask = uint64_t;  // bit s for slot s
using TeamMask = bracket::TeamMask;

// What deciding "team t wins slot s" does: the range of a member's points
// from the games it decides and the subtrees it leaves open, the open
// siblings, and how many games it decides.
struct Choice {
  Lanes low;
  Lanes high;
  SlotMask siblings = 0;
  int games = 0;
  int team = 0;
};

class Field {
 public:
  // `pool` holds at most kPoolCapacity members, and every results line
  // names a contender of its game (bracket::ResolveResults finds none
  // unknown); the figures of any other pool are unspecified. `what_if`
  // gives winners to games not on file, each one whose contenders are known
  // from the results and the what-ifs before it in slot order; they count
  // as played from then on, so the played games need not be the first
  // slots (but a played game's feeding games are always played).
  explicit Field(const Pool& pool, const std::vector<WhatIf>& what_if = {});

  int members() const { return members_; }
  // How many games are played; not the last of them, see Played.
  int played() const { return played_; }
  int games_left() const { return bracket::kSlots - played_; }
  bool Played(int slot) const { return played_slots_ >> slot & 1; }
  // The team that won a played slot.
  int Winner(int slot) const { return winner_[slot]; }
  const std::string& Name(int team) const { return names_[team]; }
  // Teams that can win `slot` in some completion (one for a played slot).
  TeamMask Possible(int slot) const { return possible_[slot]; }
  // Unplayed games in the subtree of `slot`, itself included.
  int GamesBelow(int slot) const { return games_below_[slot]; }
  // The slots open before anything is decided: the final unless it is played.
  SlotMask RootOpen() const { return played_ < bracket::kSlots ? SlotMask{1} << 63 : 0; }
  // The teams that have lost a game on file.
  TeamMask Lost() const { return lost_; }
  // Member lane k's picks as team numbers.
  const bracket::ResolvedPicks& Picks(int k) const { return picks_[k]; }

  // Scores of the games on file, and correct picks by round.
  const Lanes& base() const { return base_; }
  const std::vector<std::array<int, bracket::kRounds>>& correct() const { return correct_; }
  // The points of member lane k when `team` wins unplayed `slot`.
  int32_t Points(int slot, int team, int k) const;
  const Lanes& PointsOf(int slot, int team) const { return points_[Index(slot, team)]; }

  // Position of (slot, team) in per-choice tables: the 2^round teams under a
  // slot are consecutive.
  static int Index(int slot, int team);
  static int FirstTeamUnder(int slot);
  // The feeding slot of `slot` (round 2 or later) whose subtree holds `team`.
  static int ChildToward(int slot, int team);
  static constexpr int kChoices = 6 * 64;

 private:
  // The scores and correct picks of the games played, and the points of
  // every choice still open.
  void ScoreMembers(const Pool& pool, const std::vector<WhatIf>& what_if);
  void FillPoints(const RoundWeights& weights);

  int members_ = 0;
  int played_ = 0;
  SlotMask played_slots_ = 0;  // bit s for a played slot s
  TeamList names_{};
  std::array<int, bracket::kSlots + 1> winner_{};
  std::vector<bracket::ResolvedPicks> picks_;
  std::array<TeamMask, bracket::kSlots + 1> possible_{};
  std::array<int, bracket::kSlots + 1> games_below_{};
  TeamMask lost_ = 0;
  Lanes base_{};
  std::vector<std::array<int, bracket::kRounds>> correct_;
  std::vector<Lanes> points_;  // by Index(slot, team), unplayed slots only
};

// For an objective given by a gain per (slot, team) and member lane: the
// lowest and highest total each lane can reach below every open slot, and
// the effect of every choice. A lane's range is its own best and worst,
// lane by lane.
class Bounds {
 public:
  // `gain(slot, team)` gives the lanes' gains when team wins unplayed slot.
  template <typename Gain>
  Bounds(const Field& field, Gain gain);

  const Choice& Of(int slot, int team) const { return choices_[Field::Index(slot, team)]; }
  // Range over every completion of the subtree of an open slot.
  const Lanes& FreeLow(int slot) const { return free_low_[slot]; }
  const Lanes& FreeHigh(int slot) const { return free_high_[slot]; }

 private:
  void Fill(const Field& field, int slot, int team, const Lanes& gain);
  std::vector<Choice> choices_;
  std::vector<Lanes> free_low_, free_high_;
};

template <typename Gain>
Bounds::Bounds(const Field& field, Gain gain)
    : choices_(Field::kChoices), free_low_(bracket::kSlots + 1), free_high_(bracket::kSlots + 1) {
  for (int slot = 1; slot <= bracket::kSlots; ++slot) {
    if (field.Played(slot)) continue;
    bool first = true;
    for (TeamMask teams = field.Possible(slot); teams; teams &= teams - 1) {
      const int team = __builtin_ctzll(teams) + 1;
      Fill(field, slot, team, gain(slot, team));
      const Choice& choice = Of(slot, team);
      free_low_[slot] = first ? choice.low : LaneMin(free_low_[slot], choice.low);
      free_high_[slot] = first ? choice.high : LaneMax(free_high_[slot], choice.high);
      first = false;
    }
  }
}

// The points a member earns: the objective of the win counts and max_possible.
Bounds PointBounds(const Field& field);

// The winners of every slot once `decided` (slot, team) choices are applied
// to the results on file, every slot left open going to its first contender.
std::array<int, bracket::kSlots + 1> Complete(const Field& field,
                                              const std::vector<std::pair<int, int>>& decided);

}  // namespace dribloto::standings
