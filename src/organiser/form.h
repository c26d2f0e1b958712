// `form`: the pick form of this pool, a page members fill in on their own.
#pragma once

#include <string>
#include <vector>

#include "organiser/command.h"

namespace dribloto::organiser {

// The default heading is written out by hand in the last line, so it must be changed together with
// kDefaultFormTitle.
inline constexpr char kFormHelp[] =
    "Writes FILE.html, a pick form for this pool's 64 teams: one page that works\n"
    "opened from the disk, with nothing fetched. A member types a name and clicks\n"
    "the winner of every game, then saves: the page offers NAME.picks for download\n"
    "and shows the same text to copy into a message. The organiser imports what\n"
    "members send with 'dribloto-pool import'. Printed, the page is a blank bracket\n"
    "on one landscape page. The same pool always gives the same bytes. Only reads\n"
    "the pool.\n\n"
    "  -t, --title TEXT   the page's heading (default: the pool's title, see\n"
    "                     config, or \"Pick form\")\n";

inline constexpr char kDefaultFormTitle[] = "Pick form";

// Returns 0 once the page is written. Throws UsageError unless there is exactly one operand that
// names a file, and Failure when a team's name cannot go on the page.
int RunForm(Context& context, const std::vector<std::string>& args);

}  // namespace dribloto::organiser
