#pragma once
// The innermost pixel loops of the control library's drawing: copying, filling, setting
// alpha, key-colour copies and alpha blending of rows of pixels. Callers clip and check
// bounds first; the routines take raw pointers, never check and never allocate. A count of
// 0 or less does nothing, as does a rectangle whose last row or column lies before its first.

#include "skin/graphics/Color.h"

#include <cstdint>

namespace skin {

// The two ways of compositing a foreground pixel with alpha a over a background pixel.
// Plain: each colour channel is (F * a + B * (255 - a)) div 256 and the result is opaque.
// Widened: every channel, alpha included, is (F * a + B * (256 - a)) div 256, as 16-bit lanes
// compute it; that is the form processors with MMX run, and every x86-64 processor has it.
enum class BlendForm { Plain, Widened };

Color blendPixel(Color fore, Color back, BlendForm form);
// Each source pixel composited over the destination pixel at the same index. In both forms
// a source alpha of 0 leaves the destination and 255 stores the source pixel as it is.
void blendRow(const Color* source, Color* target, int count, BlendForm form);

// The instructions a widened row can run on, all giving the same pixels: one pixel at a time,
// four with SSE2 (every x86-64 processor) or eight with AVX2 where the processor and the
// system have it. blendRow uses the widest, chosen once.
enum class BlendInstructions { Scalar, Sse2, Avx2 };
BlendInstructions widestBlendInstructions();
bool blendInstructionsAvailable(BlendInstructions instructions);
// A widened row on the given instructions, which must be available.
void blendRowWidened(const Color* source, Color* target, int count, BlendInstructions instructions);

// The form this processor runs, chosen once.
BlendForm activeBlendForm();
inline Color blendPixel(Color fore, Color back) { return blendPixel(fore, back, activeBlendForm()); }
inline void blendRow(const Color* source, Color* target, int count)
{
    blendRow(source, target, count, activeBlendForm());
}

// Source pixels that are not the key colour stored opaque; key pixels leave the target.
void transparentRow(const Color* source, Color* target, int count);
// Overlapping rows are allowed.
void copyRow(const Color* source, Color* target, int count);
void fillRow(Color* target, int count, Color value);
void setAlphaRow(Color* target, int count, std::uint8_t alpha);
// Rows top..lastRow and columns left..lastColumn of a store of `stride` pixels per row.
void fillRectRows(Color* bits, int stride, Color value, int lastRow, int lastColumn, int top, int left);
void setAlphaRectRows(Color* bits, int stride, std::uint8_t alpha, int lastRow, int lastColumn, int top, int left);

// What CPUID says about MMX: the instruction must exist, the family (bits 8-11 of the
// signature) be 5 or more and bit 23 of the feature flags be set.
bool mmxFromCpuid(bool cpuidAvailable, std::uint32_t signature, std::uint32_t features);
bool cpuHasMmx();

} // namespace skin
