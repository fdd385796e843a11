#pragma once
// Every heap allocation of the benchmark process is counted: operator new
// (our code, the standard library, fmt, json) and Bullet's own allocator,
// which goes to malloc and would otherwise be missed.
#include <cstdint>

namespace bench {

// Allocations since the process began.
std::uint64_t Allocations();

}  // namespace bench
