// The WebAssembly module's entry: the page writes a state into the buffer
// that dribloto_state() names (and the ratings into dribloto_ratings()),
// calls dribloto_recount() and reads dribloto_figures(). Built by em++ alone,
// never into the programs; the count runs on the calling thread, so the
// page runs it in a worker of its own.
#include <algorithm>
#include <cstdint>

#include "standings/module/state.h"

namespace {

using namespace dribloto::standings;

int32_t g_state[kStateSize];
Ratings g_ratings{};
double g_figures[kFiguresSize];

}  // namespace

extern "C" {

// The page's, called now and then with the share of the count done.
__attribute__((import_module("env"), import_name("dribloto_progress"))) void dribloto_progress(
    double share);

__attribute__((export_name("dribloto_state"))) int32_t* dribloto_state() {
  return g_state;
}

__attribute__((export_name("dribloto_ratings"))) double* dribloto_ratings() {
  return g_ratings.data();
}

__attribute__((export_name("dribloto_figures"))) double* dribloto_figures() {
  return g_figures;
}

// The number of figures written, or -1 for a malformed state.
__attribute__((export_name("dribloto_recount"))) int32_t dribloto_recount() {
  const auto figures = Recount(g_state, g_ratings, [](double share) { dribloto_progress(share); });
  if (!figures) return -1;
  std::copy(figures->begin(), figures->end(), g_figures);
  return static_cast<int32_t>(figures->size());
}
}
