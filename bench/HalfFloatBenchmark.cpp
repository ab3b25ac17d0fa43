// Times the engine's half <-> single conversion against the processor's own conversion
// instructions (F16C) and counts where the two disagree.
//
// halfToSingle must agree on every half (NaNs only need to stay NaNs: the hardware sets the
// quiet bit). singleToHalf rounds ties away from zero and flushes values below the smallest
// subnormal to positive zero, where the hardware rounds ties to even; those cases are counted
// apart, and any other difference is a fault.

#include "Timing.h"
#include "engine/core/math/HalfFloat.h"

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

namespace {

template <class Body>
double nanosecondsPerValue(Body&& body, const void* output, std::size_t count)
{
    return bench::bestNanosecondsPerItem(body, output, count);
}

bool sameSingle(float a, float b)
{
    return (std::isnan(a) && std::isnan(b)) || std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// A value exactly halfway between two halves, or too small for any half.
bool isExpectedRoundingDifference(float value)
{
    const float magnitude = std::fabs(value);
    if (magnitude < std::ldexp(1.0f, -25))
        return true;
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(magnitude);
    const int exponent = static_cast<int>(bits >> 23) - 127;
    const int dropped = exponent < -14 ? 13 + (-14 - exponent) : 13;
    return dropped < 32 && (bits & ((1u << dropped) - 1)) == (1u << (dropped - 1));
}

} // namespace

int main()
{
    std::vector<std::uint16_t> halves(1 << 16);
    for (std::size_t i = 0; i < halves.size(); ++i)
        halves[i] = static_cast<std::uint16_t>(i);
    std::vector<float> ours(halves.size()), theirs(halves.size());
    const double oursToSingle = nanosecondsPerValue([&] { for (std::size_t i = 0; i < halves.size(); ++i) ours[i] = engine::halfToSingle(halves[i]); }, ours.data(), halves.size());
    const double theirsToSingle = nanosecondsPerValue([&] { for (std::size_t i = 0; i < halves.size(); ++i) theirs[i] = _cvtsh_ss(halves[i]); }, theirs.data(), halves.size());
    std::size_t toSingleDifferences = 0;
    for (std::size_t i = 0; i < halves.size(); ++i)
        toSingleDifferences += sameSingle(ours[i], theirs[i]) ? 0 : 1;

    std::mt19937 random(20261212);
    std::vector<float> singles(1 << 18);
    for (std::size_t i = 0; i < singles.size(); ++i) {
        // Mostly values in the half range, some at exact ties, some far outside it.
        const float value = std::uniform_real_distribution<float>(-70000.0f, 70000.0f)(random);
        const float scale = std::ldexp(1.0f, std::uniform_int_distribution<int>(-30, 0)(random));
        singles[i] = i % 16 == 0 ? engine::halfToSingle(static_cast<std::uint16_t>(random())) + std::ldexp(1.0f, -12)
                                 : value * scale;
    }
    std::vector<std::uint16_t> oursHalf(singles.size()), theirsHalf(singles.size());
    const double oursToHalf = nanosecondsPerValue([&] { for (std::size_t i = 0; i < singles.size(); ++i) oursHalf[i] = engine::singleToHalf(singles[i]); }, oursHalf.data(), singles.size());
    const double theirsToHalf = nanosecondsPerValue([&] { for (std::size_t i = 0; i < singles.size(); ++i) theirsHalf[i] = _cvtss_sh(singles[i], _MM_FROUND_TO_NEAREST_INT); }, theirsHalf.data(), singles.size());
    std::size_t expected = 0;
    std::size_t faults = 0;
    for (std::size_t i = 0; i < singles.size(); ++i) {
        if (oursHalf[i] == theirsHalf[i] || std::isnan(singles[i]))
            continue;
        (isExpectedRoundingDifference(singles[i]) ? expected : faults) += 1;
    }

    std::printf("%-16s %10s %10s %8s %12s %10s\n", "conversion", "engine ns", "F16C ns", "ratio", "rounding", "faults");
    std::printf("%-16s %10.2f %10.2f %8.2f %12s %10zu\n", "half to single", oursToSingle, theirsToSingle,
                oursToSingle / theirsToSingle, "-", toSingleDifferences);
    std::printf("%-16s %10.2f %10.2f %8.2f %12zu %10zu\n", "single to half", oursToHalf, theirsToHalf,
                oursToHalf / theirsToHalf, expected, faults);
    return toSingleDifferences == 0 && faults == 0 ? 0 : 1;
}
