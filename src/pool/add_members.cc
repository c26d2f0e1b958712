#include "pool/add_members.h"

namespace dribloto {

// Not built yet: passed over.
Step RunPoolPhase(RunState&, Io&) { return Step::kConsensus; }

}  // namespace dribloto
