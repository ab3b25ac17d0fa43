#pragma once
// An invented skin for the ribbon's tests, made by code on the project's test skin: a 64 x 48
// picture that shows every piece of the ribbon's look in a colour of its own, and the
// ribbon's tab section cut from it; a quick-button section is added on request.

#include "skin/data/ControlData.h"
#include "skin/data/SkinData.h"
#include "skin/graphics/Bitmap.h"
#include "skin/controls/tests/ControlScreenTest.h"
#include "skin/ribbon/RibbonNames.h"

#include "TestSkin.h"

#include <memory>
#include <string>
#include <string_view>

namespace skin::test::ribbonskin {

// The picture, 64 x 48: the frame section at (0, 0)-(16, 16) with four side colours
// and a client piece of four quarters; the tab images in the first row, each with 2-pixel
// ends; the hot tab, the band, the divider and the MDI buttons in the second; the quick
// button's looks in the third.
constexpr Color topColor = 0x102030, leftColor = 0x203010, rightColor = 0x301020, bottomColor = 0x405060;
constexpr Color quarterA = 0x80C0F0, quarterB = 0xF0C080, quarterC = 0x40A040, quarterD = 0xA040A0;
constexpr Color tabEdge = 0x000080, normalTab = 0x6080A0, activeTab = 0xA0C0E0, focusTab = 0xE0A060,
                hotTab = 0x60E0A0;
constexpr Color band = 0xC0C0A0, divider = 0x202020;
constexpr Color mdiClose = 0xFF0000, mdiCloseHot = 0x00FF00, mdiRestore = 0x0000FF, mdiMin = 0xFFFF00;
constexpr Color quickNormal = 0x808000, quickHot = 0x008080, quickDown = 0x800080;
constexpr Color pageBackground = 0x305070;
constexpr Color untouched = 0x777777;

constexpr tk::Rect frameRect { 0, 0, 16, 16 };
constexpr tk::Rect frameClient { 4, 4, 12, 12 };
constexpr tk::Rect tabLooks[] { { 16, 0, 32, 20 }, { 32, 0, 48, 20 }, { 48, 0, 64, 20 }, { 16, 20, 32, 40 } };
constexpr Color tabColors[] { normalTab, activeTab, focusTab, hotTab };
constexpr tk::Rect bandRect { 32, 20, 40, 40 };
constexpr tk::Rect dividerRect { 40, 20, 42, 40 };
constexpr tk::Rect mdiRects[] { { 48, 20, 52, 24 }, { 52, 20, 56, 24 }, { 56, 20, 60, 24 }, { 60, 20, 64, 24 } };
constexpr Color mdiColors[] { mdiClose, mdiCloseHot, mdiRestore, mdiMin };
constexpr tk::Rect quickRects[] { { 0, 40, 8, 48 }, { 8, 40, 16, 48 }, { 16, 40, 24, 48 } };
constexpr Color quickColors[] { quickNormal, quickHot, quickDown };

inline bool inside(const tk::Rect& r, int x, int y) { return r.contains({ x, y }); }

inline Color ribbonPixel(int x, int y)
{
    if (inside(frameRect, x, y)) {
        if (inside(frameClient, x, y))
            return x < 8 ? (y < 8 ? quarterA : quarterC) : (y < 8 ? quarterB : quarterD);
        return y < 4 ? topColor : y >= 12 ? bottomColor : x < 4 ? leftColor : rightColor;
    }
    for (int i = 0; i < 4; ++i)
        if (inside(tabLooks[i], x, y))
            return x - tabLooks[i].left < 2 || tabLooks[i].right - x <= 2 ? tabEdge : tabColors[i];
    if (inside(bandRect, x, y))
        return band;
    if (inside(dividerRect, x, y))
        return divider;
    for (int i = 0; i < 4; ++i)
        if (inside(mdiRects[i], x, y))
            return mdiColors[i];
    for (int i = 0; i < 3; ++i)
        if (inside(quickRects[i], x, y))
            return quickColors[i];
    return 0;
}

// The skin's shadow colour and the sections' text colours.
constexpr tk::Color shadow = 0x336699;
constexpr tk::Color plainFont = 0x000000, hotFont = 0x0000C0, activeFont = 0x00C000, focusFont = 0xC00000;
constexpr tk::Color buttonFont = 0x101010, buttonHotFont = 0x00FFFF, buttonDownFont = 0xFF00FF,
                    buttonDisabledFont = 0x80FF00;

// Colours are compared without their alpha.
inline Color rgbAt(const Bitmap& bitmap, int x, int y) { return bitmap.pixel(x, y) & 0xFFFFFF; }
inline Color rgbOf(tk::Color color) { return colorRefToColor(static_cast<std::uint32_t>(tk::colorToRgb(color))) & 0xFFFFFF; }

struct TestRibbonSkin {
    TabControlData* tab = nullptr;
    int pictureIndex = 0;
};

// Adds the picture, a 4 x 4 page background picture after it, the shadow colour and the
// ribbon's section to a store that holds the test skin.
inline TestRibbonSkin addRibbonTestSkin(SkinData& store)
{
    MemorySkinFiles files;
    files.files["ribbon.bmp"] = pictureBytesOf(64, 48, [](int x, int y) { return ribbonPixel(x, y); });
    files.files["page.bmp"] = pictureBytesOf(4, 4, [](int, int) { return pageBackground; });
    store.addBitmap("ribbon.bmp", files);
    store.addBitmap("page.bmp", files);
    store.skinColors.btnShadow = shadow;

    auto made = std::make_unique<TabControlData>(std::string(ribbonNames::sections::ribbon));
    TestRibbonSkin skin { made.get(), static_cast<int>(store.pictures().size()) - 2 };
    TabControlData& tab = *made;
    tab.pictureIndex = skin.pictureIndex;
    tab.skinRect = frameRect;
    tab.clientRect = frameClient;
    tab.leftTopPoint = { 4, 4 };
    tab.rightTopPoint = { 12, 4 };
    tab.leftBottomPoint = { 4, 12 };
    tab.rightBottomPoint = { 12, 12 };
    tab.tabRect = tabLooks[0];
    tab.activeTabRect = tabLooks[1];
    tab.focusTabRect = tabLooks[2];
    tab.mouseInTabRect = tabLooks[3];
    tab.tabLeftOffset = 2;
    tab.tabRightOffset = 2;
    tab.tabStretchEffect = true;
    tab.tabsBgRect = bandRect;
    tab.dividerRect = dividerRect;
    tab.font.color = plainFont;
    tab.mouseInFontColor = hotFont;
    tab.activeFontColor = activeFont;
    tab.focusFontColor = focusFont;
    tab.mdiCloseRect = mdiRects[0];
    tab.mdiCloseActiveRect = mdiRects[1];
    tab.mdiRestoreRect = mdiRects[2];
    tab.mdiMinRect = mdiRects[3];
    store.addControl(std::move(made));
    return skin;
}

// Loads the test skin into store and adds the ribbon's skin to it.
inline TestRibbonSkin makeRibbonTestSkin(SkinData& store)
{
    loadTestSkin(store);
    return addRibbonTestSkin(store);
}

// A quick-button section under name, cut from the picture's third row.
inline ButtonControlData& addQuickButtonSection(SkinData& store, std::string_view name, int pictureIndex)
{
    auto made = std::make_unique<ButtonControlData>(std::string(name));
    ButtonControlData& section = *made;
    section.pictureIndex = pictureIndex;
    section.skinRect = quickRects[0];
    section.activeSkinRect = quickRects[1];
    section.downSkinRect = quickRects[2];
    section.clientRect = { 2, 2, 6, 6 };
    section.leftTopPoint = { 2, 2 };
    section.rightTopPoint = { 6, 2 };
    section.leftBottomPoint = { 2, 6 };
    section.rightBottomPoint = { 6, 6 };
    section.font.color = buttonFont;
    section.disabledFontColor = buttonDisabledFont;
    section.activeFontColor = buttonHotFont;
    section.downFontColor = buttonDownFont;
    store.addControl(std::move(made));
    return section;
}

} // namespace skin::test::ribbonskin
