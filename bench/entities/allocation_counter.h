#pragma once

#include <cstdint>

// Counts calls of the global operator new in this executable, so that benchmarks can report
// heap allocations per iteration.
namespace bench {

std::uint64_t allocationCount();

}  // namespace bench
