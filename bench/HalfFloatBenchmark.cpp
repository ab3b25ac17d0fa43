// Times the engine's half <-> single conversion against the processor's own conversion
// instructions (F16C) and counts where the two disagree.
//
// halfToSingle must agree on every half (NaNs only need to stay NaNs: the hardware sets the
// quiet bit). singleToHalf rounds ties away from zero and flushes values below the smallest
// subnormal to positive zero, where the hardware rounds ties to even; those cases are counted
// apart, and any other difference is a fault.

#include "CaseLoop.h"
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

// The conversions of one routine per value and the processor's, timed in the same process.
struct Row {
    const char* name;
    double engineNs;
    double f16cNs;
    std::size_t rounding;
    std::size_t faults;
    bool hasRounding;
};

void print(const Row& row)
{
    char rounding[16] = "-";
    if (row.hasRounding)
        std::snprintf(rounding, sizeof rounding, "%zu", row.rounding);
    std::printf("%-24s %10.3f %10.3f %8.2f %12s %10zu\n", row.name, row.engineNs, row.f16cNs, row.engineNs / row.f16cNs,
                rounding, row.faults);
}

} // namespace

int main()
{
    std::vector<std::uint16_t> halves(1 << 16);
    for (std::size_t i = 0; i < halves.size(); ++i)
        halves[i] = static_cast<std::uint16_t>(i);
    std::vector<float> ours(halves.size()), theirs(halves.size());
    const auto toSingleFaults = [&] {
        std::size_t differences = 0;
        for (std::size_t i = 0; i < halves.size(); ++i)
            differences += sameSingle(ours[i], theirs[i]) ? 0 : 1;
        return differences;
    };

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
    const auto toHalfCounts = [&](Row& row) {
        for (std::size_t i = 0; i < singles.size(); ++i) {
            if (oursHalf[i] == theirsHalf[i] || std::isnan(singles[i]))
                continue;
            (isExpectedRoundingDifference(singles[i]) ? row.rounding : row.faults) += 1;
        }
    };

    // Each side is timed best of 9 at each of its loop's placements, the two alternating three
    // times, so that both see the same load of the machine. The scalar rows run one value per
    // call through the placement-neutral loop (CaseLoop.h) on both sides; the array rows have one
    // placement, their loops being the engine's own.
    const auto interleaved = [](int placements, auto&& engineSide, auto&& f16cSide, Row& row) {
        row.engineNs = row.f16cNs = 1e300;
        for (int round = 0; round < 3; ++round) {
            for (int at = 0; at < placements; ++at) {
                row.engineNs = std::min(row.engineNs, engineSide(at));
                row.f16cNs = std::min(row.f16cNs, f16cSide(at));
            }
        }
    };

    Row toSingle {"half to single", 0, 0, 0, 0, false};
    interleaved(
        bench::loopPlacements,
        [&](int at) {
            return nanosecondsPerValue([&] { bench::computeEachCase(at, ours.data(), halves.size(), [](std::uint16_t half) { return engine::halfToSingle(half); }, halves.data()); }, ours.data(), halves.size());
        },
        [&](int at) {
            return nanosecondsPerValue([&] { bench::computeEachCase(at, theirs.data(), halves.size(), [](std::uint16_t half) { return _cvtsh_ss(half); }, halves.data()); }, theirs.data(), halves.size());
        },
        toSingle);
    toSingle.faults = toSingleFaults();

    Row toHalf {"single to half", 0, 0, 0, 0, true};
    interleaved(
        bench::loopPlacements,
        [&](int at) {
            return nanosecondsPerValue([&] { bench::computeEachCase(at, oursHalf.data(), singles.size(), [](float single) { return engine::singleToHalf(single); }, singles.data()); }, oursHalf.data(), singles.size());
        },
        [&](int at) {
            return nanosecondsPerValue([&] { bench::computeEachCase(at, theirsHalf.data(), singles.size(), [](float single) { return static_cast<std::uint16_t>(_cvtss_sh(single, _MM_FROUND_TO_NEAREST_INT)); }, singles.data()); }, theirsHalf.data(), singles.size());
        },
        toHalf);
    toHalfCounts(toHalf);

    // Arrays: the engine's array forms against the instructions eight values at a time.
    Row arrayToSingle {"half to single, arrays", 0, 0, 0, 0, false};
    interleaved(
        1,
        [&](int) {
            return nanosecondsPerValue([&] { engine::halvesToSingles(halves.data(), ours.data(), halves.size()); }, ours.data(), halves.size());
        },
        [&](int) {
            return nanosecondsPerValue([&] {
                for (std::size_t i = 0; i < halves.size(); i += 8)
                    _mm256_storeu_ps(&theirs[i], _mm256_cvtph_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&halves[i]))));
            }, theirs.data(), halves.size());
        },
        arrayToSingle);
    arrayToSingle.faults = toSingleFaults();

    Row arrayToHalf {"single to half, arrays", 0, 0, 0, 0, true};
    interleaved(
        1,
        [&](int) {
            return nanosecondsPerValue([&] { engine::singlesToHalves(singles.data(), oursHalf.data(), singles.size()); }, oursHalf.data(), singles.size());
        },
        [&](int) {
            return nanosecondsPerValue([&] {
                for (std::size_t i = 0; i < singles.size(); i += 8)
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(&theirsHalf[i]), _mm256_cvtps_ph(_mm256_loadu_ps(&singles[i]), _MM_FROUND_TO_NEAREST_INT));
            }, theirsHalf.data(), singles.size());
        },
        arrayToHalf);
    toHalfCounts(arrayToHalf);

    std::printf("%-24s %10s %10s %8s %12s %10s\n", "conversion", "engine ns", "F16C ns", "ratio", "rounding", "faults");
    const Row rows[] = {toSingle, toHalf, arrayToSingle, arrayToHalf};
    bool agree = true;
    for (const Row& row : rows) {
        print(row);
        agree = agree && row.faults == 0;
    }
    std::printf("\nper value; the array rows use the processor's instructions on the engine side too: %s\n",
                engine::usesHardwareHalfConversion() ? "yes" : "no");
    return agree ? 0 : 1;
}
