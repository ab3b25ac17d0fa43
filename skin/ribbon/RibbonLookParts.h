#pragma once
// What the ribbon's and its application menu's looks draw alike: solid fills, tab captions
// measured and placed the same way, and a quick button's image, popup arrow and caption over
// its face.

#include "toolkit/base/Rect.h"
#include "toolkit/graphics/Color.h"

#include <string_view>

namespace tk {
class Canvas;
class ImageList;
} // namespace tk

namespace skin {

// Fills rect with a solid brush of colour.
void fillSolid(tk::Canvas& canvas, const tk::Rect& rect, tk::Color color);

// The width DrawText gives a caption on one line, "&" taken as an accelerator prefix.
int ribbonCaptionWidth(tk::Canvas& canvas, std::wstring_view caption);
// A tab's caption in rect with the canvas's font: from the left when it is wider than the tab
// less 3-pixel margins at both sides, else centred.
void drawRibbonTabCaption(tk::Canvas& canvas, std::wstring_view caption, const tk::Rect& rect, int tabWidth);

struct RibbonQuickButtonLook {
    tk::Rect rect {};
    const tk::ImageList* images = nullptr;
    // An index outside the list shows no image.
    int imageIndex = -1;
    bool enabled = true;
    bool hot = false;
    // Held down with the mouse over it, or with its popup menu open.
    bool pressed = false;
    bool hasPopup = false;
    std::wstring_view caption {};
};

// Where the popup's small down arrow lies: from `left` to `right` pixels in from the button's
// right edge.
struct RibbonArrowInsets {
    int left = 0;
    int right = 0;
};

// What a quick button shows in either look: its image, drawn by the list enabled or greyed as
// the button (centred, 3 pixels left of centre with a popup arrow, 3 pixels in from the left
// with a caption); then the popup arrow and the caption in the canvas's font right of the
// image, both in colour.
void drawRibbonQuickButtonImage(tk::Canvas& canvas, const RibbonQuickButtonLook& button);
void drawRibbonQuickButtonText(tk::Canvas& canvas, const RibbonQuickButtonLook& button, RibbonArrowInsets arrow,
    tk::Color color);

} // namespace skin
