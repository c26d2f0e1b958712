// The pool phase: the participant count, the add-members question and dialogue. Returns kCompletenessTest after an add (reload), kConsensus on "n".
#pragma once

#include "run/run_state.h"

namespace dribloto {

Step RunPoolPhase(RunState& state, Io& io);

}  // namespace dribloto
