// The fixed shape of the tournament: 64 teams in four regions, six rounds,
// 63 winner slots, and which two entries meet in each slot. It holds no data;
// every list that is indexed by slot or round takes its numbers from here.
#pragma once

#include <array>
#include <string>

namespace dribloto::bracket {

inline constexpr int kTeams = 64;
inline constexpr int kSlots = 63;
inline constexpr int kRounds = 6;
inline constexpr int kRegions = 4;

// N(r): winner slots in rounds 1..r together. N(0) = 0, N(6) = 63.
constexpr int Boundary(int round) {
  return 64 - (1 << (kRounds - round));
}
constexpr int FirstSlot(int round) {
  return Boundary(round - 1) + 1;
}
constexpr int LastSlot(int round) {
  return Boundary(round);
}

// The round (1..6) that slot 1..63 belongs to.
constexpr int RoundOf(int slot) {
  int round = 1;
  while (slot > Boundary(round)) ++round;
  return round;
}

// The region (1..4) of a slot in rounds 1 to 4; 0 for the semi-finals and final.
constexpr int RegionOf(int slot) {
  int round = RoundOf(slot);
  if (round > 4) return 0;
  return (slot - Boundary(round - 1) - 1) / (1 << (4 - round)) + 1;
}

// The two contenders of a slot: entries `first` and `second` of the team list
// (round 1) or of the winners list being filled (later rounds).
struct Contenders {
  bool from_teams;
  int first;
  int second;
};

constexpr Contenders ContendersOf(int slot) {
  int game = RoundOf(slot) == 1 ? 2 * slot : 2 * slot - 64;
  return {RoundOf(slot) == 1, game - 1, game};
}

// The slot whose game the winner of `slot` plays next; 0 for the final.
constexpr int NextSlot(int slot) {
  return slot >= kSlots ? 0 : (slot + 65) / 2;
}

// The round 1 slot of team 1..64.
constexpr int FirstSlotOf(int team) {
  return (team + 1) / 2;
}

// The slots of a team's path, rounds 1 to 6: the games it plays as long as
// it keeps winning.
constexpr std::array<int, kRounds> PathOf(int team) {
  std::array<int, kRounds> path{};
  int slot = FirstSlotOf(team);
  for (int round = 0; round < kRounds; ++round, slot = NextSlot(slot)) path[round] = slot;
  return path;
}

// The largest round r whose boundary N(r) is not above `count` (0 if none).
constexpr int CompleteRounds(int count) {
  int round = 0;
  while (round < kRounds && Boundary(round + 1) <= count) ++round;
  return round;
}

// The first heading line of a slot's game: "Division 2 Contests; Round 1" ...
// "FINALS".
std::string GameHeading(int slot);

// The groups of slots that are entered, then confirmed, as one.
struct EntryPart {
  int first;
  int last;
};

inline constexpr std::array<EntryPart, 7> kEntryParts = {
    {{1, 16}, {17, 32}, {33, 48}, {49, 56}, {57, 60}, {61, 62}, {63, 63}}};

}  // namespace dribloto::bracket
