#include "engine/core/math/HalfFloat.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ENGINE_HALF_F16C 1
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace engine {

namespace {

void halvesToSinglesPortable(const std::uint16_t* halves, float* singles, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        singles[i] = halfToSingle(halves[i]);
}

void singlesToHalvesPortable(const float* singles, std::uint16_t* halves, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        halves[i] = singleToHalf(singles[i]);
}

#ifdef ENGINE_HALF_F16C

// Eight values at a time. The instruction sets the quiet bit of a signalling NaN, so a block
// holding a NaN half goes through the portable routine, which keeps the payload as it is.
__attribute__((target("avx2,f16c"))) void halvesToSinglesF16c(const std::uint16_t* halves, float* singles,
    std::size_t count)
{
    const __m128i exponentMask = _mm_set1_epi16(0x7C00);
    const __m128i magnitudeMask = _mm_set1_epi16(0x7FFF);
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(halves + i));
        // Magnitudes above 0x7C00 are NaNs (compared as signed 16-bit numbers, all positive).
        const __m128i nan = _mm_cmpgt_epi16(_mm_and_si128(block, magnitudeMask), exponentMask);
        if (_mm_movemask_epi8(nan) != 0) {
            halvesToSinglesPortable(halves + i, singles + i, 8);
            continue;
        }
        _mm256_storeu_ps(singles + i, _mm256_cvtph_ps(block));
    }
    halvesToSinglesPortable(halves + i, singles + i, count - i);
}

// The instruction rounds ties to even; setting the lowest bit of a finite value turns an exact
// tie into a value just above it (and changes no other result, the lowest bit lying far below
// the bits a half keeps), so that ties round away from zero as singleToHalf does. Results of
// zero lose their sign; blocks holding a NaN go through the portable routine.
__attribute__((target("avx2,f16c"))) void singlesToHalvesF16c(const float* singles, std::uint16_t* halves,
    std::size_t count)
{
    const __m256i magnitudeMask = _mm256_set1_epi32(0x7FFFFFFF);
    const __m256i infinity = _mm256_set1_epi32(0x7F800000);
    const __m256i one = _mm256_set1_epi32(1);
    const __m128i negativeZero = _mm_set1_epi16(static_cast<short>(0x8000));
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i bits = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(singles + i));
        const __m256i magnitude = _mm256_and_si256(bits, magnitudeMask);
        if (_mm256_movemask_epi8(_mm256_cmpgt_epi32(magnitude, infinity)) != 0) {
            singlesToHalvesPortable(singles + i, halves + i, 8);
            continue;
        }
        const __m256i finite = _mm256_cmpgt_epi32(infinity, magnitude);
        const __m256i sticky = _mm256_or_si256(bits, _mm256_and_si256(finite, one));
        __m128i block = _mm256_cvtps_ph(_mm256_castsi256_ps(sticky), _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
        block = _mm_andnot_si128(_mm_cmpeq_epi16(block, negativeZero), block);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(halves + i), block);
    }
    singlesToHalvesPortable(singles + i, halves + i, count - i);
}

// F16C and AVX2 present, and the system saving the AVX registers.
bool detectF16c()
{
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx))
        return false;
    const bool f16c = (ecx >> 29) & 1, osxsave = (ecx >> 27) & 1, avx = (ecx >> 28) & 1;
    if (!f16c || !osxsave || !avx)
        return false;
    unsigned low = 0, high = 0;
    asm volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    if ((low & 6) != 6)
        return false;
    if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx))
        return false;
    return (ebx >> 5) & 1;
}

#else

bool detectF16c() { return false; }

#endif

// The processor is asked once, at start-up; a function-local static so that start-up code of
// any other file may convert too.
bool hasF16c()
{
    static const bool has = detectF16c();
    return has;
}

[[maybe_unused]] const bool askedAtStartUp = hasF16c();

} // namespace

bool usesHardwareHalfConversion() { return hasF16c(); }

void halvesToSingles(const std::uint16_t* halves, float* singles, std::size_t count)
{
#ifdef ENGINE_HALF_F16C
    if (hasF16c())
        return halvesToSinglesF16c(halves, singles, count);
#endif
    halvesToSinglesPortable(halves, singles, count);
}

void singlesToHalves(const float* singles, std::uint16_t* halves, std::size_t count)
{
#ifdef ENGINE_HALF_F16C
    if (hasF16c())
        return singlesToHalvesF16c(singles, halves, count);
#endif
    singlesToHalvesPortable(singles, halves, count);
}

} // namespace engine
