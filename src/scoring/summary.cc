#include "scoring/summary.h"

namespace dribloto {

// Not built yet: passed over.
Step RunResultSummary(RunState&, Io&) { return Step::kClosing; }

}  // namespace dribloto

namespace dribloto {

Step RunClosing(RunState&, Io&) { return Step::kEnd; }

}  // namespace dribloto
