/*
 * Builds a button's look from its section data by copying the fields and settling the fallbacks
 * once, so drawing code need not repeat them.
 */
#include "skin/controls/ButtonSectionLook.h"

#include "skin/data/ControlData.h"

namespace skin {

namespace {

constexpr tk::Color greyText = 0x808080;

} // namespace

ButtonSectionLook buttonSectionLook(const ButtonControlData& data)
{
    ButtonSectionLook look;
    look.font = data.font;
    look.activeFontColor = data.activeFontColor;
    look.downFontColor = data.downFontColor;
    look.disabledFontColor = data.disabledFontColor == data.font.color ? greyText : data.disabledFontColor;
    look.skinRect = data.skinRect;
    look.activeSkinRect = data.activeSkinRect.isEmpty() ? data.skinRect : data.activeSkinRect;
    // Reads the already resolved active picture, so it must follow that line; with both empty,
    // down ends up as skinRect.
    look.downSkinRect = data.downSkinRect.isEmpty() ? look.activeSkinRect : data.downSkinRect;
    // Has no fallback: an empty rectangle stays empty.
    look.disabledSkinRect = data.disabledSkinRect;
    look.morphing = data.morphing;
    look.morphKind = data.morphKind;
    look.animateSkinRect = data.animateSkinRect;
    look.frameCount = data.frameCount;
    look.animateInterval = data.animateInterval;
    return look;
}

} // namespace skin
