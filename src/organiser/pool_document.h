// What an exported document holds: the pool the dialogue keeps, and beside
// it what only the tools keep, the pool's settings and its change log (the
// standings show members the corrections from it).
#pragma once

#include <string>

#include "bracket/pool_model.h"
#include "console/pool_settings.h"

namespace dribloto::organiser {

// The newest form export writes; restore reads it and every older one.
inline constexpr int kDocumentVersion = 2;

struct PoolDocument {
  Pool pool;
  PoolSettings settings;
  std::string log;  // the change log's bytes, each line ended by "\n"; "" for none
};

}  // namespace dribloto::organiser
