// The --ratings CSV reader over arbitrary bytes: it gives a model or throws
// Failure naming the file and a line of it; a model's chances are those of a
// game (each in [0, 1], the two sides of a meeting adding up to 1); and a
// byte-order mark in front or a line end after the last row changes nothing.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bracket/bracket.h"
#include "console/failure.h"
#include "fuzz_check.h"
#include "standings/ratings_file.h"
#include "support/bracket_pool.h"

namespace {

using namespace dribloto;
using namespace dribloto::standings;

// The model, or the failure's message.
struct Outcome {
  std::optional<GameModel> model;
  std::string message;
};

Outcome Read(std::string_view bytes, const TeamList& teams) {
  try {
    return {ReadRatings(bytes, "f", teams), ""};
  } catch (const Failure& failure) {
    FUZZ_CHECK(failure.detail() == "f");
    FUZZ_CHECK(failure.message().rfind("line ", 0) == 0);
    return {std::nullopt, failure.message()};
  }
}

bool SameModel(const GameModel& a, const GameModel& b) {
  for (int x = 1; x <= bracket::kTeams; ++x) {
    for (int y = 1; y <= bracket::kTeams; ++y) {
      if (a.Chance(x, y) != b.Chance(x, y)) return false;
    }
  }
  return true;
}

}  // namespace

// The first byte's low bit gives team 64 the name of team 1, a name that two
// teams share; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  TeamList teams = test_support::NumberedTeams();
  if (data[0] & 1) teams[bracket::kTeams] = teams[1];
  const Outcome read = Read(bytes, teams);
  // A mark already there is the file's own; a second one is text.
  const std::string mark = "\xEF\xBB\xBF";
  const Outcome marked = Read(bytes.rfind(mark, 0) == 0 ? bytes : mark + bytes, teams);
  FUZZ_CHECK(marked.message == read.message);
  if (!read.model) return 0;
  const GameModel& model = *read.model;
  FUZZ_CHECK(model.rated());
  for (int a = 1; a <= bracket::kTeams; ++a) {
    for (int b = a + 1; b <= bracket::kTeams; ++b) {
      const double chance = model.Chance(a, b);
      FUZZ_CHECK(chance >= 0 && chance <= 1);
      FUZZ_CHECK(std::fabs(chance + model.Chance(b, a) - 1) < 1e-9);
    }
  }
  FUZZ_CHECK(SameModel(*marked.model, model));
  const Outcome ended = Read(bytes + "\n", teams);
  FUZZ_CHECK(ended.model && SameModel(*ended.model, model));
  return 0;
}
