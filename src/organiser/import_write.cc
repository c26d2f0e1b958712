#include "organiser/import_write.h"

#include "pool/picks_file.h"
#include "standings/text_forms.h"
#include "tournament/master_file.h"

namespace dribloto::organiser {
namespace {

std::string PlainText(std::string_view bytes) {
  std::string text;
  for (char c : standings::ToUtf8(bytes)) {
    const auto byte = static_cast<unsigned char>(c);
    text += byte < 0x20 || byte == 0x7F ? std::string("\xEF\xBF\xBD") : std::string(1, c);
  }
  return text;
}

}  // namespace

PoolMembers ReadPoolMembers(DataFiles& files) {
  MasterContents master = ReadMasterFile(files);
  if (master.participant_count > kPoolCapacity) {
    throw Failure("more than 15 members counted", kMasterFile);
  }
  PoolMembers pool;
  pool.teams = std::move(master.teams);
  for (int k = 1; k <= master.participant_count; ++k)
    pool.members.push_back(ReadPicksFile(files, k));
  return pool;
}

void AddMembers(DataFiles& files, const TeamList& teams, int count,
                const std::vector<Member>& members,
                const std::function<void(int number, const Member& member)>& added) {
  for (const Member& member : members) {
    const int number = ++count;
    WritePicksFile(files, number, member);
    WriteMasterFile(files, teams, static_cast<int16_t>(number));
    added(number, member);
  }
}

std::string ImportLogLine(std::time_t when, int number, const Member& member,
                          const std::string& source) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  return std::string(stamp) + " import: member " + std::to_string(number) + " \"" +
         PlainText(member.name) + "\" from " + PlainText(source);
}

}  // namespace dribloto::organiser
