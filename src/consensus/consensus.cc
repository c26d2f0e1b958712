/*
 * Asks whether the consensus report is wanted and, on yes, prints how often each team was picked
 * for seven late games. RunConsensus handles the question, and PrintReport walks kSections,
 * counting the picks for each slot and printing one block for it. The picks of all participants
 * are read once and then serve every section. Both answers lead on to kOutcomes, while a failing
 * read leaves by exception.
 */
#include "consensus/consensus.h"

#include "bracket/bracket.h"
#include "consensus/pick_counts.h"
#include "pool/picks_file.h"

namespace dribloto {
namespace {

struct Section {
  const char* heading;
  int slot;
  const char* label;
};

constexpr Section kSections[] = {
    {"Division 1 Results", 57, "Times Chosen to win Division: "},
    {"Division 2 Results", 58, "Times Chosen to win Division: "},
    {"Division 3 Results", 59, "Times Chosen to win Division: "},
    {"Division 4 Results", 60, "Times Chosen to win Division: "},
    {"Semi Finals, Division 1 versus Division 2 Results", 61, "Times Chosen to Make Finals: "},
    {"Division 3 versus Division 4 Results", 62, "Times Chosen to Make Finals: "},
    {"Final Consensus Results", 63, "Times Chosen to win Tournament: "},
};

// Repeats until the answer is exactly y, Y, n or N. AskText is used rather than AskYesNo because
// the screen is cleared and all four lines are written again, not just the prompt.
bool WantsReport(Console& console) {
  for (;;) {
    console.Write("Do you want consensus statistics printed?  (You probably should do this");
    console.Write("once, after you have entered all the contestants choices.  If you answer");
    console.Write("yes, be sure your paper is aligned and your printer is on.  You will also");
    std::optional<bool> yes =
        YesNoAnswer(console.AskText("have to align your paper when this is done.)(y or n)"));
    if (yes) return *yes;
    console.Clear();
  }
}

std::vector<Member> ReadMembers(const RunState& state, DataFiles& files) {
  std::vector<Member> members;
  for (int k = 1; k <= state.participant_count; ++k) members.push_back(ReadPicksFile(files, k));
  return members;
}

// Least picked first; equal counts by team number; unpicked teams left out.
void PrintCounts(const RunState& state, Printer& printer, const PickCounts& counts,
                 const char* label) {
  // Walking the counts outside and the teams inside gives the order without sorting: with team 5
  // at 2 and team 9 at 1, team 9 prints first. A member adds at most one to a team, so
  // participant_count is the highest count possible.
  for (int count = 1; count <= state.participant_count; ++count) {
    for (int team = 1; team <= bracket::kTeams; ++team) {
      if (counts[team] != count) continue;
      printer.Write(label, Sep::kAdjacent);
      printer.Write(count, Sep::kAdjacent);
      printer.Write(" Team: ", Sep::kAdjacent);
      printer.Write(state.teams[team]);
    }
  }
}

void PrintReport(const RunState& state, Io& io) {
  io.console.Clear();
  io.printer.Write("Final Four Summary");
  io.printer.EmptyLine();
  io.printer.EmptyLine();
  // The picks files are read once the first heading is out, so a missing one
  // stops the report where it always has.
  std::vector<Member> members;
  bool first = true;
  for (const Section& section : kSections) {
    if (!first) {
      io.printer.EmptyLine();
      io.printer.EmptyLine();
    }
    io.printer.Write(section.heading);
    io.printer.EmptyLine();
    if (first) members = ReadMembers(state, io.files);
    first = false;
    PrintCounts(state, io.printer, CountPicks(state.teams, members, section.slot), section.label);
  }
}

}  // namespace

Step RunConsensus(RunState& state, Io& io) {
  io.console.Clear();
  // The screen is cleared before this check, so it is blank even when nothing is asked.
  if (state.participant_count == 0) return Step::kOutcomes;
  if (WantsReport(io.console)) PrintReport(state, io);
  return Step::kOutcomes;
}

}  // namespace dribloto
