#pragma once
// The skin of the frame objects' tests: the project's test skin with a buttons picture whose
// looks are solid blocks, so that each look shows as one colour, a mask whose left half is
// black, and a form picture of one colour.

#include "skin/data/ControlData.h"
#include "skin/data/ObjectData.h"
#include "skin/data/SkinData.h"
#include "skin/graphics/Color.h"

#include "TestSkin.h"

#include <stdexcept>
#include <vector>

namespace skin::test {

// The looks of the buttons picture (number 0), 8 x 8 blocks side by side.
constexpr Color normalColor = 0xFFFF0000;
constexpr Color hotColor = 0xFF00FF00;
constexpr Color downColor = 0xFF0000FF;
constexpr Color inactiveColor = 0xFFFFFF00;
constexpr Color disabledColor = 0xFF808080;
constexpr Color restoreColor = 0xFF00FFFF;
constexpr Color restoreHotColor = 0xFFFF00FF;
constexpr Color officeColor = 0xFF804000;
constexpr Color formColor = 0xFF102030;
constexpr Color background = 0xFF000001;
constexpr tk::Rect normalLook { 0, 0, 8, 8 };
constexpr tk::Rect hotLook { 8, 0, 16, 8 };
constexpr tk::Rect downLook { 16, 0, 24, 8 };
constexpr tk::Rect inactiveLook { 24, 0, 32, 8 };
constexpr tk::Rect disabledLook { 32, 0, 40, 8 };
constexpr tk::Rect restoreLook { 40, 0, 48, 8 };
constexpr tk::Rect restoreHotLook { 48, 0, 56, 8 };
constexpr tk::Rect officeLook { 56, 0, 64, 8 };

// The numbered pictures: the looks, a picture for glows and the mask.
constexpr int buttonsPicture = 0;
constexpr int glowPicture = 1;
constexpr int maskPicture = 2;

// Gives a description the looks of the buttons picture: normal, hot and, for a button, pressed.
inline void useButtonLooks(ObjectData& data)
{
    data.activePictureIndex = buttonsPicture;
    data.skinRectInAPicture = true;
    data.skinRect = normalLook;
    data.activeSkinRect = hotLook;
    if (auto* button = dynamic_cast<ButtonObjectData*>(&data))
        button->downRect = downLook;
}

// The test skin with the buttons picture above, a 16 x 12 mask (black where x < 8, white
// elsewhere) and a form picture of one colour.
inline void loadObjectTestSkin(SkinData& store)
{
    tk::MemIniFile ini;
    skin::test::MemorySkinFiles files;
    skin::test::makeTestSkin(ini, files);
    const Color blocks[] = { normalColor, hotColor, downColor, inactiveColor, disabledColor, restoreColor,
        restoreHotColor, officeColor };
    files.files[skin::test::testSkinPictureNames[buttonsPicture]] = pictureBytesOf(64, 8, [&](int x, int) { return blocks[x / 8]; });
    files.files[skin::test::testSkinPictureNames[maskPicture]]
        = pictureBytesOf(16, 12, [](int x, int) { return x < 8 ? 0xFF000000 : 0xFFFFFFFF; });
    files.files[skin::test::testSkinFormPicture] = pictureBytesOf(16, 16, [](int, int) { return formColor; });
    loadSkin(store, ini, files, "the objects' test skin");
}

// A nine-part section over one look of the buttons picture, 2 pixels kept at each side: any
// nine parts of a block of one colour are that colour too.
inline void cutAtTwo(CustomControlData& section, const tk::Rect& look)
{
    section.pictureIndex = buttonsPicture;
    section.skinRect = look;
    section.leftTopPoint = { 2, 2 };
    section.rightTopPoint = { 6, 2 };
    section.leftBottomPoint = { 2, 6 };
    section.rightBottomPoint = { 6, 6 };
    section.clientRect = { 2, 2, 6, 6 };
}

// The popup window of the menus and of the images menu: the 16 x 12 mask picture (black where
// x < 8, white elsewhere), 2 pixels kept around its items area, without a mask of its own.
inline void useMaskAsPopupWindow(SkinData& store)
{
    PopupWindowData& window = store.popupWindow;
    window.windowPictureIndex = maskPicture;
    window.maskPictureIndex = -1;
    window.leftTopPoint = { 2, 2 };
    window.rightTopPoint = { 14, 2 };
    window.leftBottomPoint = { 2, 10 };
    window.rightBottomPoint = { 14, 10 };
    window.itemsRect = { 2, 2, 14, 10 };
}

// The store's first menu item description, given the normal and hot looks: items 8 pixels
// tall, their text from 2 to 6, without effects.
inline MenuItemObjectData& useSolidMenuItems(SkinData& store)
{
    for (const auto& object : store.objects()) {
        if (auto* look = dynamic_cast<MenuItemObjectData*>(object.get())) {
            look->activePictureIndex = buttonsPicture;
            look->skinRect = normalLook;
            look->activeSkinRect = hotLook;
            look->textRect = { 2, 0, 6, 8 };
            look->itemLeftOffset = 0;
            look->itemRightOffset = 0;
            look->imageRect = {};
            look->morphing = false;
            look->animateSkinRect = {};
            look->inactiveTransparent = false;
            return *look;
        }
    }
    throw std::runtime_error("the objects' test skin has no menu item");
}

} // namespace skin::test
