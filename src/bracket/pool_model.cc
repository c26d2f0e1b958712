/*
 * Slot k is read from lines[k - 1]; an unplayed slot gets a static empty string, so the returned
 * reference stays valid.
 */
#include "bracket/pool_model.h"

namespace dribloto {

const std::string& Results::Winner(int slot) const {
  static const std::string kNone;
  return Played(slot) ? lines[slot - 1] : kNone;
}

}  // namespace dribloto
