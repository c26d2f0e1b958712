/*
 * Maps a participant number to a file name and moves one member between memory and that file.
 * Reading and writing must keep the same order, the name and then slots 1 to 63, because the
 * values carry no labels.
 */
#include "pool/picks_file.h"

#include <cstdio>

namespace dribloto {

std::string PicksFileName(int k) {
  if (k < 1 || k > kPoolCapacity) {
    throw Failure("Bad file name", "participant " + std::to_string(k));
  }
  char name[16];
  // NOLINTNEXTLINE(cert-err33-c): the buffer holds every value of the format
  std::snprintf(name, sizeof name, "dribloto.%03d", k);
  return name;
}

Member ReadPicksFile(DataFiles& files, int k) {
  ValueReader reader = files.Open(PicksFileName(k));
  Member member;
  member.name = reader.ReadText();
  for (int slot = 1; slot <= bracket::kSlots; ++slot) member.picks[slot] = reader.ReadText();
  return member;
}

void WritePicksFile(DataFiles& files, int k, const Member& member) {
  // Named first, so a number out of range throws before anything is written.
  const std::string name = PicksFileName(k);
  ValueWriter writer;
  writer.Text(member.name);
  for (int slot = 1; slot <= bracket::kSlots; ++slot) writer.Text(member.picks[slot]);
  files.Replace(name, writer.contents());
}

}  // namespace dribloto
