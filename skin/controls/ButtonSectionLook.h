#pragma once
// What the skinned push and tool-bar buttons copy from their button section: the font and
// its colours for each state, the pictures of the states, the morph and the frame strip.

#include "skin/data/IniValues.h"
#include "skin/data/SectionData.h"
#include "toolkit/base/Rect.h"

namespace skin {

struct ButtonControlData;

struct ButtonSectionLook {
    SkinFont font;
    tk::Color activeFontColor { 0 };
    tk::Color downFontColor { 0 };
    tk::Color disabledFontColor { 0 };
    tk::Rect skinRect;
    tk::Rect activeSkinRect;
    tk::Rect downSkinRect;
    tk::Rect disabledSkinRect;
    bool morphing { false };
    MorphKind morphKind { MorphKind::Default };
    tk::Rect animateSkinRect;
    int frameCount { 0 };
    int animateInterval { 25 };
};

// The look of a button section: the active picture falls back to the normal one and the down
// picture to the active one; a disabled font colour equal to the font's own shows grey, so
// that disabled text never looks enabled.
ButtonSectionLook buttonSectionLook(const ButtonControlData& data);

} // namespace skin
