// Which build of the pair loops the exact counts run. Every build has the
// portable kernel, written with the compiler's vector extensions (SSE2 code
// on x86-64, NEON on AArch64, 128-bit SIMD on WebAssembly). A build for
// x86-64 also holds the wide kernel, for processors with AVX2 and BMI2: it
// meets an outer group with all 32 groups of an inner block at once. Both
// give the same counts (under ratings within rounding, as ties are shared
// out in another order).
//
// The kernel is a value handed to the counts, chosen once by the program
// from the processor (FastestKernel); tests and benchmarks pass each one
// that this build and processor can run (KernelsHere).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

// The wide kernel is x86-64 code; DRIBLOTO_PORTABLE_SIMD builds without it.
#if defined(__x86_64__) && !defined(DRIBLOTO_PORTABLE_SIMD)
#define DRIBLOTO_WIDE_KERNEL 1
#endif

namespace dribloto::standings {

enum class Kernel { kPortable, kWide };

// Whether this build holds `kernel` and the processor can run it.
bool KernelRuns(Kernel kernel);

// The fastest kernel this build and processor have.
Kernel FastestKernel();

// Every kernel that KernelRuns, the portable one first.
std::vector<Kernel> KernelsHere();

// "portable" or "wide", and back; nothing for another name.
const char* KernelName(Kernel kernel);
std::optional<Kernel> KernelNamed(std::string_view name);

}  // namespace dribloto::standings
