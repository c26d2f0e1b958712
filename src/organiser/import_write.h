// Adding imported members to a pool's files, the way the dialogue adds
// them, so that an imported member cannot be told from one typed in.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bracket/pool_model.h"
#include "console/data_files.h"

namespace dribloto::organiser {

// Adds `members` after the pool's first `count`, one at a time: member k's
// picks file (participant count + k) is written whole first, then the master
// file with the count raised by one, then `added(number, member)` is called.
// At every moment each counted member has a whole picks file, so a run
// stopped anywhere leaves a pool that holds the first k of them. Throws
// Failure as DataFiles::Replace does; the members added before stay.
void AddMembers(DataFiles& files, const TeamList& teams, int count,
                const std::vector<Member>& members,
                const std::function<void(int number, const Member& member)>& added);

// What the change log says of one member added: "member 4 "Kim" from
// kim.picks", or, added once `results_in` games were in, "member 4 "Kim"
// (late: 32 of 63 games in) from kim.picks".
std::string AddedText(int number, const Member& member, const std::string& source,
                      int results_in = 0);

}  // namespace dribloto::organiser
