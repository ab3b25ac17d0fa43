/*
 * Blends copies of both looks with their alpha bytes cleared, then writes the resulting colours
 * back under the alpha that the first look already had.
 */
#include "skin/forms/MorphLooks.h"

#include "skin/controls/ButtonState.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/EffectBitmap.h"

namespace skin {

namespace {

EffectBitmap effectCopyOf(const Bitmap& bitmap)
{
    EffectBitmap copy(bitmap.width(), bitmap.height());
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            copy.setPixel(x, y, bitmap.pixel(x, y) & 0xFFFFFF);
    return copy;
}

} // namespace

void morphLook(Bitmap& from, const Bitmap& to, double factor, MorphKind kind)
{
    if (from.width() != to.width() || from.height() != to.height() || from.empty())
        return;
    EffectBitmap blended = effectCopyOf(from);
    morphImages(blended, effectCopyOf(to), factor, kind);
    // The top byte stays from's and the rest is the blend: 0x80112233 with a blended 0x445566
    // becomes 0x80445566.
    for (int y = 0; y < from.height(); ++y)
        for (int x = 0; x < from.width(); ++x)
            from.setPixel(x, y, (from.pixel(x, y) & 0xFF000000) | blended.pixel(x, y));
}

} // namespace skin
