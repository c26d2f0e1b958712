#include "consensus/consensus.h"

namespace dribloto {

// Not built yet: passed over.
Step RunConsensus(RunState&, Io&) { return Step::kOutcomes; }

}  // namespace dribloto
