/*
 * Takes a run from the opening screen to the point where the pool is loaded. The data-file test
 * claims the folder and looks for the three files, the completeness test decides whether the teams
 * must be entered, and the load step fills the RunState that later phases share. Each function
 * only returns the next step; Run makes the actual move.
 */
#include "run/startup.h"

#include "pool/picks_file.h"
#include "tournament/master_file.h"

namespace dribloto {
namespace {

// The value is beyond the 127 that a signed char can hold, hence the cast; comparisons with banner
// characters need the same one.
constexpr char kBlock = static_cast<char>(178);

std::array<std::string, 6> DrawBanner() {
  // Seven columns a letter, two between letters, four to the left.
  static const char* const kLetters[8][6] = {
      {"######", "##   ##", "##   ##", "##   ##", "##   ##", "######"},   // D
      {"######", "##   ##", "######", "## ##", "##  ##", "##   ##"},      // R
      {"#######", "  ###", "  ###", "  ###", "  ###", "#######"},         // I
      {"######", "##   ##", "######", "##   ##", "##   ##", "######"},    // B
      {"##", "##", "##", "##", "##", "#######"},                          // L
      {" #####", "##   ##", "##   ##", "##   ##", "##   ##", " #####"},   // O
      {"#######", "  ###", "  ###", "  ###", "  ###", "  ###"},           // T
      {" #####", "##   ##", "##   ##", "##   ##", "##   ##", " #####"}};  // O
  std::array<std::string, 6> rows;
  for (int row = 0; row < 6; ++row) {
    std::string line = "    ";
    for (int letter = 0; letter < 8; ++letter) {
      std::string cell = kLetters[letter][row];
      // Padding to the full width keeps the columns aligned: letter k, counted from 0, starts at
      // column 4 + 9k in every row.
      cell.resize(7, ' ');
      line += cell + (letter < 7 ? "  " : "");
    }
    // Drops the blanks that padding left after the last letter.
    line.erase(line.find_last_not_of(' ') + 1);
    for (char& c : line) {
      if (c == '#') c = kBlock;
    }
    rows[row] = line;
  }
  return rows;
}

}  // namespace

const std::array<std::string, 6>& Banner() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::array<std::string, 6> banner = DrawBanner();
  return banner;
}

Step RunOpening(RunState&, Io& io) {
  Console& console = io.console;
  console.Clear();
  console.EmptyLine();
  for (const std::string& row : Banner()) console.Write(row);
  console.EmptyLine();
  console.Write("    A program for tracking the performance of  a group of people forecasting");
  console.Write("    the outcome of the 64-team playoffs.");
  for (int i = 0; i < 4; ++i) console.EmptyLine();
  console.Write("    Press any key to continue ... v3.0");
  console.WaitForKey();
  return Step::kDataFileTest;
}

Step RunDataFileTest(RunState&, Io& io) {
  // Two runs on one pool would each save a member over the other's; the
  // second one stops here, before it has read or written anything.
  io.files.ClaimFolder();
  // One file that does not open is enough for the set-up, which decides for itself which files to
  // create.
  for (const char* name : {kMasterFile, kResultsFile, kWeightsFile}) {
    if (!io.files.CanOpen(name)) return Step::kFirstTimeSetUp;
  }
  return Step::kCompletenessTest;
}

Step RunCompletenessTest(RunState&, Io& io) {
  // The 65 values are 64 team names and the participant count. More values than that count as
  // incomplete too.
  return CountMasterValues(io.files) == 65 ? Step::kLoad : Step::kTeamEntry;
}

Step RunLoad(RunState& state, Io& io) {
  ReadMaster(io.files, state);
  io.console.Clear();
  // Comes after ReadMaster because it works on the state that call has just filled.
  FillPicksFileTable(state);
  return Step::kPool;
}

}  // namespace dribloto
