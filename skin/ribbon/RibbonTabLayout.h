#pragma once
// The arithmetic of the ribbon's tab row, free of windows: the quick buttons packed from the
// right end leftwards, the MDI buttons of a maximized child left of them, and the tabs from the
// application button rightwards, each as wide as its caption and 30 pixels more, all narrowed
// proportionally (but to no less than 15 pixels) when they do not fit. Captions come measured.
// Sizes from the skin and measured widths may be anything: the sums are taken in 64 bits and
// every rectangle keeps its right and bottom edges at or after its left and top ones.

#include "toolkit/base/Rect.h"

#include <span>
#include <vector>

namespace skin {

// The height of the tab row: the skin's tab image and 1 pixel (held within the int range), or
// 24 without a skin.
int ribbonTabsHeight(const tk::Rect* skinTabRect);

// The smallest width of a narrowed tab.
inline constexpr int ribbonMinTabWidth = 15;

struct RibbonQuickButtonRequest {
    bool visible = true;
    bool hasPopup = false;
    bool hasCaption = false;
    // The caption's measured width (0 when it cannot be measured).
    int captionWidth = 0;
};

struct RibbonTabRequest {
    bool visible = true;
    // A tab without a page shows no caption and has no width of its own.
    bool hasPage = false;
    int captionWidth = 0;
};

struct RibbonTabRowFrame {
    int width = 0;
    // Where the tabs start: right of the application button.
    int leftOffset = 0;
    // The skin's tab rectangle, or null for the default look.
    const tk::Rect* skinTabRect = nullptr;
    // The frame of a modern skin takes 3 more pixels from the row's left end.
    bool modernSkin = false;
    // Quick buttons take part only with an image list; this is its images' width.
    bool quickButtonImages = false;
    int imageWidth = 0;
    // The size of each MDI button (the skin's close button size, or 22 x 22).
    tk::Size mdiButtonSize { 22, 22 };
    int mdiButtonCount = 0;
};

struct RibbonTabPlace {
    // Empty for a hidden tab.
    tk::Rect rect;
    int width = 0;
};

struct RibbonTabRow {
    // One rectangle per request, empty for a hidden button or without quick buttons.
    std::vector<tk::Rect> quickButtons;
    std::vector<tk::Rect> mdiButtons;
    std::vector<RibbonTabPlace> tabs;
    // The width kept free at the row's right end for the buttons.
    int rightOffset = 5;
    // The tabs were narrowed to fit: dividers are drawn between them.
    bool showDivider = false;
};

RibbonTabRow layoutRibbonTabRow(const RibbonTabRowFrame& frame, std::span<const RibbonQuickButtonRequest> quickButtons,
    std::span<const RibbonTabRequest> tabs);

} // namespace skin
