// The pool as its files hold it: the 64 teams, the members with their 63
// picks, the results on file and the six round weights. Both the dialogue
// and the standings report work on these types; nothing here touches a
// device or a file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bracket/bracket.h"

namespace dribloto {

inline constexpr int kPoolCapacity = 15;

// Team names by team number 1..64 (entry 0 unused). A team is known by its
// name after entry; two teams may share one.
using TeamList = std::array<std::string, bracket::kTeams + 1>;

// One member's picks by winner slot 1..63 (entry 0 unused).
using PickList = std::array<std::string, bracket::kSlots + 1>;

// The points of a correct pick, by round 1..6 (entry 0 unused).
using RoundWeights = std::array<int16_t, bracket::kRounds + 1>;

struct Member {
  std::string name;
  PickList picks{};
};

// The results file as read: line k is the actual winner of slot k. On disk it
// holds whole rounds, but a hand-edited file may stop inside one, and lines
// past the 63rd (up to the 100 the dialogue reads) are kept but score nothing.
struct Results {
  std::vector<std::string> lines;

  int count() const { return static_cast<int>(lines.size()); }
  // Slots 1..min(count, 63) have been played.
  int played() const { return count() < bracket::kSlots ? count() : bracket::kSlots; }
  bool Played(int slot) const { return slot >= 1 && slot <= count(); }
  // The recorded winner of `slot`; "" for a slot not on file.
  const std::string& Winner(int slot) const;
};

struct Pool {
  TeamList teams{};
  std::vector<Member> members;  // participant k is members[k - 1]
  Results results;
  RoundWeights weights{};
};

}  // namespace dribloto
