#include "tournament/team_entry.h"

namespace dribloto {

// Not built yet: passed over.
Step RunTeamEntry(RunState&, Io&) { return Step::kLoad; }

}  // namespace dribloto
