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

std::string AddedText(int number, const Member& member, const std::string& source, int results_in) {
  // The mark comes right after the quoted name, where no file name can
  // imitate it: the standings read it back to mark the member.
  const std::string late =
      results_in == 0 ? "" : " (late: " + std::to_string(results_in) + " of 63 games in)";
  return "member " + std::to_string(number) + " \"" + member.name + "\"" + late + " from " + source;
}

}  // namespace dribloto::organiser
