/*
 * Builds a slot's heading line. Slots 61 to 63 have fixed texts because RegionOf gives 0 there;
 * lower slots compute region and round.
 */
#include "bracket/bracket.h"

namespace dribloto::bracket {

std::string GameHeading(int slot) {
  switch (slot) {
    case 61:
      return "Division 1 vs Division 2; Semi Finals";
    case 62:
      return "Division 3 vs Division 4; Semi Finals";
    case 63:
      return "FINALS";
    default:
      return "Division " + std::to_string(RegionOf(slot)) + " Contests; Round " +
             std::to_string(RoundOf(slot));
  }
}

}  // namespace dribloto::bracket
