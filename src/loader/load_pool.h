// Reading a whole pool folder into the pool model, by the same file value
// rule as the dialogue. Only reads.
#pragma once

#include "bracket/pool_model.h"
#include "console/data_files.h"
#include "console/failure.h"

namespace dribloto {

// Reads the master file (64 teams and the participant count), the picks file
// of every participant, the results file and the weights file. A file that
// is missing, unreadable or ends early throws the Failure the dialogue gives
// for it ("File not found", "Input past end of file", ...) with the file's
// name as its detail; a participant count above 15 throws a Failure whose
// detail is the master file.
Pool LoadPool(DataFiles& files);

}  // namespace dribloto
