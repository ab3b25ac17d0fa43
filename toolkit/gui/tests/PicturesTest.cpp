/*
 * These tests check that pictures survive being written to a layout and read back, and that an
 * image control paints its picture where its settings say. Small bitmaps with known colours at
 * known pixels are built first, so a single probed pixel tells whether the right picture was drawn
 * in the right place. One test loads a form from a string written by a helper and follows the
 * pictures down to the native menu and tab control. The other paints a form into a bitmap once per
 * combination of settings.
 */
#include "FreedPageHeap.h"
#include "GuiTestSupport.h"

#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/Writer.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/Image.h"
#include "toolkit/gui/ImageListComponent.h"
#include "toolkit/gui/MainMenu.h"
#include "toolkit/gui/PageControl.h"
#include "toolkit/gui/SpeedButton.h"

#include <gtest/gtest.h>

namespace {

using namespace tk;

// A bitmap of one colour with its bottom-left pixel in another.
Bitmap filled(int width, int height, Color color, Color corner)
{
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.setPixel(x, y, color);
    // Rows count from the top, so the bottom one is height - 1: in a 10 x 8 bitmap the corner is
    // (0, 7). It must be set after the fill, which would overwrite it.
    bitmap.setPixel(0, height - 1, corner);
    return bitmap;
}

// A strip of three 16 x 16 images (red, lime, blue squares) on fuchsia, the transparent colour.
Bitmap imageStrip()
{
    // Passing the same colour twice leaves no odd corner pixel. Each square covers 4 to 11 of its
    // 16 pixel cell, so image 1 is lime from x = 20 to 27 with fuchsia around it.
    Bitmap strip = filled(48, 16, colors::Fuchsia, colors::Fuchsia);
    const Color squares[] = { colors::Red, colors::Lime, colors::Blue };
    for (int image = 0; image < 3; ++image)
        for (int y = 4; y < 12; ++y)
            for (int x = 4; x < 12; ++x)
                strip.setPixel(image * 16 + x, y, squares[image]);
    return strip;
}

// The pixel at (x, y) of a menu item's bitmap.
Color menuBitmapPixel(HMENU menu, int position, int x, int y)
{
    // Zeroed so that hbmpItem stays null if the call fails, which then reads as no bitmap.
    MENUITEMINFOW info {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_BITMAP;
    GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
    if (!info.hbmpItem)
        return colors::None;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, info.hbmpItem);
    const COLORREF pixel = GetPixel(dc, x, y);
    // A bitmap still selected into a device context can't be deleted, so the old one goes back
    // before the context is dropped. The item's bitmap itself is not freed here.
    SelectObject(dc, old);
    DeleteDC(dc);
    return static_cast<Color>(pixel);
}

// Builds the form in code and returns its written form as a string. The names set here are the
// keys by which the loaded copies are found, since the original components are gone on return.
std::string layoutWithPictures()
{
    Form designed;
    designed.setName("PicturesForm");
    auto* images = new ImageListComponent(&designed);
    images->setName("Images");
    images->setStrip(imageStrip());
    auto* menu = new MainMenu(&designed);
    menu->setName("Menu");
    menu->setImages(images);
    for (const char* name : { "Listed", "Own" }) {
        auto* item = new MenuItem(&designed);
        item->setName(name);
        item->setCaption(L"Пункт");
        menu->items().add(item);
    }
    dynamic_cast<MenuItem*>(designed.findComponent("Listed"))->setImageIndex(1);
    dynamic_cast<MenuItem*>(designed.findComponent("Own"))->setBitmap(filled(16, 16, colors::Yellow, colors::Yellow));
    designed.setMenu(menu);
    auto* pages = new PageControl(&designed);
    pages->setName("Pages");
    pages->setParent(&designed);
    pages->setImages(images);
    auto* button = new SpeedButton(&designed);
    button->setName("Button");
    button->setParent(&designed);
    button->setGlyph(filled(10, 8, colors::Navy, colors::White));
    auto* image = new Image(&designed);
    image->setName("Splash");
    image->setParent(&designed);
    image->setStretch(true);
    image->picture().setGraphic(std::make_unique<Bitmap>(filled(6, 4, colors::Teal, colors::Teal)));

    MemoryStream stream;
    Writer(stream).writeRootComponent(designed);
    return stream.dataString();
}

TEST(Pictures, LayoutKeepsImageListGlyphPictureAndMenuBitmaps)
{
    // Declared before the form, so it is still alive when the form and its components are
    // destroyed.
    const testsupport::GuardEveryBlock guardEveryBlock;
    MemoryStream stream(layoutWithPictures());
    Form form;
    form.loadLayout(stream);
    auto* images = dynamic_cast<ImageListComponent*>(form.findComponent("Images"));
    auto* menu = dynamic_cast<MainMenu*>(form.findComponent("Menu"));
    auto* pages = dynamic_cast<PageControl*>(form.findComponent("Pages"));
    auto* button = dynamic_cast<SpeedButton*>(form.findComponent("Button"));
    auto* image = dynamic_cast<Image*>(form.findComponent("Splash"));
    // A missing component or one of another type gives null, and the checks below dereference
    // these pointers, so the test must stop here.
    ASSERT_TRUE(images && menu && pages && button && image);

    EXPECT_EQ(images->count(), 3);
    EXPECT_EQ(menu->images(), images);
    EXPECT_EQ(pages->images(), images);
    EXPECT_EQ(button->glyph().width(), 10);
    EXPECT_EQ(button->glyph().pixel(0, 7), colors::White);
    ASSERT_NE(image->picture().graphic(), nullptr);
    EXPECT_EQ(image->picture().width(), 6);
    EXPECT_TRUE(image->stretch());

    form.show();
    EXPECT_EQ(TabCtrl_GetImageList(pages->handle()), images->list().handle());
    // The listed item shows image 1 (a lime square, its fuchsia masked to the menu colour);
    // the other its own bitmap.
    HMENU bar = GetMenu(form.handle());
    EXPECT_EQ(menuBitmapPixel(bar, 0, 8, 8), colors::Lime);
    // The pixel (1, 1) lies outside the square, which starts at 4. The menu colour is converted to
    // plain RGB because that is what GetPixel returns.
    EXPECT_EQ(menuBitmapPixel(bar, 0, 1, 1), colorToRgb(colors::Menu));
    EXPECT_EQ(menuBitmapPixel(bar, 1, 8, 8), colors::Yellow);

    // Freeing the image list leaves the menu without images, not with a dangling list.
    delete images;
    EXPECT_EQ(menu->images(), nullptr);
    EXPECT_EQ(pages->images(), nullptr);
    // The menu handle is asked for again, so the check doesn't depend on the earlier one still
    // being in use.
    EXPECT_EQ(menuBitmapPixel(GetMenu(form.handle()), 0, 8, 8), colors::None);
}

TEST(Pictures, ImageDrawsItsPictureAtItsPlaceStretchedCentredOrTransparent)
{
    struct Case {
        const char* name;
        bool stretch;
        bool center;
        bool transparent;
        Point probe;
        Color expected;
    };
    // A 40 x 40 image at (10, 10) on a white form; the picture is 4 x 4 red with a blue
    // bottom-left pixel.
    const Case cases[] = {
        { "natural size, top left", false, false, false, { 11, 11 }, colors::Red },
        { "natural size leaves the rest", false, false, false, { 30, 30 }, colors::White },
        { "natural size corner pixel", false, false, false, { 10, 13 }, colors::Blue },
        { "centred", false, true, false, { 29, 29 }, colors::Red },
        { "centred leaves the corner", false, true, false, { 11, 11 }, colors::White },
        { "stretched", true, false, false, { 45, 20 }, colors::Red },
        { "stretched corner", true, false, false, { 12, 47 }, colors::Blue },
        { "transparent corner shows the form", true, false, true, { 12, 47 }, colors::White },
        { "transparent keeps the picture", true, false, true, { 45, 20 }, colors::Red },
    };
    // Centred, the picture starts at 10 + (40 - 4) / 2 = 28, so (29, 29) is red. Stretched, each
    // pixel becomes 10 x 10, so the blue one fills x 10 to 19 and y 40 to 49, around (12, 47).
    for (const Case& c : cases) {
        Form form;
        // Without a border the client area starts at the window's corner, so the probes count from
        // the same origin as the image's bounds.
        form.setBorderStyle(BorderStyle::None);
        form.setBounds(0, 0, 60, 60);
        form.setColor(colors::White);
        auto* image = test::place<Image>(form, 10, 10, 40, 40);
        image->setStretch(c.stretch);
        image->setCenter(c.center);
        image->setTransparent(c.transparent);
        image->picture().setGraphic(std::make_unique<Bitmap>(filled(4, 4, colors::Red, colors::Blue)));
        form.show();
        Bitmap shot(60, 60);
        form.paintTo(shot.canvas().handle(), 0, 0);
        EXPECT_EQ(shot.pixel(c.probe.x, c.probe.y), c.expected) << c.name;
    }
}

} // namespace
