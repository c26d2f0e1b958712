// The plain count on each kernel side by side; a mode of standings_bench.
#include <cmath>
#include <cstdio>

#include "standings/engine/kernel.h"
#include "standings/engine/win_count.h"
#include "standings_bench.h"

namespace dribloto::bench {

// Plain chances on one thread, pool by pool (or only pool `only`), on the
// fastest kernel and on the portable one, each answer
// checked against the top-down search: the engine's column of `yardstick`
// without the yardstick's minutes.
int Plain(int repeats, int only) {
  std::vector<Pool> pools;
  std::vector<std::string> labels;
  RoundOnePools(pools, labels);
  const standings::Kernel kernels[2] = {standings::FastestKernel(), standings::Kernel::kPortable};
  std::printf("| pool | %s kernel | %s kernel | ratio |\n|---|---|---|---|\n",
              standings::KernelName(kernels[0]), standings::KernelName(kernels[1]));
  double sums[2] = {0, 0};
  for (size_t i = 0; i < pools.size(); ++i) {
    if (only >= 0 && static_cast<int>(i) != only) continue;
    const standings::Field field(pools[i]);
    const std::vector<int64_t> expected =
        standings::CountWinUnitsBySearch(field, standings::PointBounds(field), 0);
    double cpu[2];
    for (int loop = 0; loop < 2; ++loop) {
      const Run run = TimedAnalysis(pools[i], 1, repeats, kernels[loop]);
      for (const standings::MemberStanding& member : run.standings.members) {
        if (member.win_chance !=
            static_cast<double>(expected[member.number - 1]) / kRoundOneWhole) {
          Wrong(labels[i] + ", " + member.name);
        }
      }
      cpu[loop] = run.cpu;
      sums[loop] += run.cpu;
    }
    std::printf("| %s | %.3f s | %.3f s | %.2fx |\n", labels[i].c_str(), cpu[0], cpu[1],
                cpu[1] / cpu[0]);
    std::fflush(stdout);
  }
  std::printf("\nsum %.3f s against %.3f s\n", sums[0], sums[1]);
  return 0;
}

}  // namespace dribloto::bench
