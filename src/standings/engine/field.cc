/*
 * Turns a pool and its what-ifs into tables by slot and by (slot, team), and derives bounds and
 * full sets of winners from them. Field's constructor settles who won and who can still win, then
 * scores the played games into base_ and the open choices into points_. PointBounds hands those
 * points to Bounds, whose Fill adds up a choice's path and its open siblings. Passes that build on
 * feeding slots run by ascending slot, because those have the lower numbers.
 */
#include "standings/engine/field.h"

#include <cassert>
#include <climits>

#include "scoring/scoring.h"

namespace dribloto::standings {
namespace {

// Padding lanes start so low that they can never reach the top.
constexpr int32_t kNowhere = -(1 << 29);

}  // namespace

// With a count of 0 the start value INT32_MIN comes back.
int32_t MaxOf(const Lanes& lanes, int count) {
  int32_t best = INT32_MIN;
  for (int k = 0; k < count; ++k) best = lanes[k] > best ? lanes[k] : best;
  return best;
}

int32_t MinOf(const Lanes& lanes, int count) {
  int32_t least = INT32_MAX;
  for (int k = 0; k < count; ++k) least = lanes[k] < least ? lanes[k] : least;
  return least;
}

// One row of 64 entries a round: team 33 in the final, slot 63, sits at 5 * 64 + 32 = 352.
int Field::Index(int slot, int team) {
  return (bracket::RoundOf(slot) - 1) * bracket::kTeams + team - 1;
}

// Slot 62, the second game of round 5, gives (62 - 61) * 32 + 1 = 33.
int Field::FirstTeamUnder(int slot) {
  const int round = bracket::RoundOf(slot);
  return (slot - bracket::FirstSlot(round)) * (1 << round) + 1;
}

// Each feeding slot covers half of the teams: for slot 63, teams below 1 + 32 lead to 61 and the
// others to 62.
int Field::ChildToward(int slot, int team) {
  const bracket::Contenders c = bracket::ContendersOf(slot);
  const int half = 1 << (bracket::RoundOf(slot) - 1);
  return team < FirstTeamUnder(c.first) + half ? c.first : c.second;
}

Field::Field(const Pool& pool, const std::vector<WhatIf>& what_if)
    : members_(static_cast<int>(pool.members.size())),
      names_(pool.teams),
      correct_(pool.members.size()),
      points_(kChoices) {
  // One lane a member, and the counts' sets of members on top are masks of
  // them.
  assert(members_ <= kPoolCapacity);
  const bracket::PlayedGames games = bracket::ResolveResults(pool.teams, pool.results);
  winner_ = games.winner;
  for (int slot = 1; slot <= games.played; ++slot) played_slots_ |= SlotMask{1} << slot;
  for (const WhatIf& game : what_if) {
    winner_[game.slot] = game.team;
    played_slots_ |= SlotMask{1} << game.slot;
  }
  played_ = __builtin_popcountll(played_slots_);
  for (int slot = 1; slot <= bracket::kSlots; ++slot) {
    const bracket::Contenders c = bracket::ContendersOf(slot);
    const int a = c.from_teams ? c.first : winner_[c.first];
    const int b = c.from_teams ? c.second : winner_[c.second];
    if (Played(slot)) {
      assert((winner_[slot] == a || winner_[slot] == b) && "a what-if names a contender");
      lost_ |= bracket::TeamBit(winner_[slot] == a ? b : a);
      possible_[slot] = bracket::TeamBit(winner_[slot]);
    } else if (c.from_teams) {
      // The two teams of a round 1 game have consecutive numbers, and team t is bit t - 1: a = 5
      // sets bits 4 and 5.
      possible_[slot] = TeamMask{3} << (a - 1);
      games_below_[slot] = 1;
    } else {
      possible_[slot] = possible_[c.first] | possible_[c.second];
      // A played slot keeps 0 here, so the sum counts open games only.
      games_below_[slot] = 1 + games_below_[c.first] + games_below_[c.second];
    }
  }
  // Must run before FillPoints, which reads the picks_ filled here.
  ScoreMembers(pool, what_if);
  FillPoints(pool.weights);
}

void Field::ScoreMembers(const Pool& pool, const std::vector<WhatIf>& what_if) {
  base_ = Broadcast(0);
  for (int k = members_; k < kLanes; ++k) base_[k] = kNowhere;
  for (int k = 0; k < members_; ++k) {
    const PickList& picks = pool.members[k].picks;
    base_[k] = ScorePicks(picks, pool.results, pool.weights);
    correct_[k] = CorrectByRound(picks, pool.results);
    picks_.push_back(bracket::ResolvePicks(pool.teams, picks));
    // A what-if scores as a result on file would: a pick of the winner's name.
    for (const WhatIf& game : what_if) {
      if (!bracket::Holds(picks_[k][game.slot], game.team)) continue;
      // ScorePicks was given only the results on file, so the what-if's weight is added here.
      base_[k] += pool.weights[bracket::RoundOf(game.slot)];
      ++correct_[k][bracket::RoundOf(game.slot) - 1];
    }
  }
}

void Field::FillPoints(const RoundWeights& weights) {
  for (int slot = 1; slot <= bracket::kSlots; ++slot) {
    if (Played(slot)) continue;
    const int32_t weight = weights[bracket::RoundOf(slot)];
    for (TeamMask teams = possible_[slot]; teams; teams &= teams - 1) {
      const int team = __builtin_ctzll(teams) + 1;
      Lanes& lanes = points_[Index(slot, team)];
      lanes = Broadcast(0);
      for (int k = 0; k < members_; ++k) {
        if (bracket::Holds(picks_[k][slot], team)) lanes[k] = weight;
      }
    }
  }
}

int32_t Field::Points(int slot, int team, int k) const {
  return points_[Index(slot, team)][k];
}

// Relies on the feeding slots being filled already. With nothing played, a team winning the final
// decides 6 games and leaves 5 siblings open, one for each round above the first.
void Bounds::Fill(const Field& field, int slot, int team, const Lanes& gain) {
  Choice& choice = choices_[Field::Index(slot, team)];
  choice.team = team;
  choice.low = gain;
  choice.high = gain;
  choice.games = 1;
  choice.siblings = 0;
  if (bracket::RoundOf(slot) == 1) return;
  const int toward = Field::ChildToward(slot, team);
  const bracket::Contenders c = bracket::ContendersOf(slot);
  const int other = toward == c.first ? c.second : c.first;
  // A played game on the team's way ends the path, as nothing below it is left to decide.
  if (!field.Played(toward)) {
    const Choice& below = Of(toward, team);
    choice.low += below.low;
    choice.high += below.high;
    choice.games += below.games;
    choice.siblings |= below.siblings;
  }
  if (!field.Played(other)) {
    choice.low += free_low_[other];
    choice.high += free_high_[other];
    choice.siblings |= SlotMask{1} << other;
  }
}

Bounds PointBounds(const Field& field) {
  return Bounds(field, [&field](int slot, int team) { return field.PointsOf(slot, team); });
}

std::array<int, bracket::kSlots + 1> Complete(const Field& field,
                                              const std::vector<std::pair<int, int>>& decided) {
  std::array<int, bracket::kSlots + 1> winners{};
  for (int slot = 1; slot <= bracket::kSlots; ++slot) {
    if (field.Played(slot)) winners[slot] = field.Winner(slot);
  }
  for (auto [slot, team] : decided) {
    // Walks down the team's path until a played game or round 1, whose feeders are teams and not
    // slots. Where two paths meet, the later entry overwrites the earlier.
    for (int p = slot; !field.Played(p); p = Field::ChildToward(p, team)) {
      winners[p] = team;
      if (bracket::RoundOf(p) == 1) break;
    }
  }
  for (int slot = 1; slot <= bracket::kSlots; ++slot) {
    // Team numbers start at 1, so 0 marks a slot still undecided.
    if (winners[slot]) continue;
    const bracket::Contenders c = bracket::ContendersOf(slot);
    winners[slot] = c.from_teams ? c.first : winners[c.first];
  }
  return winners;
}

}  // namespace dribloto::standings
