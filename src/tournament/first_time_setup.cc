#include "tournament/first_time_setup.h"

namespace dribloto {

// Not built yet: passed over.
Step RunFirstTimeSetUp(RunState&, Io&) { return Step::kCompletenessTest; }

}  // namespace dribloto
