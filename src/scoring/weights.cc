#include "scoring/weights.h"

namespace dribloto {

// Not built yet: passed over.
Step RunRoundWeights(RunState&, Io&) { return Step::kIndividualResults; }

}  // namespace dribloto
