#include "scoring/individual_results.h"

namespace dribloto {

// Not built yet: passed over.
Step RunIndividualResults(RunState&, Io&) { return Step::kSummary; }

}  // namespace dribloto
