// The framed edit with a skin's edit section, on the screen under Wine: the frame, client and
// button pictures, the active look while focused, the skin's font colours (normal, active,
// disabled) and switching between two skins and back to the default look. Pixels are read
// from the screen; focus and the mouse come through SendInput.

#include "RussianAlphabet.h"
#include "ScreenInput.h"
#include "ScreenPixels.h"
#include "TestSkin.h"
#include "toolkit/gui/tests/GuiTestSupport.h"

#include "skin/controls/SkinControlsClasses.h"
#include "skin/controls/SkinCustomEdit.h"
#include "skin/data/ControlData.h"
#include "skin/data/IniValues.h"
#include "skin/data/SkinNames.h"
#include "skin/graphics/Bitmap.h"
#include "toolkit/base/StringList.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/gui/ControlFont.h"
#include "toolkit/gui/CustomEdit.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/ImageListComponent.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::russianAlphabet;
using tk::test::pumpFor;
using tk::test::pumpUntil;

// The edit picture: 80 x 48, every pixel its own colour. Rows 0..23 hold the normal frame,
// rows 24..47 the active one; columns 64..79 the end button's active and pressed faces.
constexpr int pictureBlue[] = { 77, 177 };

COLORREF pictureColor(int skin, int x, int y) { return RGB(3 * x, 5 * y, pictureBlue[skin]); }

std::vector<std::uint8_t> editPicture(int skin)
{
    tk::Bitmap bitmap(80, 48, tk::PixelFormat::Bit24);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 80; ++x)
            bitmap.setPixel(x, y, tk::rgb(static_cast<std::uint8_t>(3 * x), static_cast<std::uint8_t>(5 * y),
                                          static_cast<std::uint8_t>(pictureBlue[skin])));
    return bitmap.saveToBytes();
}

constexpr tk::Color fontColor = 0x0000C8;     // red
constexpr tk::Color activeColor = 0xC80000;   // blue
constexpr tk::Color disabledColor = 0x00A000; // green

// The test skin with an edit section cut from its own picture. Skin 0: a 64 x 24 frame whose
// right 20 columns keep to the right edge, client (3, 3)-(44, 21), end button (46, 3)-(61, 21),
// its disabled face (48, 3)-(63, 21). Skin 1: the same picture's frame 28 high with a wider
// client. A picture index beyond the pictures gives an edit section with nothing to cut from.
//
// Both have an "editbutton" section for the end button of a stretched frame, cut from the
// same picture: 16 x 18 at (64, 24) (active at (0, 24)), its corner points (6, 5), (10, 5),
// (6, 13), (10, 13) inside the client rectangle (3, 3)-(13, 15), sides tiled.
void loadEditSkin(skin::SkinData& store, int skin, int pictureIndex = -1)
{
    tk::MemIniFile ini;
    skin::test::MemorySkinFiles files;
    skin::test::makeTestSkin(ini, files);
    files.files["edit.bmp"] = editPicture(skin);
    tk::StringList pictures;
    for (const std::string& name : skin::test::testSkinPictureNames)
        pictures.add(name);
    pictures.add("edit.bmp");
    skin::writeIniStrings(ini, skin::names::picturesSection, skin::names::activePicturesList, pictures);

    skin::EditControlData edit("edit");
    edit.pictureIndex = pictureIndex >= 0 ? pictureIndex : static_cast<int>(skin::test::testSkinPictureNames.size());
    const int height = skin == 0 ? 24 : 28;
    edit.skinRect = { 0, 0, 64, height };
    edit.activeSkinRect = skin == 0 ? tk::Rect { 0, 24, 64, 48 } : tk::Rect {};
    edit.leftTopPoint = { 4, 0 };
    edit.rightTopPoint = { 44, 0 };
    edit.leftBottomPoint = { 4, height };
    edit.rightBottomPoint = { 44, height };
    edit.clientRect = skin == 0 ? tk::Rect { 3, 3, 44, 21 } : tk::Rect { 2, 4, 44, 24 };
    edit.font = { "Tahoma", 13, {}, fontColor };
    edit.activeFontColor = activeColor;
    edit.disabledFontColor = disabledColor;
    edit.buttonRect = { 46, 3, 61, 21 };
    edit.activeButtonRect = { 64, 27, 79, 45 };
    edit.downButtonRect = { 64, 3, 79, 21 };
    edit.unenabledButtonRect = { 48, 3, 63, 21 };
    edit.saveToFile(ini);

    skin::ButtonControlData button("editbutton");
    button.pictureIndex = edit.pictureIndex;
    button.skinRect = { 64, 24, 80, 42 };
    button.activeSkinRect = { 0, 24, 16, 42 };
    button.leftTopPoint = { 6, 5 };
    button.rightTopPoint = { 10, 5 };
    button.leftBottomPoint = { 6, 13 };
    button.rightBottomPoint = { 10, 13 };
    button.clientRect = { 3, 3, 13, 15 };
    button.saveToFile(ini);
    tk::StringList controls;
    skin::readIniStrings(ini, skin::names::skinControlsSection, skin::names::skinEntryList, controls);
    controls.add(std::string("editbutton") + skin::names::skinEntrySeparator + "button");
    skin::writeIniStrings(ini, skin::names::skinControlsSection, skin::names::skinEntryList, controls);

    skin::test::loadSkin(store, ini, files, "the edit skin");
}

using testsupport::framePixel;
using testsupport::clientPixelsOf;

COLORREF rgbOf(tk::Color color) { return static_cast<COLORREF>(tk::colorToRgb(color)); }

// A pixel of an image drawn disabled: its grey washed out halfway to the button face.
COLORREF greyedOf(tk::Color color)
{
    const COLORREF c = rgbOf(color);
    const int grey = (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 100;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    return RGB((grey + GetRValue(face)) / 2, (grey + GetGValue(face)) / 2, (grey + GetBValue(face)) / 2);
}

// An image list of 16 x 16 images, each filled with its colour but for a transparent corner.
tk::ImageListComponent* solidImages(tk::Component& owner, std::initializer_list<tk::Color> colors)
{
    auto* images = new tk::ImageListComponent(&owner);
    tk::Bitmap strip;
    strip.setSize(16 * static_cast<int>(colors.size()), 16);
    int x = 0;
    for (tk::Color color : colors) {
        strip.canvas().brush().setColor(color);
        strip.canvas().fillRect({ x, 0, x + 16, 16 });
        x += 16;
    }
    strip.canvas().setPixel(0, 15, tk::colors::Fuchsia); // the strip's transparent colour
    images->setStrip(strip);
    return images;
}

class SkinEditLook : public ::testing::Test {
protected:
    void SetUp() override
    {
        skin::registerSkinControlsClasses();
        loadEditSkin(m_skin0, 0);
        loadEditSkin(m_skin1, 1);
        m_form.setBounds(40, 40, 420, 240);
        m_form.setCaption(L"Skinned edits: " + russianAlphabet);
        other = tk::test::place<tk::Edit>(m_form, 10, 150, 120, 22);
        edit = tk::test::place<skin::SkinCustomEdit>(m_form, 10, 10, 200, 22);
        m_form.show();
        testsupport::bringToFront(m_form.handle());
        pumpFor(100);
    }

    void showSettled()
    {
        edit->repaint();
        GdiFlush();
        pumpFor(150);
    }

    // Clicks the other edit, so that the skinned one loses the focus and the mouse.
    void focusOther()
    {
        testsupport::click(other->handle());
        ASSERT_TRUE(pumpUntil([&] { return GetFocus() == other->handle() && !edit->mouseIn(); }));
        showSettled();
    }

    skin::SkinData m_skin0;
    skin::SkinData m_skin1;
    tk::Form m_form;
    tk::Edit* other {};
    skin::SkinCustomEdit* edit {};
};

// The frame is the section's three-part strip: the left 4 and right 20 columns copied, the
// middle tiled; the client shows the picture's client part; the height is the picture's.
TEST_F(SkinEditLook, FrameAndClientComeFromThePicture)
{
    edit->setSkinData(&m_skin0);
    ASSERT_TRUE(edit->skinned());
    EXPECT_EQ(edit->height(), 24);
    EXPECT_EQ(edit->editRect(), (tk::Rect { 3, 3, 200 - 20, 21 }));
    RECT client {};
    GetClientRect(edit->handle(), &client);
    EXPECT_EQ(client.right, 177);
    EXPECT_EQ(client.bottom, 18);
    showSettled();
    const HWND window = edit->handle();
    const struct {
        int x, y, pictureX, pictureY;
        const char* what;
    } cases[] = {
        { 0, 0, 0, 0, "top-left corner" },
        { 2, 12, 2, 12, "left side" },
        { 199, 23, 63, 23, "bottom-right corner" },
        { 185, 1, 185 - 136, 1, "right part keeps to the right edge" },
        { 100, 1, 4 + (100 - 4) % 40, 1, "top side tiled" },
        { 100, 22, 4 + (100 - 4) % 40, 22, "bottom side tiled" },
        { 3, 3, 3, 3, "client's first pixel" },
        { 3 + 150, 3 + 10, 3 + 1 + (150 - 1) % 40, 13, "client tiled" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(framePixel(window, c.x, c.y), pictureColor(0, c.pictureX, c.pictureY)) << c.what;

    // A picture of the edit: the same frame, the text in the skin's font colour.
    tk::Bitmap picture;
    picture.setSize(220, 40);
    edit->paintSkinTo(picture.canvas(), 5, 7, russianAlphabet);
    HDC dc = picture.canvas().handle();
    for (const auto& c : { cases[0], cases[2], cases[3] })
        EXPECT_EQ(GetPixel(dc, 5 + c.x, 7 + c.y), pictureColor(0, c.pictureX, c.pictureY)) << "picture: " << c.what;
    int text = 0;
    for (int y = 7; y < 7 + 24; ++y)
        for (int x = 5; x < 5 + 200; ++x)
            text += GetPixel(dc, x, y) == rgbOf(fontColor);
    EXPECT_GT(text, 150) << "the Russian text in the font colour";
}

// A designer's edit takes the section of its kind when its button mode changes ("buttonedit"
// with the end button, "edit" without), which the next look follows; outside a designer, and
// while a layout is read, the section's name stays.
TEST_F(SkinEditLook, ADesignersEditTakesTheSectionOfItsKind)
{
    edit->setSkinData(&m_skin0);
    edit->setButtonMode(true);
    EXPECT_EQ(edit->skinDataName(), "edit");
    edit->setButtonMode(false);

    edit->setDesigning(true);
    edit->setButtonMode(true);
    EXPECT_EQ(edit->skinDataName(), "buttonedit");
    showSettled();
    // The store has no such section: the default look.
    EXPECT_FALSE(edit->skinned());
    EXPECT_NE(testsupport::framePixel(edit->handle(), 0, 0), pictureColor(0, 0, 0));
    edit->setButtonMode(false);
    EXPECT_EQ(edit->skinDataName(), "edit");
    showSettled();
    EXPECT_TRUE(edit->skinned());
    EXPECT_EQ(testsupport::framePixel(edit->handle(), 0, 0), pictureColor(0, 0, 0));

    edit->setState(tk::ComponentState::Loading, true);
    edit->setButtonMode(true);
    edit->setState(tk::ComponentState::Loading, false);
    EXPECT_EQ(edit->skinDataName(), "edit");
    edit->setDesigning(false);
}

// A click gives the focus and the active look: the frame from the active rectangle and the
// text in the active colour; without focus or mouse the text is in the skin's font colour,
// and a disabled edit paints it in the disabled colour.
TEST_F(SkinEditLook, FocusAndStateColours)
{
    edit->setSkinData(&m_skin0);
    edit->setText(russianAlphabet);
    showSettled();
    EXPECT_EQ(framePixel(edit->handle(), 1, 1), pictureColor(0, 1, 1));
    EXPECT_GT(clientPixelsOf(edit->handle(), rgbOf(fontColor)), 150) << "the Russian text in the font colour";
    EXPECT_EQ(clientPixelsOf(edit->handle(), rgbOf(activeColor)), 0);

    testsupport::click(edit->handle());
    ASSERT_TRUE(pumpUntil([&] { return GetFocus() == edit->handle(); }));
    SendMessageW(edit->handle(), EM_SETSEL, 0, 0);
    showSettled();
    EXPECT_EQ(framePixel(edit->handle(), 1, 1), pictureColor(0, 1, 25)) << "the active frame";
    EXPECT_EQ(framePixel(edit->handle(), 199, 23), pictureColor(0, 63, 47));
    EXPECT_GT(clientPixelsOf(edit->handle(), rgbOf(activeColor)), 150) << "the text in the active colour";
    EXPECT_EQ(clientPixelsOf(edit->handle(), rgbOf(fontColor)), 0);

    focusOther();
    EXPECT_EQ(framePixel(edit->handle(), 1, 1), pictureColor(0, 1, 1)) << "the normal frame again";
    EXPECT_GT(clientPixelsOf(edit->handle(), rgbOf(fontColor)), 150);

    edit->setEnabled(false);
    showSettled();
    EXPECT_GT(clientPixelsOf(edit->handle(), rgbOf(disabledColor)), 150) << "the disabled colour";
    EXPECT_EQ(clientPixelsOf(edit->handle(), rgbOf(fontColor)), 0);
    EXPECT_EQ(framePixel(edit->handle(), 3, 3), pictureColor(0, 3, 3)) << "over the client picture";
}

// The end button is the picture's button in the frame; under the mouse its active face,
// pressed its down face, and the release clicks it.
TEST_F(SkinEditLook, EndButtonFacesFollowTheMouse)
{
    edit->setSkinData(&m_skin0);
    edit->setButtonMode(true);
    int clicks = 0;
    edit->onButtonClick = [&](tk::Persistent*) { ++clicks; };
    showSettled();
    const tk::Rect button = edit->buttonRect();
    EXPECT_EQ(button, (tk::Rect { 46 + 136, 3, 61 + 136, 21 }));
    const HWND window = edit->handle();
    EXPECT_EQ(framePixel(window, button.left, button.top), pictureColor(0, 46, 3)) << "normal";

    const POINT onButton { edit->left() + button.left + 4, edit->top() + button.top + 4 };
    POINT onScreen = onButton;
    ClientToScreen(m_form.handle(), &onScreen);
    ASSERT_TRUE(pumpUntil([&] { return WindowFromPoint(onScreen) == window; }));
    testsupport::moveMouseTo(m_form.handle(), onButton);
    EXPECT_TRUE(pumpUntil([&] { return framePixel(window, button.left, button.top) == pictureColor(0, 64, 27); }))
        << "hot";
    testsupport::leftButton(true);
    EXPECT_TRUE(pumpUntil([&] { return framePixel(window, button.left, button.top) == pictureColor(0, 64, 3); }))
        << "pressed";
    EXPECT_EQ(clicks, 0);
    testsupport::leftButton(false);
    ASSERT_TRUE(pumpUntil([&] { return clicks == 1; }));
    EXPECT_TRUE(pumpUntil([&] { return framePixel(window, button.left, button.top) == pictureColor(0, 64, 27); }))
        << "hot again after the release";

    focusOther();
    EXPECT_EQ(framePixel(window, button.left, button.top), pictureColor(0, 46, 3)) << "normal once the mouse left";
}

// Without the skin's font the edit is as high as its own font needs over the skin's frame
// widths, and the frame is the nine-part image stretched to that height.
TEST_F(SkinEditLook, StretchedFrameWithTheEditsOwnFont)
{
    edit->setUseSkinFont(false);
    edit->defaultFont().setHeight(-19);
    edit->setSkinData(&m_skin0);
    showSettled();
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, edit->font().handle());
    TEXTMETRICW metrics {};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    const int height = metrics.tmHeight + 24 - 18;
    ASSERT_GT(height, 24);
    EXPECT_EQ(edit->height(), height);
    EXPECT_EQ(edit->editRect(), (tk::Rect { 3, 3, 180, height - 3 }));
    const HWND window = edit->handle();
    EXPECT_EQ(framePixel(window, 0, 0), pictureColor(0, 0, 0));
    EXPECT_EQ(framePixel(window, 1, height - 2), pictureColor(0, 1, 22)) << "bottom-left corner kept";
    EXPECT_EQ(framePixel(window, 199, height - 1), pictureColor(0, 63, 23)) << "bottom-right corner kept";
    EXPECT_EQ(framePixel(window, 3, 3), pictureColor(0, 3, 3)) << "the client picture";
}

// A section of another kind under the edit's section name leaves the default look; an edit
// section whose picture is missing keeps the skin's geometry over a DefaultColor field.
TEST_F(SkinEditLook, UnusableSectionsDrawNoStrayPixels)
{
    edit->setSkinDataName("button");
    edit->setSkinData(&m_skin0);
    showSettled();
    EXPECT_FALSE(edit->skinned());
    EXPECT_EQ(framePixel(edit->handle(), 0, 0), GetSysColor(COLOR_BTNSHADOW));

    skin::SkinData missing;
    loadEditSkin(missing, 0, 99);
    edit->setSkinDataName("edit");
    edit->setSkinData(&missing);
    showSettled();
    EXPECT_TRUE(edit->skinned());
    EXPECT_EQ(edit->height(), 24);
    EXPECT_EQ(framePixel(edit->handle(), 0, 0), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(framePixel(edit->handle(), 3, 3), GetSysColor(COLOR_WINDOW));
    edit->setSkinData(nullptr);
}

// Another skin changes the picture, the height and the client; detaching the data brings
// the default look, font and height back.
TEST_F(SkinEditLook, SwitchesBetweenSkinsAndBackToTheDefaultLook)
{
    edit->defaultFont().setHeight(-13);
    const int defaultHeight = edit->height();
    edit->setText(russianAlphabet);

    edit->setSkinData(&m_skin0);
    showSettled();
    EXPECT_EQ(edit->height(), 24);
    EXPECT_EQ(framePixel(edit->handle(), 0, 0), pictureColor(0, 0, 0));

    edit->setSkinData(&m_skin1);
    showSettled();
    EXPECT_EQ(edit->height(), 28);
    EXPECT_EQ(edit->editRect(), (tk::Rect { 2, 4, 180, 24 }));
    EXPECT_EQ(framePixel(edit->handle(), 0, 0), pictureColor(1, 0, 0));
    EXPECT_EQ(framePixel(edit->handle(), 199, 27), pictureColor(1, 63, 27));
    EXPECT_EQ(framePixel(edit->handle(), 2, 4), pictureColor(1, 2, 4)) << "the new client";
    EXPECT_GT(clientPixelsOf(edit->handle(), rgbOf(fontColor)), 150);

    edit->setSkinData(nullptr);
    showSettled();
    EXPECT_FALSE(edit->skinned());
    EXPECT_EQ(edit->height(), defaultHeight);
    EXPECT_EQ(edit->font().height(), -13);
    EXPECT_EQ(framePixel(edit->handle(), 0, 0), GetSysColor(COLOR_BTNSHADOW)) << "the default frame";
    EXPECT_EQ(framePixel(edit->handle(), 2, 2), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(clientPixelsOf(edit->handle(), rgbOf(fontColor)), 0);
}

// Without the skin's font the end button of the stretched frame is the "editbutton" section
// made to the button's size by its own corner points: the corners copied whole (the lower
// part of the top-left corner from rows 3..4), the sides between the points tiled. Under the
// mouse it takes the section's active picture the same way.
TEST_F(SkinEditLook, StretchedFrameEndButtonIsCutByTheButtonSectionsCorners)
{
    edit->setUseSkinFont(false);
    edit->defaultFont().setHeight(-19);
    edit->setButtonMode(true);
    edit->setSkinData(&m_skin0);
    showSettled();
    const int dy = edit->height() - 24;
    ASSERT_GE(dy, 3) << "the font makes the frame taller than the skin's";
    const tk::Rect button = edit->buttonRect();
    ASSERT_EQ(button, (tk::Rect { 46 + 136, 3, 61 + 136, 21 + dy }));
    const HWND window = edit->handle();
    const auto face = [&](int x, int y) { return framePixel(window, button.left + x, button.top + y); };
    const auto checkFace = [&](int pictureLeft, const char* state) {
        const struct {
            int x, y, pictureX, pictureY;
            const char* what;
        } cases[] = {
            { 1, 1, 1, 1, "top-left corner" },
            { 1, 4, 1, 4, "lower part of the top-left corner, above the left side" },
            { 1, 5, 1, 5, "left side starts at the corner point" },
            { 1, 12 + dy, 1, 5 + (7 + dy) % 8, "left side tiled down to the moved corner point" },
            { 14, 4, 15, 4, "lower part of the top-right corner" },
            { 1, 17 + dy, 1, 17, "bottom-left corner" },
            { 14, 17 + dy, 15, 17, "bottom-right corner" },
        };
        for (const auto& c : cases)
            EXPECT_EQ(face(c.x, c.y), pictureColor(0, pictureLeft + c.pictureX, 24 + c.pictureY)) << state << ": " << c.what;
    };
    checkFace(64, "normal");

    const POINT onButton { edit->left() + button.left + 7, edit->top() + button.top + 8 };
    POINT onScreen = onButton;
    ClientToScreen(m_form.handle(), &onScreen);
    ASSERT_TRUE(pumpUntil([&] { return WindowFromPoint(onScreen) == window; }));
    testsupport::moveMouseTo(m_form.handle(), onButton);
    ASSERT_TRUE(pumpUntil([&] { return face(1, 1) == pictureColor(0, 1, 25); }));
    checkFace(0, "under the mouse");
}

// Side images on a skin look: drawn over the client picture with the text kept clear of
// them; under the mouse the hot image, pressed the down image, and a release on the image
// clicks it; a disabled edit draws them greyed, and its text where the enabled one had it.
TEST_F(SkinEditLook, SideImagesOverTheClientPicture)
{
    constexpr tk::Color normal = 0xFF0000;
    constexpr tk::Color hot = 0x00FF00;
    constexpr tk::Color down = 0x00FFFF;
    edit->setImages(solidImages(m_form, { normal, hot, down }));
    edit->setLeftImageIndex(0);
    edit->setLeftImageHotIndex(1);
    edit->setLeftImageDownIndex(2);
    edit->setRightImageIndex(0);
    edit->setSkinData(&m_skin0);
    edit->setText(russianAlphabet);
    int clicks = 0;
    edit->onLeftButtonClick = [&](tk::Persistent*) { ++clicks; };
    showSettled();
    ASSERT_TRUE(edit->skinned());
    const HWND window = edit->handle();
    RECT client {};
    GetClientRect(window, &client);
    RECT text {};
    SendMessageW(window, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
    EXPECT_GE(text.left, 16 + 2) << "the text starts right of the left image";
    EXPECT_LE(text.right, client.right - 16 - 2) << "and ends left of the right one";
    // The client (3, 3)-(180, 21) is 18 high: the 16-pixel images sit at its top plus 1.
    const int middle = 3 + client.bottom / 2;
    EXPECT_EQ(framePixel(window, 3 + 8, middle), rgbOf(normal)) << "left image";
    EXPECT_EQ(framePixel(window, 3 + client.right - 8, middle), rgbOf(normal)) << "right image";
    EXPECT_EQ(framePixel(window, 3 + 8, 3), pictureColor(0, 3 + 8, 3)) << "the client picture above the image";
    EXPECT_EQ(framePixel(window, 3, 3 + 1 + 15), pictureColor(0, 3, 3 + 1 + 15)) << "the transparent corner";

    const POINT onImage { edit->left() + 3 + 8, edit->top() + middle };
    POINT onScreen = onImage;
    ClientToScreen(m_form.handle(), &onScreen);
    ASSERT_TRUE(pumpUntil([&] { return WindowFromPoint(onScreen) == window; }));
    testsupport::moveMouseTo(m_form.handle(), onImage);
    EXPECT_TRUE(pumpUntil([&] { return framePixel(window, 3 + 8, middle) == rgbOf(hot); })) << "hot";
    EXPECT_EQ(framePixel(window, 3 + client.right - 8, middle), rgbOf(normal)) << "the other side stays";
    testsupport::leftButton(true);
    EXPECT_TRUE(pumpUntil([&] { return framePixel(window, 3 + 8, middle) == rgbOf(down); })) << "pressed";
    EXPECT_EQ(clicks, 0);
    testsupport::leftButton(false);
    ASSERT_TRUE(pumpUntil([&] { return clicks == 1; }));
    EXPECT_EQ(GetFocus(), window) << "the press gave the edit the focus";
    EXPECT_TRUE(pumpUntil([&] { return framePixel(window, 3 + 8, middle) == rgbOf(hot); })) << "hot after the release";

    focusOther();
    EXPECT_EQ(framePixel(window, 3 + 8, middle), rgbOf(normal)) << "normal once the mouse left";
    edit->setEnabled(false);
    showSettled();
    for (int x : { 3 + 8, 3 + static_cast<int>(client.right) - 8 })
        EXPECT_EQ(framePixel(window, x, middle), greyedOf(normal)) << "a greyed image at " << x;
    // The disabled text starts where the enabled text did, clear of the left image.
    int leftOfText = 0;
    int inText = 0;
    for (int x = 3; x < 3 + client.right; ++x)
        for (int y = 3; y < 3 + client.bottom; ++y)
            if (framePixel(window, x, y) == rgbOf(disabledColor))
                ++(x < 3 + text.left ? leftOfText : inText);
    EXPECT_EQ(leftOfText, 0);
    EXPECT_GT(inText, 100);
}

// A disabled edit shows the section's disabled end button and its image greyed; enabling it
// again brings the normal button back.
TEST_F(SkinEditLook, DisabledEndButtonShowsItsOwnPicture)
{
    constexpr tk::Color image = 0x0000FF;
    edit->setImages(solidImages(m_form, { image }));
    edit->setButtonImageIndex(0);
    edit->setButtonMode(true);
    edit->setSkinData(&m_skin0);
    showSettled();
    const tk::Rect button = edit->buttonRect();
    const HWND window = edit->handle();
    const POINT centre { button.left + button.width() / 2, button.top + button.height() / 2 };
    EXPECT_EQ(framePixel(window, button.left, button.top), pictureColor(0, 46, 3)) << "enabled";
    EXPECT_EQ(framePixel(window, centre.x, centre.y), rgbOf(image)) << "the button's image";

    edit->setEnabled(false);
    EXPECT_TRUE(pumpUntil([&] { return framePixel(window, button.left, button.top) == pictureColor(0, 48, 3); }))
        << "the disabled button";
    EXPECT_EQ(framePixel(window, button.right - 1, button.bottom - 1), pictureColor(0, 62, 20));
    EXPECT_EQ(framePixel(window, centre.x, centre.y), greyedOf(image)) << "the image greyed";

    edit->setEnabled(true);
    EXPECT_TRUE(pumpUntil([&] { return framePixel(window, button.left, button.top) == pictureColor(0, 46, 3); }))
        << "enabled again";
    EXPECT_EQ(framePixel(window, centre.x, centre.y), rgbOf(image));
}

// The mouse alone brings the active look, frame and text colour, and takes it away again
// when it leaves; each passage tells the events once.
TEST_F(SkinEditLook, HoverBringsTheActiveLookAndTellsOfIt)
{
    edit->setSkinData(&m_skin0);
    edit->setText(russianAlphabet);
    int enters = 0;
    int leaves = 0;
    edit->onMouseEnter = [&](tk::Persistent*) { ++enters; };
    edit->onMouseLeave = [&](tk::Persistent*) { ++leaves; };
    showSettled();
    const HWND window = edit->handle();
    const POINT away { 300, 200 };
    const POINT onEdit { edit->left() + 100, edit->top() + 10 };
    POINT onScreen = onEdit;
    ClientToScreen(m_form.handle(), &onScreen);
    ASSERT_TRUE(pumpUntil([&] { return WindowFromPoint(onScreen) == window; }));
    for (int passage = 1; passage <= 2; ++passage) {
        testsupport::moveMouseTo(m_form.handle(), onEdit);
        EXPECT_TRUE(pumpUntil([&] { return framePixel(window, 1, 1) == pictureColor(0, 1, 25); })) << "active frame";
        EXPECT_TRUE(pumpUntil([&] { return clientPixelsOf(window, rgbOf(activeColor)) > 150; })) << "active text";
        EXPECT_NE(GetFocus(), window);
        testsupport::moveMouseTo(m_form.handle(), away);
        EXPECT_TRUE(pumpUntil([&] { return framePixel(window, 1, 1) == pictureColor(0, 1, 1); })) << "normal frame";
        EXPECT_TRUE(pumpUntil([&] { return clientPixelsOf(window, rgbOf(fontColor)) > 150; })) << "normal text";
        EXPECT_EQ(enters, passage);
        EXPECT_EQ(leaves, passage);
    }
}

// A default-look edit with nothing that depends on the mouse still tells a listener of
// every entry and every exit.
TEST_F(SkinEditLook, DefaultLookTellsListenersOfTheMouse)
{
    int enters = 0;
    int leaves = 0;
    edit->onMouseEnter = [&](tk::Persistent*) { ++enters; };
    edit->onMouseLeave = [&](tk::Persistent*) { ++leaves; };
    showSettled();
    const POINT onEdit { edit->left() + 100, edit->top() + 10 };
    POINT onScreen = onEdit;
    ClientToScreen(m_form.handle(), &onScreen);
    ASSERT_TRUE(pumpUntil([&] { return WindowFromPoint(onScreen) == edit->handle(); }));
    for (int passage = 1; passage <= 2; ++passage) {
        testsupport::moveMouseTo(m_form.handle(), onEdit);
        EXPECT_TRUE(pumpUntil([&] { return enters == passage; }));
        testsupport::moveMouseTo(m_form.handle(), { 300, 200 });
        EXPECT_TRUE(pumpUntil([&] { return leaves == passage; }));
        EXPECT_FALSE(edit->mouseIn());
    }
}

} // namespace
