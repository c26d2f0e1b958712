#include "outcomes/outcome_entry.h"

namespace dribloto {

// Not built yet: passed over.
Step RunOutcomeEntry(RunState&, Io&) { return Step::kWeights; }

}  // namespace dribloto
