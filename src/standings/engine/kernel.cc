/*
 * Decides from the build macro and the processor's features whether the wide kernel can run; the
 * fastest choice and the list of kernels both rest on that answer, while the name lookups do not.
 */
#include "standings/engine/kernel.h"

namespace dribloto::standings {

bool KernelRuns(Kernel kernel) {
  if (kernel == Kernel::kPortable) return true;
#if defined(DRIBLOTO_WIDE_KERNEL)
  static const bool wide = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2") &&
                           __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("sse4.1");
  return wide;
#else
  return false;
#endif
}

Kernel FastestKernel() {
  return KernelRuns(Kernel::kWide) ? Kernel::kWide : Kernel::kPortable;
}

std::vector<Kernel> KernelsHere() {
  std::vector<Kernel> kernels = {Kernel::kPortable};
  if (KernelRuns(Kernel::kWide)) kernels.push_back(Kernel::kWide);
  return kernels;
}

const char* KernelName(Kernel kernel) {
  return kernel == Kernel::kWide ? "wide" : "portable";
}

// Gives kWide for "wide" even where KernelRuns refuses it, so ask KernelRuns before running the
// result.
std::optional<Kernel> KernelNamed(std::string_view name) {
  for (Kernel kernel : {Kernel::kPortable, Kernel::kWide}) {
    if (name == KernelName(kernel)) return kernel;
  }
  return std::nullopt;
}

}  // namespace dribloto::standings
