/*
 * Tallies the picks for one slot by turning each pick into a mask of matching teams and adding
 * that mask to the counts.
 */
#include "consensus/pick_counts.h"

#include "bracket/team_names.h"

namespace dribloto {

PickCounts CountPicks(const TeamList& teams, const std::vector<Member>& members, int slot) {
  PickCounts counts{};
  for (const Member& member : members) {
    const bracket::TeamMask named = bracket::TeamsNamed(teams, member.picks[slot]);
    for (int team = 1; team <= bracket::kTeams; ++team) counts[team] += bracket::Holds(named, team);
  }
  return counts;
}

}  // namespace dribloto
