// `enter -` with arbitrary lines on standard input, in a pool folder held in
// memory. The command refuses with one line and leaves the folder as it was,
// or adds the next round: the results file grows by that round's games alone
// and the pool still checks clean. A dry run answers as the real run does and
// changes nothing.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "support/organiser_run.h"

namespace {

using namespace dribloto;
using namespace dribloto::test_support;

}  // namespace

// The first byte gives the rounds already in (0 to 6); the rest is standard
// input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int rounds = data[0] % 7;
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::map<std::string, std::string> before = SmallPool(rounds);

  ToolRun dry(before, input);
  const int dry_status = dry.Run({"enter", "--dry-run", "-"});
  FUZZ_CHECK(dry.files() == before);

  ToolRun real(before, input);
  const int status = real.Run({"enter", "-"});
  FUZZ_CHECK(status == dry_status);
  FUZZ_CHECK((status == 0) == real.complaint().empty());
  if (status != 0) {
    FUZZ_CHECK(status == 1);
    FUZZ_CHECK(real.complaint().find('\n') == real.complaint().rfind('\n'));
    FUZZ_CHECK(real.files() == before);
    return 0;
  }
  FUZZ_CHECK(rounds < 6);
  const std::string& old_results = before.at("dribloto.dat");
  const std::string& results = real.files().at("dribloto.dat");
  FUZZ_CHECK(results.compare(0, old_results.size(), old_results) == 0);
  // One quoted name a game, as the dialogue writes them.
  size_t games = 0;
  for (char c : results) games += c == '"';
  FUZZ_CHECK(games == 2u * kRoundEnd[rounds + 1]);
  FUZZ_CHECK(real.Run({"check"}) == 0);
  return 0;
}
