// The standings page: one self-contained HTML file (inline CSS and SVG, one
// inline script for the what-if with its module inside, nothing fetched) with the standings table,
// the bracket, the champion picks and every member's own bracket. It depends on nothing but its
// arguments, so two reports of the same pool are byte for byte the same.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/change_log.h"
#include "standings/engine/analysis.h"
#include "standings/module/state.h"

namespace dribloto::standings {

// What the page says that the standings do not hold.
struct PageFacts {
  std::string title;      // the heading; "" for "Pool standings"
  int64_t data_time = 0;  // the newest change of the pool's files (seconds since 1970); 0: unknown
  std::vector<Correction> corrections;    // from the change log; they close the page
  std::vector<std::string> regions = {};  // the four regions' names; none: "Division 1" to 4
  std::vector<int> late = {};             // members added after results were in, by number
  std::string what_if_module = {};        // the what-if's WebAssembly module; "": none found
  Ratings ratings = {};                   // the game model's, when the standings are rated
};

std::string HtmlReport(const Standings& standings, const PageFacts& facts = {});

}  // namespace dribloto::standings
