// Adding imported members to a pool's files, the way the dialogue adds
// them, so that an imported member cannot be told from one typed in.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "console/data_files.h"
#include "pool/pool_model.h"

namespace dribloto::organiser {

struct PoolMembers {
  TeamList teams{};
  std::vector<Member> members;  // participant k is members[k - 1]
};

// The teams and the members of the pool, read by the dialogue's own readers.
// Throws Failure as they do (a missing master file, a picks file that ends
// early, a count above 15).
PoolMembers ReadPoolMembers(DataFiles& files);

// Adds `members` after the pool's first `count`, one at a time: member k's
// picks file (participant count + k) is written whole first, then the master
// file with the count raised by one, then `added(number, member)` is called.
// At every moment each counted member has a whole picks file, so a run
// stopped anywhere leaves a pool that holds the first k of them. Throws
// Failure as DataFiles::Replace does; the members added before stay.
void AddMembers(DataFiles& files, const TeamList& teams, int count,
                const std::vector<Member>& members,
                const std::function<void(int number, const Member& member)>& added);

// "2025-03-14 18:02:11 import: member 4 "Kim" from kim.picks": one line of
// the pool's change log, local time, the texts made plain UTF-8 (a byte that
// is no UTF-8 and a control character become U+FFFD), no line end.
std::string ImportLogLine(std::time_t when, int number, const Member& member,
                          const std::string& source);

}  // namespace dribloto::organiser
