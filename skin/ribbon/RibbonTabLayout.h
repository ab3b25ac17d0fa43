#pragma once
// The arithmetic of the ribbon's tab row, free of windows: the quick buttons packed from the
// right end leftwards, the MDI buttons of a maximized child left of them, and the tabs from the
// application button rightwards, each as wide as its caption and 30 pixels more, all narrowed
// in proportion (but to no less than 15 pixels) when they do not fit. Captions come measured:
// the caller measures them with the font it paints with. Sizes from the skin and measured
// widths may be anything: the sums are taken in 64 bits, every side is held within the int
// range, and every rectangle keeps its right and bottom edges at or after its left and top.

#include "toolkit/base/Rect.h"

#include <vector>

namespace skin {

// The smallest width of a narrowed tab.
inline constexpr int ribbonMinTabWidth = 15;

struct RibbonRowHeights {
    int tabsHeight = 24;
    int tabHeight = 23;
};

// The tab row's height and a tab's: the skin's tab image's height and 1 pixel more for the
// row, held within the int range; 24 and 23 without a skin (null).
RibbonRowHeights ribbonRowHeights(const tk::Rect* skinTabRect);

struct RibbonTabInput {
    bool visible = true;
    // A tab without a page shows no text and is not measured: it has no width of its own.
    bool hasPage = false;
    int captionWidth = 0;
};

struct RibbonButtonInput {
    bool visible = true;
    bool hasPopup = false;
    // The caption's measured width (0 when it cannot be measured).
    int captionWidth = 0;
    bool hasCaption = false;
};

struct RibbonRowInput {
    int width = 0;
    // The tab row's height and a tab's height (see ribbonRowHeights).
    int tabsHeight = 24;
    int tabHeight = 23;
    // Where the tabs start: the application button's width + 3.
    int leftOffset = 57;
    // The frame of a modern skin takes 3 more pixels from the row's left end.
    bool modernSkin = false;
    // The quick buttons take part only with an image list: its image width.
    bool hasImageList = false;
    int imageWidth = 0;
    std::vector<RibbonButtonInput> quickButtons;
    // Close, restore and minimize, from the right.
    int mdiButtonCount = 0;
    tk::Size mdiButtonSize { 22, 22 };
    std::vector<RibbonTabInput> tabs;
};

struct RibbonRowLayout {
    // One per input, empty for the ones not laid out (hidden, or no image list).
    std::vector<tk::Rect> tabs;
    std::vector<tk::Rect> quickButtons;
    std::vector<tk::Rect> mdiButtons;
    // The width reserved at the right end.
    int rightOffset = 5;
    // The tabs were narrowed: dividers show between them.
    bool showDivider = false;
};

RibbonRowLayout layoutRibbonRow(const RibbonRowInput& input);

} // namespace skin
