#pragma once
// An invented skin for the application menu's tests, made by code: a 64 x 80 picture that
// shows every piece of the menu's look in a colour of its own, the menu's section cut from it,
// and two background pictures whose top-left pixel is marked, so that a test can see where
// each repeat starts.

#include "skin/data/ControlData.h"
#include "skin/data/SkinData.h"
#include "skin/graphics/Color.h"

#include "TestSkin.h"

#include <memory>
#include <string>

namespace skin::test::appmenuskin {

// The picture's pieces and their colours. The frame section has four sides around a client
// piece; the item looks and the back button looks fill their rectangles; the gripper is its
// colour on the key colour.
constexpr tk::Rect frameRect { 0, 0, 16, 16 };
constexpr tk::Rect frameClient { 4, 4, 12, 12 };
constexpr tk::Rect itemLook { 16, 0, 64, 20 };
constexpr tk::Rect pageItemLook { 16, 20, 64, 44 };
constexpr tk::Rect pageItemShownLook { 16, 44, 64, 68 };
constexpr tk::Rect backButtonLook { 0, 16, 16, 32 };
constexpr tk::Rect backButtonHotLook { 0, 32, 16, 48 };
constexpr tk::Rect topLineLook { 0, 68, 64, 72 };
constexpr tk::Rect gripperLook { 0, 72, 8, 80 };
constexpr tk::Rect captionLook { 16, 72, 32, 80 };

constexpr Color frameTop = 0x102030, frameLeft = 0x203010, frameRight = 0x301020, frameBottom = 0x405060,
                frameInside = 0x506070;
constexpr Color itemColor = 0xC08040, pageItemColor = 0x40C080, pageItemShownColor = 0x8040C0;
constexpr Color backButtonColor = 0xE0E020, backButtonHotColor = 0x20E0E0;
constexpr Color topLineColor = 0xF02060, gripperColor = 0x6020F0, gripperKey = 0x00FF00, captionColor = 0x208020;
constexpr Color background = 0x304050, backgroundMark = 0x90A0B0;
constexpr Color pageBackground = 0x705030, pageBackgroundMark = 0xB0A090;
// The background pictures' sizes: the page background's differs from the column's.
constexpr int backgroundSide = 4;
constexpr int pageBackgroundWidth = 5, pageBackgroundHeight = 3;

constexpr tk::Color fontColor = 0x000000, disabledFontColor = 0x808080, activeFontColor = 0xFFFFFF,
                    fontPageColor = 0x0000FF, activeFontPageColor = 0xFF0000;

inline bool inside(const tk::Rect& r, int x, int y) { return r.contains({ x, y }); }

inline Color menuPixel(int x, int y)
{
    if (inside(frameRect, x, y)) {
        if (inside(frameClient, x, y))
            return frameInside;
        return y < 4 ? frameTop : y >= 12 ? frameBottom : x < 4 ? frameLeft : frameRight;
    }
    const std::pair<tk::Rect, Color> pieces[] { { itemLook, itemColor }, { pageItemLook, pageItemColor },
        { pageItemShownLook, pageItemShownColor }, { backButtonLook, backButtonColor },
        { backButtonHotLook, backButtonHotColor }, { topLineLook, topLineColor }, { captionLook, captionColor } };
    for (const auto& [rect, color] : pieces)
        if (inside(rect, x, y))
            return color;
    if (inside(gripperLook, x, y))
        return x < 2 ? gripperKey : gripperColor;
    return 0;
}

struct TestAppMenuSkin {
    AppMenuControlData* section = nullptr;
    int pictureIndex = 0;
    int backgroundIndex = 0;
    int pageBackgroundIndex = 0;
};

// Adds the three pictures and a section named name (the menu's own, "appmenu", by default)
// with every piece, the frame, both backgrounds tiled, a back button and the top line; the
// caption piece is left out (a test adds it).
inline TestAppMenuSkin makeAppMenuTestSkin(SkinData& store, const std::string& name = "appmenu")
{
    MemorySkinFiles files;
    files.files["appmenu.bmp"] = pictureBytesOf(64, 80, [](int x, int y) { return menuPixel(x, y); });
    files.files["column.bmp"] = pictureBytesOf(backgroundSide, backgroundSide,
        [](int x, int y) { return x == 0 && y == 0 ? backgroundMark : background; });
    files.files["page.bmp"] = pictureBytesOf(pageBackgroundWidth, pageBackgroundHeight,
        [](int x, int y) { return x == 0 && y == 0 ? pageBackgroundMark : pageBackground; });
    const int first = static_cast<int>(store.pictures().size());
    store.addBitmap("appmenu.bmp", files);
    store.addBitmap("column.bmp", files);
    store.addBitmap("page.bmp", files);

    auto made = std::make_unique<AppMenuControlData>(name);
    TestAppMenuSkin skin { made.get(), first, first + 1, first + 2 };
    AppMenuControlData& s = *made;
    s.pictureIndex = first;
    s.skinRect = frameRect;
    s.clientRect = frameClient;
    s.leftTopPoint = { 4, 4 };
    s.rightTopPoint = { 12, 4 };
    s.leftBottomPoint = { 4, 12 };
    s.rightBottomPoint = { 12, 12 };
    s.bgPictureIndex = first + 1;
    s.bgPagePictureIndex = first + 2;
    s.itemRect = itemLook;
    s.pageItemRect = pageItemLook;
    s.pageItemActiveRect = pageItemShownLook;
    s.itemOffset1 = s.itemOffset2 = 2;
    s.pageItemOffset1 = s.pageItemOffset2 = 2;
    s.font.color = fontColor;
    s.disabledFontColor = disabledFontColor;
    s.activeFontColor = activeFontColor;
    s.fontPageColor = fontPageColor;
    s.activeFontPageColor = activeFontPageColor;
    s.backButtonRect = backButtonLook;
    s.backButtonActiveRect = backButtonHotLook;
    s.topLineRect = topLineLook;
    s.topLineOffset1 = s.topLineOffset2 = 2;
    s.gripperRect = gripperLook;
    s.gripperTransparentColor = static_cast<tk::Color>(0x00FF00);
    store.addControl(std::move(made));
    return skin;
}

} // namespace skin::test::appmenuskin
