#pragma once
// Time and peak memory of file loads, shared by the mesh-file benchmarks.

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

namespace bench {

// The best of `runs` runs of body, in milliseconds.
template <class Body>
double bestMilliseconds(Body&& body, int runs = 3)
{
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        body();
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// The best of three runs of body, each starting with the memory the allocator kept returned
// to the system: a load that runs on pages an earlier one left behind faults far fewer in,
// which would make a row's time depend on what ran before it.
template <class Body>
double bestColdMilliseconds(Body&& body)
{
    double best = 1e300;
    for (int run = 0; run < 3; ++run) {
        malloc_trim(0);
        best = std::min(best, bestMilliseconds(body, 1));
    }
    return best;
}

inline long statusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::string(field).size()));
    return -1;
}

// The resident memory the body added at its peak, in bytes; the kernel's high-water mark is
// reset first.
template <class Body>
double peakBytesDuring(Body&& body)
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = statusKilobytes("VmRSS:");
    body();
    return double(statusKilobytes("VmHWM:") - before) * 1024;
}

} // namespace bench
