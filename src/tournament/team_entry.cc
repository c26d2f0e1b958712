/*
 * Asks for the team names one region at a time and writes them to the master file at the end.
 * RunTeamEntry calls EnterRegion for each region in turn; that shows the region's texts and
 * repeats AskRegionNames until the lineup is confirmed. The names go straight into the run state's
 * team list, so a redone region overwrites its own 16 entries and leaves the others alone.
 */
#include "tournament/team_entry.h"

#include <string>
#include <vector>

#include "bracket/bracket.h"
#include "console/storable_text.h"
#include "tournament/master_file.h"

namespace dribloto {
namespace {

struct RegionTexts {
  std::vector<const char*> instructions;
  const char* lineup_heading;
  const char* confirmation;
};

// Indexed by region - 1. The wording, the spacing and even the question marks differ between
// regions, and the tests compare the screen text exactly, so the entries can't be built from one
// template.
const RegionTexts kRegionTexts[bracket::kRegions] = {
    {{"Enter the 16 teams in Region 1 sequentially, i.e., so that the winner",
      "of the first-round game between teams 1 and 2 plays the winner of the",
      "first-round game between teams 3 and 4, etc.   Region 1 can be either",
      "the East,  the South-East,  the Mid-West, or the West, so long as the",
      "winner of Region 1 plays the winner of Region 2  in the  Semi-Finals.",
      "Print and read DRIBLOTO.DOC for a more detailed explanation."},
     "This is the Region 1's first-round lineup:",
     "Is this correct (y or n)"},
    {{"Now enter the 16 teams in Region 2  sequentially,  so that the winner",
      "of the first-round game between teams 17 and 18  plays the winner  of",
      "the first-round game between teams 19 and 20, etc.   Be sure that the",
      "winner of Region 2  meets the winner of Region 1  in the semi-finals.",
      "Print and read DRIBLOTO.DOC for a more detailed explanation."},
     "This is the Region 2's first-round lineup:",
     "Is this correct? (y or n)"},
    {{"Enter the 16 teams in Region 3 sequentially, i.e., so that the winner",
      "of the first-round game between teams 33  and 34  plays the winner of",
      "the first-round game between teams 35 and 36,  etc.  Be sure that the",
      "winner of Region 3  meets the winner of Region 4  in the semi-finals.",
      "Print and read DRIBLOTO.DOC for a more detailed explanation."},
     "This is the Region 3's first-round lineup:",
     "Is this correct? (y or n)"},
    {{"Enter the 16 teams in Region 4 sequentially, i.e., so that the winner",
      "of the first-round game between teams 49  and 50  plays the winner of",
      "the first-round game between teams 51 and 52, etc.   Be sure that the",
      "winner of Region 4  plays the winner of Region 3  in the semi-finals.",
      "Print and read DRIBLOTO.DOC for a more detailed explanation."},
     "This is the Region 4's first-round lineup:",
     "Is this correct? (y or n)"},
};

constexpr int kTeamsPerRegion = 16;

void AskRegionNames(Console& console, TeamList& teams, int first_team) {
  for (int team = first_team; team < first_team + kTeamsPerRegion; ++team) {
    // kAdjacent keeps the number on the question's line; the answer is then asked on the next
    // line, after its own question mark.
    console.Write("What is the name of team", Sep::kAdjacent);
    console.Write(team);
    teams[team] = AskStorableText(console, "");
  }
}

void EnterRegion(Console& console, TeamList& teams, int region) {
  const RegionTexts& texts = kRegionTexts[region - 1];
  // Team numbers run on across regions: region 3 starts at 16 * 2 + 1 = 33 and ends at 48.
  const int first_team = kTeamsPerRegion * (region - 1) + 1;
  // Cleared once, outside the loop, so a rejected lineup stays on the screen while its names are
  // asked again.
  console.Clear();
  for (const char* line : texts.instructions) console.Write(line);
  console.EmptyLine();
  for (;;) {
    AskRegionNames(console, teams, first_team);
    console.Write(texts.lineup_heading);
    for (int team = first_team; team < first_team + kTeamsPerRegion; ++team) {
      console.Write(teams[team]);
    }
    if (console.AskYesNo(texts.confirmation)) return;
    console.Write("Do it again.");
  }
}

}  // namespace

Step RunTeamEntry(RunState& state, Io& io) {
  for (int region = 1; region <= bracket::kRegions; ++region)
    EnterRegion(io.console, state.teams, region);
  // Written only after the last region is confirmed: if input fails earlier, the old file is still
  // whole, though state.teams may already hold new names. The count of 0 starts the new team list
  // without participants.
  WriteMasterFile(io.files, state.teams, 0);
  return Step::kLoad;
}

}  // namespace dribloto
