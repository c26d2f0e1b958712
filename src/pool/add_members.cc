#include "pool/add_members.h"

#include <optional>
#include <string>

#include "console/storable_text.h"
#include "pool/pick_entry.h"
#include "pool/picks_file.h"
#include "tournament/master_file.h"

namespace dribloto {
namespace {

void ShowCount(Console& console, int16_t participant_count) {
  console.Write("Currently the number of pool participants is:", Sep::kAdjacent);
  console.Write(participant_count);
}

// Steps through the count until the operator confirms how many to add; the
// master file is read afresh each time the count is asked anew. Returns the
// number to add (total minus the count read), which may be zero or negative.
int32_t AskNumberToAdd(RunState& state, Io& io) {
  Console& console = io.console;
  for (;;) {
    console.Clear();
    MasterContents master = ReadMasterFile(io.files);
    state.teams = std::move(master.teams);
    state.participant_count = master.participant_count;
    int16_t total;
    for (;;) {
      ShowCount(console, state.participant_count);
      total = console.AskInteger("What would you like the total number to be");
      if (total <= kPoolCapacity) break;
      console.Clear();
    }
    // Wider than 16 bits: a total of -32768 less the count still has to show.
    const int32_t to_add = int32_t{total} - state.participant_count;
    console.EmptyLine();
    console.Write("So the number of participants you wish to add is:", Sep::kAdjacent);
    console.Write(to_add);
    if (console.AskYesNo("Is this correct (y or n)")) return to_add;
  }
}

std::string AskMemberName(Console& console) {
  for (;;) {
    console.Clear();
    console.Write("What is the name of the Pool member whose choices you will be entering");
    std::string name = AskStorableText(console, "(for clarity of results, avoid duplicate names!)");
    for (;;) {
      console.Clear();
      console.Write("The name of pool member whose choices are to be entered is: ", Sep::kAdjacent);
      console.Write(name);
      if (std::optional<bool> yes = YesNoAnswer(console.AskText("Is this correct (y or n)"))) {
        if (*yes) return name;
        break;
      }
    }
  }
}

void AddMembers(RunState& state, Io& io) {
  const int32_t to_add = AskNumberToAdd(state, io);
  io.console.Clear();
  if (to_add < 1) {
    io.console.Write("The number is less than 1; no changes made");
    return;
  }
  const int16_t count = state.participant_count;
  for (int k = 1; k <= to_add; ++k) {
    Member member;
    member.name = AskMemberName(io.console);
    EnterPicks(io.console, state.teams, member.picks, member.name);
    // The count is raised only once the member's file is there, so a run
    // stopped part way never counts a member without picks.
    WritePicksFile(io.files, count + k, member);
    WriteMasterFile(io.files, state.teams, static_cast<int16_t>(count + k));
  }
}

}  // namespace

Step RunPoolPhase(RunState& state, Io& io) {
  Console& console = io.console;
  console.Clear();
  ShowCount(console, state.participant_count);
  if (!console.AskYesNo("Do you wish to add members to the pool (y or n)")) {
    console.Clear();
    return Step::kConsensus;
  }
  AddMembers(state, io);
  return Step::kCompletenessTest;
}

}  // namespace dribloto
