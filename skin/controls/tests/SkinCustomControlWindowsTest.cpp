// The nine-part base of the skinned controls with sections of the test skin: a fixed section
// imposes its size, a section without a picture draws nothing and imposes none, and the
// direct background path paints the border strips and skips a client part with no area.

#include "ControlScreenTest.h"

#include "skin/controls/SkinCustomControl.h"
#include "skin/data/ControlData.h"

#include <gtest/gtest.h>

namespace {

using skin::ResizeMode;
using skin::SkinCustomControl;

class NinePartForm : public skintest::ControlForm {
public:
    NinePartForm()
        : ControlForm(L"Основа", 200, 150)
    {
        skintest::loadTestSkin(store);
        section = dynamic_cast<skin::CustomControlData*>(store.control("button"));
        control = tk::test::place<SkinCustomControl>(*this, 10, 10, 60, 40);
        control->setSkinDataName("button");
        showInFront();
    }
    // The section as a picture part with the given corner points and client rectangle.
    void cut(tk::Rect skinRect, tk::Point leftTop, tk::Point rightTop, tk::Point leftBottom, tk::Point rightBottom,
        tk::Rect client)
    {
        section->pictureIndex = 2;
        section->maskPictureIndex = -1;
        section->skinRect = skinRect;
        section->leftTopPoint = leftTop;
        section->rightTopPoint = rightTop;
        section->leftBottomPoint = leftBottom;
        section->rightBottomPoint = rightBottom;
        section->clientRect = client;
        section->stretchEffect = false;
    }

    skin::SkinData store;
    skin::CustomControlData* section = nullptr;
    SkinCustomControl* control = nullptr;
};

TEST(SkinCustomControlWindows, AFixedSectionImposesItsSizeAndAMissingPictureNone)
{
    NinePartForm form;
    ASSERT_NE(form.section, nullptr);
    form.cut({ 0, 0, 10, 12 }, {}, {}, {}, {}, { 2, 2, 8, 10 });
    SkinCustomControl& control = *form.control;
    control.setSkinData(&form.store);
    EXPECT_EQ(control.resizeMode(), ResizeMode::Fixed);
    control.setBounds(10, 10, 77, 33);
    EXPECT_EQ(control.width(), 10);
    EXPECT_EQ(control.height(), 12);
    skintest::repaintOnScreen(control);
    const skin::Bitmap& picture = *form.store.pictures()[2];
    EXPECT_EQ(skintest::screenPixel(control.handle(), 9, 11), skintest::picturePixel(picture, 9, 11));

    form.section->pictureIndex = -1;
    control.changeSkinData();
    EXPECT_EQ(control.resizeMode(), ResizeMode::None);
    control.setBounds(10, 10, 77, 33);
    EXPECT_EQ(control.width(), 77);
    EXPECT_EQ(control.height(), 33);
    skintest::repaintOnScreen(control);
}

TEST(SkinCustomControlWindows, TheDirectPathDrawsTheBordersAndSkipsAnEmptyClientPart)
{
    NinePartForm form;
    // A 16 x 16 picture cut 4 px from each edge, its client part without width.
    form.cut({ 0, 0, 16, 16 }, { 4, 4 }, { 12, 4 }, { 4, 12 }, { 12, 12 }, { 4, 4, 4, 12 });
    SkinCustomControl& control = *form.control;
    control.setForceBackground(true);
    control.setSkinData(&form.store);
    EXPECT_EQ(control.resizeMode(), ResizeMode::Both);
    control.setBounds(10, 10, 60, 40);
    skintest::repaintOnScreen(control);
    const skin::Bitmap& picture = *form.store.pictures()[2];
    const HWND window = control.handle();
    EXPECT_EQ(skintest::screenPixel(window, 1, 1), skintest::picturePixel(picture, 1, 1));
    EXPECT_EQ(skintest::screenPixel(window, 58, 38), skintest::picturePixel(picture, 14, 14));

    // With a client part the middle is tiled from it.
    form.section->clientRect = { 4, 4, 12, 12 };
    control.changeSkinData();
    skintest::repaintOnScreen(control);
    EXPECT_EQ(skintest::screenPixel(window, 5, 5), skintest::picturePixel(picture, 5, 5));
    EXPECT_EQ(skintest::screenPixel(window, 13, 5), skintest::picturePixel(picture, 5, 5));
}

} // namespace
