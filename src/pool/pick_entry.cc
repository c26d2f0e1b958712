/*
 * Takes one member through the entry parts from Round 1 to the final and leaves the confirmed
 * choices in `picks`. The order matters, as later games are played between winners picked earlier.
 */
#include "pool/pick_entry.h"

#include <iterator>

#include "bracket/bracket.h"
#include "bracket/entry_part.h"

namespace dribloto {
namespace {

// By entry part, in the order of bracket::kEntryParts.
constexpr const char* kConfirmationHeadings[] = {
    "The winners selected in the first two divisions of Round 1 are:",
    "The Round 1 winners selected are: ",
    "The Round 2 winners selected are:",
    "The Round 3 winners selected are:",
    "The Round 4 winners selected are:",
    "The Semi Final round winners selected are:",
    "The Final winner selected is:",
};
// Headings are looked up by part index, so a part without a heading stops the build instead of
// reading past the array.
static_assert(std::size(kConfirmationHeadings) == bracket::kEntryParts.size());

}  // namespace

void EnterPicks(Console& console, const TeamList& teams, PickList& picks, const std::string& name) {
  const std::string contestant = "Contestant: " + name;
  const GameTextsFor texts = [&contestant](int slot) {
    return GameTexts{bracket::GameHeading(slot), contestant,
                     "Who is picked in the following game:"};
  };
  for (size_t part = 0; part < bracket::kEntryParts.size(); ++part) {
    EnterPart(console, teams, picks, bracket::kEntryParts[part], texts, kConfirmationHeadings[part],
              ListScreen::kAsLeft);
  }
}

}  // namespace dribloto
