// The pool phase: the participant count, the add-members question and dialogue.
#pragma once

#include "run/run_state.h"

namespace dribloto {

// Shows the participant count and asks whether to add members. On no, clears
// the screen and returns kConsensus. On yes, runs the dialogue: each new
// member's picks file is written, then the master file with the count raised
// by one. Returns kCompletenessTest (the reload), also when nothing changed.
Step RunPoolPhase(RunState& state, Io& io);

}  // namespace dribloto
