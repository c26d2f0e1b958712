/*
 * Asks where the summary should go, then writes the members worth listing to the chosen devices.
 * SummaryOrder yields indexes rather than copies, and RunResultSummary looks each one up in
 * state.scores, which must be filled beforehand.
 */
#include "scoring/summary.h"

#include <algorithm>

namespace dribloto {
namespace {

struct Output {
  bool screen;
  bool printer;
};

Output AskOutput(Console& console) {
  console.Clear();
  for (;;) {
    console.Write("Do you want the result summary printed on the screen or printer or both:");
    std::string answer = console.AskText("(s or p or b)");
    // Clearing before the answer is checked gives a clean screen both for the repeated question
    // and for the list.
    console.Clear();
    if (answer == "s" || answer == "S") return {true, false};
    if (answer == "p" || answer == "P") return {false, true};
    if (answer == "b" || answer == "B") return {true, true};
  }
}

// The line is written as the items it is made of, so the line model treats
// a long name as it treats any other item.
template <typename Device>
void WriteSummaryLine(Device& device, int32_t score, const std::string& name) {
  device.Write("DRIBLOTO Score: ", Sep::kAdjacent);
  device.Write(score, Sep::kAdjacent);
  device.Write("-- Player name: ", Sep::kAdjacent);
  device.Write(name);
}

}  // namespace

std::vector<int> SummaryOrder(const std::vector<MemberScore>& scores) {
  std::vector<int> order;
  for (int k = 0; k < static_cast<int>(scores.size()); ++k) {
    if (scores[k].score >= 1) order.push_back(k);
  }
  // Indexes enter in ascending order, so a stable sort keeps ties in participant order: scores 5,
  // 3, 5 give 1, 0, 2.
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return scores[a].score < scores[b].score; });
  return order;
}

Step RunResultSummary(RunState& state, Io& io) {
  Output output = AskOutput(io.console);
  // The heading is printed even when nobody is listed.
  if (output.printer) {
    io.printer.Write("DRIBLOTO Results");
    io.printer.EmptyLine();
  }
  for (int k : SummaryOrder(state.scores)) {
    const MemberScore& line = state.scores[k];
    if (output.screen) WriteSummaryLine(io.console, line.score, line.name);
    if (output.printer) WriteSummaryLine(io.printer, line.score, line.name);
  }
  return Step::kClosing;
}

}  // namespace dribloto
