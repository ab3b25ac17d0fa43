#include "skin/graphics/PixelRows.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace skin {

namespace {

Color blendPlain(Color fore, Color back, std::uint32_t alpha)
{
    const std::uint32_t inverse = 255 - alpha;
    const std::uint32_t redBlue = ((fore & 0xFF00FF) * alpha + (back & 0xFF00FF) * inverse) >> 8;
    const std::uint32_t green = ((fore & 0xFF00) * alpha + (back & 0xFF00) * inverse) >> 8;
    return 0xFF000000u | (redBlue & 0xFF00FF) | (green & 0xFF00);
}

Color blendWidened(Color fore, Color back, std::uint32_t alpha)
{
    const std::uint32_t inverse = 256 - alpha;
    const std::uint32_t redBlue = ((fore & 0xFF00FF) * alpha + (back & 0xFF00FF) * inverse) >> 8;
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
        if (alpha == 255)
            target[i] = fore;
        else if (alpha != 0)
            target[i] = blend(fore, target[i], alpha);
    }
}

void blendRowWidened(const Color* source, Color* target, int count)
{
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time in 16-bit lanes: (B * 256 + (F - B) * a) >> 8 is exact modulo
    // 2^16 because the true value never exceeds 65280. Alpha 0 yields B by the formula
    // itself; alpha 255 selects the source.
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(255);
    for (; i + 4 <= count; i += 4) {
        const __m128i fore = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i back = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + i));
        const __m128i alpha32 = _mm_srli_epi32(fore, 24);
        const __m128i alpha16 = _mm_or_si128(alpha32, _mm_slli_epi32(alpha32, 16));
        const auto lanes = [&](__m128i f, __m128i b, __m128i a) {
            const __m128i product = _mm_mullo_epi16(_mm_sub_epi16(f, b), a);
            return _mm_srli_epi16(_mm_add_epi16(product, _mm_slli_epi16(b, 8)), 8);
        };
        const __m128i low = lanes(_mm_unpacklo_epi8(fore, zero), _mm_unpacklo_epi8(back, zero),
                                  _mm_unpacklo_epi32(alpha16, alpha16));
        const __m128i high = lanes(_mm_unpackhi_epi8(fore, zero), _mm_unpackhi_epi8(back, zero),
                                   _mm_unpackhi_epi32(alpha16, alpha16));
        const __m128i blended = _mm_packus_epi16(low, high);
        const __m128i full = _mm_cmpeq_epi32(alpha32, opaque);
        const __m128i result = _mm_or_si128(_mm_and_si128(full, fore), _mm_andnot_si128(full, blended));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), result);
    }
#endif
    blendPixels<blendWidened>(source, target, i, count);
}

} // namespace

Color blendPixel(Color fore, Color back, BlendForm form)
{
    const std::uint32_t alpha = fore >> 24;
    if (form == BlendForm::Widened)
        return blendWidened(fore, back, alpha);
    if (alpha == 0)
        return back;
    if (alpha == 255)
        return fore;
    return blendPlain(fore, back, alpha);
}

void blendRow(const Color* source, Color* target, int count, BlendForm form)
{
    if (form == BlendForm::Widened)
        blendRowWidened(source, target, count);
    else
        blendPixels<blendPlain>(source, target, 0, count);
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

void fillRectRows(Color* bits, int stride, Color value, int lastRow, int lastColumn, int top, int left)
{
    for (int y = top; y <= lastRow && left <= lastColumn; ++y)
        fillRow(bits + static_cast<std::ptrdiff_t>(y) * stride + left, lastColumn - left + 1, value);
}

void setAlphaRectRows(Color* bits, int stride, std::uint8_t alpha, int lastRow, int lastColumn, int top, int left)
{
    for (int y = top; y <= lastRow && left <= lastColumn; ++y)
        setAlphaRow(bits + static_cast<std::ptrdiff_t>(y) * stride + left, lastColumn - left + 1, alpha);
}

bool mmxFromCpuid(bool cpuidAvailable, std::uint32_t signature, std::uint32_t features)
{
    return cpuidAvailable && ((signature >> 8) & 0xF) >= 5 && (features & (1u << 23)) != 0;
}

bool cpuHasMmx()
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    // __get_cpuid checks that the instruction exists (the flag-toggle test on 32-bit x86).
    const bool available = __get_cpuid(1, &eax, &ebx, &ecx, &edx) != 0;
    return mmxFromCpuid(available, eax, edx);
#else
    return false;
#endif
}

} // namespace skin
