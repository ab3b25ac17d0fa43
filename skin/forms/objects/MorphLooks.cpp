/*
 * Blends two looks, or applies an inactive effect to one, without touching alpha. Both functions
 * copy the colours into an EffectBitmap, let it do the work, and write the colours back under the
 * old alpha bytes.
 */
#include "skin/forms/objects/MorphLooks.h"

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

// The OR needs source pixels with an empty top byte, which effectCopyOf provides. A target pixel
// 0x80102030 and a source pixel 0x00405060 give 0x80405060. Source must be at least as large as
// target.
void copyColours(Bitmap& target, const EffectBitmap& source)
{
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x)
            target.setPixel(x, y, (target.pixel(x, y) & 0xFF000000) | source.pixel(x, y));
}

} // namespace

void morphLook(Bitmap& from, const Bitmap& to, double factor, MorphKind kind)
{
    // Checked before copying, as copyColours reads blended over the whole size of from.
    if (from.width() != to.width() || from.height() != to.height() || from.empty())
        return;
    EffectBitmap blended = effectCopyOf(from);
    morphImages(blended, effectCopyOf(to), factor, kind);
    copyColours(from, blended);
}

void applyInactiveLook(Bitmap& look, InactiveEffect effect)
{
    if (look.empty())
        return;
    // The effect works on a copy without alpha, so look changes only in the last step.
    EffectBitmap changed = effectCopyOf(look);
    switch (effect) {
    case InactiveEffect::Brightness:
        changed.changeBrightness(0.5);
        break;
    case InactiveEffect::Darkness:
        changed.changeDarkness(0.3);
        break;
    case InactiveEffect::GrayScale:
        changed.grayScale();
        break;
    case InactiveEffect::Noise:
        changed.addMonoNoise(50);
        break;
    case InactiveEffect::SplitBlur:
        changed.splitBlur(1);
        break;
    case InactiveEffect::Invert:
        changed.invert();
        break;
    }
    copyColours(look, changed);
}

} // namespace skin
