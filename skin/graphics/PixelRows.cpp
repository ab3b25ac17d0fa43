/*
 * Blends, copies and fills rows of pixels. A widened row goes through a chain in which each stage
 * returns the index where the next takes over: eight pixels at a time, then four, then single
 * pixels, so the stages must agree on every result. Plain rows run one pixel at a time. The
 * processor is asked once for the blend form and once for the widest instructions, and both
 * answers are kept in function statics.
 */
#include "skin/graphics/PixelRows.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif
#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace skin {

namespace {

// Red and blue share one multiplication: blue's sum is at most 255 * 255 = 65025, so it can't
// carry into red. With alpha 128, 200 over 100 gives (25600 + 12700) >> 8 = 149. White over white
// gives 254, which is why callers handle alpha 0 and 255 themselves.
Color blendPlain(Color fore, Color back, std::uint32_t alpha)
{
    const std::uint32_t inverse = 255 - alpha;
    const std::uint32_t redBlue = ((fore & 0xFF00FF) * alpha + (back & 0xFF00FF) * inverse) >> 8;
    const std::uint32_t green = ((fore & 0xFF00) * alpha + (back & 0xFF00) * inverse) >> 8;
    return 0xFF000000u | (redBlue & 0xFF00FF) | (green & 0xFF00);
}

Color blendWidened(Color fore, Color back, std::uint32_t alpha)
{
    // Weights add up to 256, so a sum is at most 65280 and stays in its 16 bits; alpha 0 returns
    // back exactly.
    const std::uint32_t inverse = 256 - alpha;
    const std::uint32_t redBlue = ((fore & 0xFF00FF) * alpha + (back & 0xFF00FF) * inverse) >> 8;
    // Alpha and green are moved down 8 bits before multiplying, so their results already lie in
    // the right bytes and need only the mask, not a shift.
    const std::uint32_t alphaGreen = (((fore >> 8) & 0xFF00FF) * alpha + ((back >> 8) & 0xFF00FF) * inverse);
    return (redBlue & 0xFF00FF) | (alphaGreen & 0xFF00FF00);
}

// Pixels first..count-1 of a row: alpha 0 leaves the target, 255 stores the source.
template <Color (*blend)(Color, Color, std::uint32_t)>
void blendPixels(const Color* source, Color* target, int first, int count)
{
    for (int i = first; i < count; ++i) {
        const Color fore = source[i];
        const std::uint32_t alpha = fore >> 24;
        // The widened formula would still mix in 1/256 of the target here: 200 over 100 gives
        // 51100 >> 8 = 199, not 200.
        if (alpha == 255)
            target[i] = fore;
        else if (alpha != 0)
            target[i] = blend(fore, target[i], alpha);
    }
}

#if defined(__SSE2__)
// Four pixels in 16-bit lanes: (B * 256 + (F - B) * w) >> 8 with the weight w the alpha, but
// 256 for alpha 255, so that the formula itself gives F there (and B at alpha 0). The sum is
// exact modulo 2^16 because its true value never exceeds 65280.
__m128i blendLanes(__m128i fore, __m128i back)
{
    // Copies each pixel's alpha, the fourth lane of its half, into all four of its lanes.
    __m128i weight = _mm_shufflehi_epi16(_mm_shufflelo_epi16(fore, 0xFF), 0xFF);
    // The comparison yields -1 where the weight is 255, so subtracting it makes 256 there and
    // changes nothing elsewhere.
    weight = _mm_sub_epi16(weight, _mm_cmpeq_epi16(weight, _mm_set1_epi16(255)));
    // The difference may be negative and wrap: 100 over 200 at weight 128 gives -12800, and adding
    // 200 * 256 = 51200 brings it back to 38400, or 150 after the shift.
    const __m128i product = _mm_mullo_epi16(_mm_sub_epi16(fore, back), weight);
    return _mm_srli_epi16(_mm_add_epi16(product, _mm_slli_epi16(back, 8)), 8);
}

// Pixels first.. of the row four at a time; gives where the rest begins.
int blendFours(const Color* source, Color* target, int first, int count)
{
    const __m128i zero = _mm_setzero_si128();
    int i = first;
    // Takes whole groups only, so nothing past count is read or written; the loads and stores need
    // no alignment.
    for (; i + 4 <= count; i += 4) {
        const __m128i fore = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i back = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + i));
        const __m128i low = blendLanes(_mm_unpacklo_epi8(fore, zero), _mm_unpacklo_epi8(back, zero));
        const __m128i high = blendLanes(_mm_unpackhi_epi8(fore, zero), _mm_unpackhi_epi8(back, zero));
        // Lanes hold at most 255 after the shift, so packing never saturates.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), _mm_packus_epi16(low, high));
    }
    return i;
}
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define SKIN_BLEND_AVX2 1
// The same lanes eight pixels at a time; compiled for AVX2 alone and only called where the
// processor has it.
__attribute__((target("avx2"))) inline __m256i blendLanes256(__m256i fore, __m256i back)
{
    __m256i weight = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(fore, 0xFF), 0xFF);
    weight = _mm256_sub_epi16(weight, _mm256_cmpeq_epi16(weight, _mm256_set1_epi16(255)));
    const __m256i product = _mm256_mullo_epi16(_mm256_sub_epi16(fore, back), weight);
    return _mm256_srli_epi16(_mm256_add_epi16(product, _mm256_slli_epi16(back, 8)), 8);
}

__attribute__((target("avx2"))) int blendEights(const Color* source, Color* target, int count)
{
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i fore = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + i));
        const __m256i back = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(target + i));
        const __m256i low = blendLanes256(_mm256_unpacklo_epi8(fore, zero), _mm256_unpacklo_epi8(back, zero));
        const __m256i high = blendLanes256(_mm256_unpackhi_epi8(fore, zero), _mm256_unpackhi_epi8(back, zero));
        // Unpacking and packing both work within each 128-bit half, so the pixels return to their
        // own order without a permute.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + i), _mm256_packus_epi16(low, high));
    }
    return i;
}
#endif

} // namespace

Color blendPixel(Color fore, Color back, BlendForm form)
{
    // The widened form runs its formula at alpha 255 too, so 200 over 100 gives 199 here, while
    // blendRow stores 200.
    const std::uint32_t alpha = fore >> 24;
    if (form == BlendForm::Widened)
        return blendWidened(fore, back, alpha);
    // Keeps back's own alpha as well, which blendPlain would replace with 255.
    if (alpha == 0)
        return back;
    if (alpha == 255)
        return fore;
    return blendPlain(fore, back, alpha);
}

void blendRow(const Color* source, Color* target, int count, BlendForm form)
{
    static const BlendInstructions widest = widestBlendInstructions();
    if (form == BlendForm::Widened)
        blendRowWidened(source, target, count, widest);
    else
        blendPixels<blendPlain>(source, target, 0, count);
}

bool blendInstructionsAvailable(BlendInstructions instructions)
{
    switch (instructions) {
    case BlendInstructions::Scalar: return true;
#if defined(__SSE2__)
    case BlendInstructions::Sse2: return true;
#endif
#if defined(SKIN_BLEND_AVX2)
    // The check covers the system saving the wide registers as well as the processor.
    case BlendInstructions::Avx2: return __builtin_cpu_supports("avx2");
#endif
    // Also answers for the sets this build has no code for.
    default: return false;
    }
}

BlendInstructions widestBlendInstructions()
{
    // Widest first, since the first available one is returned.
    for (BlendInstructions instructions : { BlendInstructions::Avx2, BlendInstructions::Sse2 })
        if (blendInstructionsAvailable(instructions))
            return instructions;
    return BlendInstructions::Scalar;
}

void blendRowWidened(const Color* source, Color* target, int count, BlendInstructions instructions)
{
    int i = 0;
#if defined(SKIN_BLEND_AVX2)
    if (instructions == BlendInstructions::Avx2)
        i = blendEights(source, target, count);
#endif
#if defined(__SSE2__)
    // Runs after the AVX2 stage too: of 15 pixels, eight go there, four here and three to the
    // scalar loop.
    if (instructions != BlendInstructions::Scalar)
        i = blendFours(source, target, i, count);
#endif
    blendPixels<blendWidened>(source, target, i, count);
}

BlendForm activeBlendForm()
{
    static const BlendForm form = cpuHasMmx() ? BlendForm::Widened : BlendForm::Plain;
    return form;
}

void transparentRow(const Color* source, Color* target, int count)
{
    for (int i = 0; i < count; ++i)
        if (!isKeyColor(source[i]))
            target[i] = source[i] | 0xFF000000u;
}

void copyRow(const Color* source, Color* target, int count)
{
    // A negative count cast to size_t would become a huge length.
    if (count <= 0 || source == target)
        return;
    std::memmove(target, source, static_cast<size_t>(count) * sizeof(Color));
}

void fillRow(Color* target, int count, Color value)
{
    for (int i = 0; i < count; ++i)
        target[i] = value;
}

void setAlphaRow(Color* target, int count, std::uint8_t alpha)
{
    for (int i = 0; i < count; ++i)
        target[i] = withAlpha(target[i], alpha);
}

// The last row and column come before top and left in the parameters, and both are inclusive,
// hence the + 1. Rows 2 to 4 and columns 1 to 3 with stride 10 fill three pixels each from indexes
// 21, 31 and 41.
void fillRectRows(Color* bits, int stride, Color value, int lastRow, int lastColumn, int top, int left)
{
    for (int y = top; y <= lastRow && left <= lastColumn; ++y)
        fillRow(bits + static_cast<std::ptrdiff_t>(y) * stride + left, lastColumn - left + 1, value);
}

void setAlphaRectRows(Color* bits, int stride, std::uint8_t alpha, int lastRow, int lastColumn, int top, int left)
{
    // Widening y before multiplying keeps the offset from overflowing int in a large store.
    for (int y = top; y <= lastRow && left <= lastColumn; ++y)
        setAlphaRow(bits + static_cast<std::ptrdiff_t>(y) * stride + left, lastColumn - left + 1, alpha);
}

bool mmxFromCpuid(bool cpuidAvailable, std::uint32_t signature, std::uint32_t features)
{
    // A signature of 0x543 has family 5 and passes; 0x4xx fails whatever the feature bits say.
    return cpuidAvailable && ((signature >> 8) & 0xF) >= 5 && (features & (1u << 23)) != 0;
}

bool cpuHasMmx()
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    // __get_cpuid checks that the instruction exists (the flag-toggle test on 32-bit x86).
    const bool available = __get_cpuid(1, &eax, &ebx, &ecx, &edx) != 0;
    // Leaf 1 returns the signature in eax and these feature flags in edx; if the call fails, the
    // zeros are ignored.
    return mmxFromCpuid(available, eax, edx);
#else
    return false;
#endif
}

} // namespace skin
