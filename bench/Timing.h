#pragma once
// The timing loop shared by the benchmarks.

#include <algorithm>
#include <chrono>
#include <cstddef>

namespace bench {

// Keeps the compiler from dropping or merging the timed loops.
inline void touch(const void* data)
{
    asm volatile("" : : "g"(data) : "memory");
}

// The best of several runs of body, in nanoseconds per item; output is what body writes.
template <class Body>
double bestNanosecondsPerItem(Body&& body, const void* output, std::size_t items, int runs = 9)
{
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        body();
        touch(output);
        const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count() / static_cast<double>(items));
    }
    return best;
}

} // namespace bench
