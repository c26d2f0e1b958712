#include "consensus/pick_counts.h"

namespace dribloto {

PickCounts CountPicks(const TeamList& teams, const std::vector<Member>& members, int slot) {
  PickCounts counts{};
  for (const Member& member : members) {
    for (int team = 1; team <= bracket::kTeams; ++team) {
      if (teams[team] == member.picks[slot]) ++counts[team];
    }
  }
  return counts;
}

}  // namespace dribloto
