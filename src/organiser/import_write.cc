/*
 * Saves new members into a pool file by file and words the log line for each.
 */
#include "organiser/import_write.h"

#include "pool/picks_file.h"
#include "tournament/master_file.h"

namespace dribloto::organiser {

void AddMembers(DataFiles& files, const TeamList& teams, int count,
                const std::vector<Member>& members,
                const std::function<void(int number, const Member& member)>& added) {
  for (const Member& member : members) {
    // `count` is a copy, raised before use: with 1 member in the pool the first newcomer is number
    // 2.
    const int number = ++count;
    WritePicksFile(files, number, member);
    WriteMasterFile(files, teams, static_cast<int16_t>(number));
    // Runs after both writes, so a write that throws leaves the member unreported.
    added(number, member);
  }
}

std::string AddedText(int number, const Member& member, const std::string& source) {
  return "member " + std::to_string(number) + " \"" + member.name + "\" from " + source;
}

}  // namespace dribloto::organiser
