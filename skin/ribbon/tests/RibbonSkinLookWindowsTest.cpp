// The ribbon's skinned look drawn into bitmaps from an invented skin whose picture shows every
// piece in a colour of its own: which skins give a look at all, the frame and the tab row's
// band, each tab state, dividers, quick buttons, MDI buttons and the empty page's tiles and
// stretches, and skins whose rectangles lie anywhere.

#include "skin/ribbon/RibbonSkinLook.h"

#include "skin/data/ControlData.h"
#include "skin/data/SkinData.h"
#include "skin/graphics/Bitmap.h"
#include "skin/ribbon/RibbonNames.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/ImageList.h"

#include "RibbonTestSkin.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace skin {
namespace {

using namespace test::ribbonskin;
namespace names = ribbonNames::sections;

// Whether some pixel of the area differs from colour (text drawn over a solid look).
bool anyOtherThan(const Bitmap& bitmap, const tk::Rect& area, Color color)
{
    // Right and bottom are exclusive, and an empty area gives false, so an EXPECT_FALSE on a
    // wrongly empty area would pass unnoticed.
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (rgbAt(bitmap, x, y) != color)
                return true;
    return false;
}

// Serves for arrows, whose exact pixels the tests leave open: one pixel in exactly the expected
// colour is enough, so the colour must differ from the face and the image around it.
bool anyPixelOf(const Bitmap& bitmap, const tk::Rect& area, Color color)
{
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (rgbAt(bitmap, x, y) == color)
                return true;
    return false;
}

// Each test gets a fresh store with the invented skin. The tests change its sections through tab
// or the reference that addButtonSection returns, then call skin() again so that the drawing sees
// the change.
class RibbonSkinLook : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestRibbonSkin made = makeRibbonTestSkin(store);
        tab = made.tab;
        pictureIndex = made.pictureIndex;
    }

    ButtonControlData& addButtonSection(std::string_view name) { return addQuickButtonSection(store, name, pictureIndex); }

    // Throws instead of returning an empty skin, so a broken setup ends the test with a reason.
    // Checks that expect no skin call ribbonSkinOf directly.
    RibbonSkin skin() const
    {
        auto found = ribbonSkinOf(&store, tab);
        if (!found)
            throw std::runtime_error("the invented skin gives no ribbon skin");
        return *found;
    }

    // The strip as the frame leaves it: width x 25 in the band colour.
    Bitmap& freshStrip(int width = 100)
    {
        // 25 rows are a tab row of 21 and the 4 rows of the frame's top edge. Each call wipes what
        // was drawn before, and the returned reference is the member that the tests probe
        // afterwards.
        strip.setSize(width, 25);
        strip.clear(0xFF000000 | band);
        return strip;
    }
    Bitmap& freshTarget(int width, int height)
    {
        // Filled with a marker colour, so that a pixel the drawing should leave alone can be told
        // from one it painted.
        target.setSize(width, height);
        target.clear(0xFF000000 | untouched);
        return target;
    }

    SkinData store;
    Bitmap strip;
    Bitmap target;
    TabControlData* tab = nullptr;
    int pictureIndex = 0;
};

TEST_F(RibbonSkinLook, OnlyATabSectionWithAPictureGivesASkin)
{
    EXPECT_TRUE(ribbonSkinOf(&store, tab));
    EXPECT_FALSE(ribbonSkinOf(nullptr, tab));
    EXPECT_FALSE(ribbonSkinOf(&store, nullptr));
    // Numbers below and past the list of pictures. INT_MAX also catches a range check that adds
    // one to the number and overflows.
    for (int index : { -1, -7, 99, INT_MAX }) {
        tab->pictureIndex = index;
        EXPECT_FALSE(ribbonSkinOf(&store, tab)) << index;
    }
    // Restored so that the check below turns on the section's kind alone; the button section gets
    // the same valid picture.
    tab->pictureIndex = pictureIndex;
    // A section of another kind under the ribbon's name.
    ButtonControlData& other = addButtonSection(names::ribbon);
    EXPECT_FALSE(ribbonSkinOf(&store, &other));
}

TEST_F(RibbonSkinLook, QuickButtonsTakeTheRibbonButtonSectionElseTheToolButtonOne)
{
    // A missing button section does not stop the skin itself from being given; only this pointer
    // stays null, and the drawing has to cope with that.
    EXPECT_EQ(skin().quickButton, nullptr);
    ButtonControlData& fallback = addButtonSection(names::quickButtonFallback);
    EXPECT_EQ(skin().quickButton, &fallback);
    EXPECT_EQ(skin().quickButtonPicture, store.pictures()[static_cast<size_t>(pictureIndex)].get());
    // A ribbon-button section of another kind does not count.
    auto wrongKind = std::make_unique<TabControlData>(std::string(names::quickButton));
    store.addControl(std::move(wrongKind));
    EXPECT_EQ(skin().quickButton, &fallback);
    // Renamed so that the name belongs to one section again when the right kind is added under it.
    // The fallback section is still in the store, so the last check also shows that the ribbon's
    // own section goes first.
    store.control(names::quickButton)->idName = "elsewhere";
    ButtonControlData& own = addButtonSection(names::quickButton);
    EXPECT_EQ(skin().quickButton, &own);
}

TEST_F(RibbonSkinLook, FrameSurroundsThePageBelowTheBandOfTabs)
{
    // A ribbon 100 x 60 with a tab row 21 high: its page lies at (4, 25)-(96, 56).
    const tk::Rect page { 4, 25, 96, 56 };
    for (const bool ownBand : { true, false }) {
        SCOPED_TRACE(ownBand ? "band from the picture" : "band in the shadow colour");
        // An empty rectangle means that the skin has no band piece, and the tab row is then filled
        // with the shadow colour.
        tab->tabsBgRect = ownBand ? bandRect : tk::Rect {};
        freshTarget(100, 60);
        RibbonSkinFrame frame(skin(), 100, page, 21);
        EXPECT_EQ(frame.strip().width(), 100);
        // The strip reaches down to the page's top at 25: the 21 rows of tabs and the 4 rows of
        // the frame's top edge.
        EXPECT_EQ(frame.strip().height(), 25);
        frame.drawOnto(target);
        EXPECT_EQ(rgbAt(target, 50, 10), ownBand ? band : rgbOf(shadow));
        EXPECT_EQ(rgbAt(target, 0, 20), ownBand ? band : rgbOf(shadow));
        // The top edge takes rows 21 to 24 and the bottom one rows 56 to 59, both out to the last
        // column, 99, so the corners belong to them. The left edge lies between them, from row 25
        // to row 55 in columns 0 to 3.
        EXPECT_EQ(rgbAt(target, 50, 21), topColor);
        EXPECT_EQ(rgbAt(target, 99, 24), topColor);
        EXPECT_EQ(rgbAt(target, 0, 25), leftColor);
        EXPECT_EQ(rgbAt(target, 3, 55), leftColor);
        EXPECT_EQ(rgbAt(target, 96, 40), rightColor);
        EXPECT_EQ(rgbAt(target, 50, 56), bottomColor);
        EXPECT_EQ(rgbAt(target, 99, 59), bottomColor);
        // (4, 25) and (95, 55) are the first and last pixels of the page, whose right and bottom
        // are exclusive, so an edge one pixel too wide would show here.
        EXPECT_EQ(rgbAt(target, 4, 25), untouched) << "the page's area is left to the page";
        EXPECT_EQ(rgbAt(target, 95, 55), untouched);
    }
}

TEST_F(RibbonSkinLook, EachTabStateTakesItsImageOrShowsTheBand)
{
    // middle is the colour expected at the tab's centre; band there means that no image is drawn
    // and the strip shows through.
    struct Case {
        const char* name;
        bool selected, hot, focused, appMenuShown;
        Color middle;
    };
    // While the application menu is shown a selected tab loses its selected and focused images,
    // but a hot one still shows the hot image. The initialisers are positional, so the flags must
    // keep the order of the struct.
    const Case cases[] {
        { "normal", false, false, false, false, band },
        { "hot", false, true, false, false, hotTab },
        { "selected", true, false, false, false, activeTab },
        { "selected and focused", true, false, true, false, focusTab },
        { "selected under the menu", true, false, true, true, band },
        { "selected and hot under the menu", true, true, true, true, hotTab },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshStrip();
        drawRibbonSkinTab(strip, skin(), { .rect = { 10, 1, 60, 21 }, .selected = c.selected, .hot = c.hot,
                                             .focused = c.focused, .appMenuShown = c.appMenuShown });
        EXPECT_EQ(rgbAt(strip, 35, 10), c.middle);
        // The image's 2-pixel ends are kept at both sides of the stretched middle.
        EXPECT_EQ(rgbAt(strip, 11, 10), c.middle == band ? band : tabEdge);
        // The tab covers columns 10 to 59, so its right end is columns 58 and 59, and 57 is the
        // last column of the stretched middle. Columns 9 and 60 lie just outside and must keep the
        // band.
        EXPECT_EQ(rgbAt(strip, 58, 20), c.middle == band ? band : tabEdge);
        EXPECT_EQ(rgbAt(strip, 57, 20), c.middle);
        EXPECT_EQ(rgbAt(strip, 9, 10), band);
        EXPECT_EQ(rgbAt(strip, 60, 10), band);
    }
    // Without a focused or hot image the selected or hot tab falls back a step.
    tab->focusTabRect = {};
    // This rectangle lies wholly outside the picture, which counts as having no image, just as the
    // empty focusTabRect does.
    tab->mouseInTabRect = { 500, 500, 520, 520 };
    freshStrip();
    drawRibbonSkinTab(strip, skin(), { .rect = { 10, 1, 60, 21 }, .selected = true, .focused = true });
    // Drawn into the same strip right beside the first tab. It is hot but not selected, so without
    // a hot image it falls back to the normal look, which is the bare band.
    drawRibbonSkinTab(strip, skin(), { .rect = { 60, 1, 90, 21 }, .hot = true });
    EXPECT_EQ(rgbAt(strip, 35, 10), activeTab);
    EXPECT_EQ(rgbAt(strip, 75, 10), band);
}

TEST_F(RibbonSkinLook, NarrowedTabsShowTheDividerAtTheirRightEdge)
{
    // Neither selected nor hot, so the tab draws no image and whatever differs from the band is
    // the divider.
    const RibbonTabLook look { .rect = { 10, 1, 60, 21 }, .showDivider = true };
    freshStrip();
    drawRibbonSkinTab(strip, skin(), look);
    // The piece is 2 pixels wide and ends inside the tab, in columns 58 and 59 and over the tab's
    // rows 1 to 20.
    EXPECT_EQ(rgbAt(strip, 58, 1), divider);
    EXPECT_EQ(rgbAt(strip, 59, 20), divider);
    EXPECT_EQ(rgbAt(strip, 57, 10), band);

    // Keyed out, the piece leaves the band.
    tab->dividerTransparent = true;
    tab->dividerTransparentColor = 0x202020;
    freshStrip();
    drawRibbonSkinTab(strip, skin(), look);
    EXPECT_EQ(rgbAt(strip, 58, 10), band);

    // Without a piece: a line in the shadow colour on the tab's right edge.
    tab->dividerRect = {};
    freshStrip();
    drawRibbonSkinTab(strip, skin(), look);
    // The tab's right is exclusive, so this line lies in column 60, one past the tab's last
    // column, unlike the piece, which stays inside. It covers rows 1 to 20, and row 21 is band
    // again.
    EXPECT_EQ(rgbAt(strip, 60, 1), rgbOf(shadow));
    EXPECT_EQ(rgbAt(strip, 60, 20), rgbOf(shadow));
    EXPECT_EQ(rgbAt(strip, 60, 21), band);
    EXPECT_EQ(rgbAt(strip, 59, 10), band);

    // Without narrowing there is no divider.
    freshStrip();
    // dividerRect is still empty here, so a divider drawn by mistake would be the line in column
    // 60, the column probed.
    drawRibbonSkinTab(strip, skin(), { .rect = { 10, 1, 60, 21 } });
    EXPECT_EQ(rgbAt(strip, 60, 10), band);
}

TEST_F(RibbonSkinLook, CaptionsThatFitAreCentredAndWiderOnesStartAtTheLeft)
{
    freshStrip(200);
    drawRibbonSkinTab(strip, skin(), { .rect = { 0, 1, 140, 21 }, .caption = L"Ab", .selected = true, .focused = true });
    // The tab is 140 wide, so its centre is 70 and the short caption has to lie between 50 and 90.
    // The outer areas start at 3 and end at 137 to skip the 2-pixel ends of the image, whose edge
    // colour would count as text.
    EXPECT_FALSE(anyOtherThan(strip, { 3, 1, 50, 20 }, focusTab));
    EXPECT_TRUE(anyOtherThan(strip, { 50, 1, 90, 20 }, focusTab));
    EXPECT_FALSE(anyOtherThan(strip, { 90, 1, 137, 20 }, focusTab));

    freshStrip(200);
    drawRibbonSkinTab(strip, skin(), { .rect = { 0, 1, 30, 21 }, .caption = L"Mounts and loads", .selected = true });
    // The text has to begin within the first pixels after the image's left end.
    EXPECT_TRUE(anyOtherThan(strip, { 3, 1, 9, 20 }, activeTab));
    EXPECT_EQ(rgbAt(strip, 31, 10), band) << "clipped by the tab's image";
}

TEST_F(RibbonSkinLook, QuickButtonsShowTheSectionLookForTheirStateThenImageArrowAndCaption)
{
    tk::ImageList images(16, 16);
    tk::Bitmap image(16, 16, tk::PixelFormat::Bit24);
    // A tk::Color has red in its low byte and a skin Color has it in the high one, so this is the
    // same red as imageColor below.
    image.canvas().brush().setColor(0x0000FF);
    image.canvas().fillRect({ 0, 0, 16, 16 });
    images.add(image);
    const Color imageColor = 0xFF0000;
    const tk::Rect rect { 10, 1, 32, 23 };
    // Right of the image, which ends at 26.
    const tk::Rect arrowArea { 26, 1, 29, 23 };
    // Every draw starts from a clean strip and asks for the skin anew, so a section added between
    // two draws takes effect.
    const auto drawn = [&](const RibbonQuickButtonLook& look) { drawRibbonSkinQuickButton(freshStrip(), skin(), look); };

    // Without a button section: the image alone, centred.
    drawn({ .rect = rect, .images = &images, .imageIndex = 0, .pressed = true, .hasPopup = true });
    // Row 2 is above the image: the button is 22 high and the image 16, so the image starts at row
    // 1 + 3 = 4. Without a section the pressed state draws no face there.
    EXPECT_EQ(rgbAt(strip, 11, 2), band);
    // The image has (22 - 16) / 2 = 3 pixels on each side, which would put it at 13; the popup
    // arrow moves it 3 to the left, to 10.
    EXPECT_EQ(rgbAt(strip, 10, 5), imageColor) << "3 pixels left of centre beside a popup arrow";
    EXPECT_FALSE(anyOtherThan(strip, arrowArea, band));

    addButtonSection(names::quickButton);
    struct Case {
        const char* name;
        bool hot, pressed, enabled;
        Color face;
        tk::Color arrow;
    };
    // The normal and disabled looks have no face of their own, so the band shows and only the
    // arrow's colour tells them apart.
    const Case cases[] {
        { "normal", false, false, true, band, plainFont },
        { "hot", true, false, true, quickHot, buttonHotFont },
        { "pressed", true, true, true, quickDown, buttonDownFont },
        { "disabled", false, false, false, band, shadow },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drawn({ .rect = rect, .images = &images, .imageIndex = 0, .enabled = c.enabled, .hot = c.hot,
            .pressed = c.pressed, .hasPopup = true });
        // Both probes avoid the image and the arrow: one is above the image, the other is the
        // button's last pixel. Column 32 is the first one outside.
        EXPECT_EQ(rgbAt(strip, 11, 2), c.face);
        EXPECT_EQ(rgbAt(strip, 31, 22), c.face);
        EXPECT_TRUE(anyPixelOf(strip, arrowArea, rgbOf(c.arrow)));
        EXPECT_EQ(rgbAt(strip, 32, 10), band);
    }

    // A caption puts the image at the left and its text right of it; an index outside the
    // list shows no image.
    drawn({ .rect = { 10, 1, 80, 23 }, .images = &images, .imageIndex = 0, .caption = L"Load" });
    // The image starts 3 pixels inside the button, at 13, and ends at 29; the text is looked for
    // from 32 on, so image pixels cannot pass for it.
    EXPECT_EQ(rgbAt(strip, 13, 5), imageColor);
    EXPECT_EQ(rgbAt(strip, 12, 5), band);
    EXPECT_TRUE(anyOtherThan(strip, { 32, 1, 80, 23 }, band));
    // The list holds one image, so index 1 is the first number past its end.
    drawn({ .rect = rect, .images = &images, .imageIndex = 1 });
    EXPECT_FALSE(anyOtherThan(strip, rect, band));
}

TEST_F(RibbonSkinLook, MdiButtonsFallBackFromDownToHotToNormal)
{
    struct Case {
        int code;
        bool hot, down;
        Color shown;
    };
    // The invented skin has a hot piece for code 1 but no down piece, so down with hot shows the
    // hot one, and down alone the normal one. Code 2 has neither and stays normal. Codes 0 and 4
    // name no button and draw nothing.
    const Case cases[] {
        { 1, false, false, mdiClose },
        { 1, true, false, mdiCloseHot },
        { 1, true, true, mdiCloseHot },
        { 1, false, true, mdiClose },
        { 2, true, true, mdiRestore },
        { 3, false, false, mdiMin },
        { 0, true, false, band },
        { 4, false, false, band },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "code " << c.code << " hot " << c.hot << " down " << c.down);
        freshStrip();
        drawRibbonSkinMdiButton(strip, skin(), c.code, { 70, 1, 74, 5 }, c.hot, c.down);
        // The first and last pixels of the 4 x 4 button; column 74 is already outside.
        EXPECT_EQ(rgbAt(strip, 70, 1), c.shown);
        EXPECT_EQ(rgbAt(strip, 73, 4), c.shown);
        EXPECT_EQ(rgbAt(strip, 74, 4), band);
    }
    tab->mdiButtonsTransparent = true;
    tab->mdiButtonsTransparentColor = 0x0000FF;
    freshStrip();
    drawRibbonSkinMdiButton(strip, skin(), 1, { 70, 1, 74, 5 }, false, false);
    EXPECT_EQ(rgbAt(strip, 71, 2), band) << "the key colour is left out";
}

TEST_F(RibbonSkinLook, ScrollButtonsTakeTheToolButtonSectionsLookForTheirState)
{
    Bitmap image;
    image.setSize(12, 30);
    // The result tells whether the skin had a look to draw; without the section it is false.
    EXPECT_FALSE(drawRibbonSkinScrollButton(image, skin(), {}));
    ButtonControlData& section = addButtonSection(names::scrollButton);
    struct Case {
        const char* name;
        RibbonScrollButtonLook look;
        Color face;
        tk::Color arrow;
    };
    // Disabled goes before hot: that button shows the normal face, with the arrow in the disabled
    // font's colour. Unlike a quick button, a scroll button has a normal face of its own.
    const Case cases[] {
        { "normal", {}, quickNormal, buttonFont },
        { "hot", { .hot = true }, quickHot, buttonHotFont },
        { "pressed", { .hot = true, .pressed = true, .arrow = ArrowKind::Right }, quickDown, buttonDownFont },
        { "disabled", { .enabled = false, .hot = true }, quickNormal, buttonDisabledFont },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that a face or arrow left by the case before cannot satisfy the checks.
        image.clear(0);
        EXPECT_TRUE(drawRibbonSkinScrollButton(image, skin(), c.look));
        EXPECT_EQ(rgbAt(image, 0, 0), c.face);
        EXPECT_EQ(rgbAt(image, 11, 29), c.face);
        EXPECT_TRUE(anyPixelOf(image, { 0, 0, 12, 30 }, rgbOf(c.arrow)));
    }
    // Without a down look a pressed button shows the hot one.
    section.downSkinRect = {};
    // The arrow's colour falls back together with the face, so it is the hot font's and not the
    // down font's.
    EXPECT_TRUE(drawRibbonSkinScrollButton(image, skin(), { .hot = true, .pressed = true }));
    EXPECT_EQ(rgbAt(image, 0, 0), quickHot);
    EXPECT_TRUE(anyPixelOf(image, { 0, 0, 12, 30 }, rgbOf(buttonHotFont)));
}

TEST_F(RibbonSkinLook, EmptyPageTilesOrStretchesTheClientPieceWithinThePageOnly)
{
    struct Case {
        const char* name;
        bool stretch;
        StretchType type;
        // The colours at (10, 10), (14, 10), (21, 10), (10, 14) and (10, 21) of a page at
        // (10, 10)-(30, 30) whose source is an 8 x 8 piece of four 4 x 4 quarters.
        std::vector<Color> colors;
    };
    // Column 21 is 11 into the page. Tiled, 11 - 8 = 3 lies in the first quarter, A; stretched
    // from 8 to 20, 11 / 2.5 = 4.4 lies in the second, B. Column 14 gives B tiled (4) and A
    // stretched (1.6). Rows work alike with C. Horz names the direction that is tiled, Vert
    // likewise.
    const Case cases[] {
        { "tiled", false, StretchType::Full, { quarterA, quarterB, quarterA, quarterC, quarterA } },
        { "stretched", true, StretchType::Full, { quarterA, quarterA, quarterB, quarterA, quarterC } },
        { "stretched down, tiled across", true, StretchType::Horz, { quarterA, quarterB, quarterA, quarterA, quarterC } },
        { "stretched across, tiled down", true, StretchType::Vert, { quarterA, quarterA, quarterB, quarterC, quarterA } },
    };
    const tk::Point probes[] { { 10, 10 }, { 14, 10 }, { 21, 10 }, { 10, 14 }, { 10, 21 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tab->stretchEffect = c.stretch;
        tab->stretchType = c.type;
        freshTarget(60, 40);
        paintRibbonEmptyPage(target, skin(), { 10, 10, 30, 30 });
        std::vector<Color> colors;
        for (const tk::Point& p : probes)
            colors.push_back(rgbAt(target, p.x, p.y));
        EXPECT_EQ(colors, c.colors);
        // One pixel beyond each side of the page, where nothing may be painted.
        for (const tk::Point& outside : { tk::Point { 9, 15 }, { 30, 15 }, { 15, 9 }, { 15, 30 } })
            EXPECT_EQ(rgbAt(target, outside.x, outside.y), untouched) << outside.x << "," << outside.y;
        // Painting again changes nothing.
        Bitmap again;
        again.assign(target);
        paintRibbonEmptyPage(again, skin(), { 10, 10, 30, 30 });
        // ASSERT ends the whole test at the first difference, which avoids up to 2400 failures but
        // also skips the remaining cases.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                ASSERT_EQ(again.pixel(x, y), target.pixel(x, y));
    }
}

TEST_F(RibbonSkinLook, EmptyPageTakesTheBackgroundPictureOnlyWhenItsNumberNamesOne)
{
    freshTarget(60, 40);
    // The invented skin's second picture, the background, comes right after the first, so + 1
    // names it and the + 2 below is the first number past the list.
    tab->bgPictureIndex = pictureIndex + 1;
    paintRibbonEmptyPage(target, skin(), { 10, 10, 30, 30 });
    EXPECT_EQ(rgbAt(target, 10, 10), pageBackground);
    EXPECT_EQ(rgbAt(target, 29, 29), pageBackground);
    // With a number that names no picture the page takes the client piece again. The target still
    // holds the background from the paint before, so quarterA also shows that the page was painted
    // over.
    for (int index : { pictureIndex + 2, -5, INT_MAX }) {
        tab->bgPictureIndex = index;
        paintRibbonEmptyPage(target, skin(), { 10, 10, 30, 30 });
        EXPECT_EQ(rgbAt(target, 10, 10), quarterA) << index;
    }
    // A page reaching past the ribbon keeps its tiles' origin at its own corner.
    tab->bgPictureIndex = -1;
    paintRibbonEmptyPage(target, skin(), { 50, 30, 70, 50 });
    // (55, 35) is 5 pixels into the page both ways, which is the fourth quarter, D. (59, 39), the
    // target's last pixel, is 9 in, and 9 - 8 = 1 is back in A. Tiles starting at the target's
    // corner would give other quarters.
    EXPECT_EQ(rgbAt(target, 55, 35), quarterD);
    EXPECT_EQ(rgbAt(target, 59, 39), quarterA);
}

TEST_F(RibbonSkinLook, SkinsWithRectanglesAnywhereDrawWithinTheirPicture)
{
    test::fillFields(*tab);
    // Set back after the fill, since a section whose picture number names no picture gives no skin
    // at all; the button sections get the same treatment.
    tab->pictureIndex = pictureIndex;
    ButtonControlData& button = addButtonSection(names::quickButton);
    test::fillFields(button, test::FieldValues::Spread, 100);
    button.pictureIndex = pictureIndex;
    ButtonControlData& tool = addButtonSection(names::scrollButton);
    test::fillFields(tool, test::FieldValues::Spread, 200);
    tool.pictureIndex = pictureIndex;
    const RibbonSkin hostile = skin();
    // The skin handed to the drawing has its rectangles already cut to the 64 x 48 picture, so
    // cutting them again must change nothing.
    for (const tk::Rect* rect : { &hostile.section.skinRect, &hostile.section.focusTabRect, &hostile.section.mdiMinRect,
             &hostile.section.dividerRect, &hostile.section.tabsBgRect })
        EXPECT_EQ(rect->intersected({ 0, 0, 64, 48 }), *rect);

    // Stays empty, so the quick buttons below are drawn with a list that has no image for whatever
    // index they carry.
    tk::ImageList images(16, 16);
    // The page used below leaves uneven edges in this target: 2 rows under the 24 of tabs, 1
    // column at each side and 3 rows at the bottom.
    freshTarget(200, 115);
    // No colours are checked, only that the drawing gets through. The last page and the last frame
    // span INT_MIN to INT_MAX, whose width does not fit an int, and the frame's own width and tab
    // height are INT_MAX, so sizes have to be bounded before they are subtracted or allocated.
    EXPECT_NO_THROW({
        RibbonSkinFrame frame(hostile, 200, { 1, 26, 199, 112 }, 24);
        for (const bool selected : { false, true })
            for (const bool hot : { false, true })
                drawRibbonSkinTab(frame.strip(), hostile, { .rect = { 10, 1, 60, 21 }, .caption = L"Tab",
                                                                .selected = selected, .hot = hot, .focused = true,
                                                                .showDivider = true });
        for (const bool pressed : { false, true })
            drawRibbonSkinQuickButton(frame.strip(), hostile, { .rect = { 100, 1, 130, 23 }, .images = &images,
                                                                    .hot = true, .pressed = pressed, .hasPopup = true,
                                                                    .caption = L"Go" });
        Bitmap scrollButton;
        scrollButton.setSize(12, 86);
        drawRibbonSkinScrollButton(scrollButton, hostile, { .hot = true, .pressed = true });
        for (int code = 1; code <= 3; ++code)
            drawRibbonSkinMdiButton(frame.strip(), hostile, code, { 150, 1, 172, 23 }, true, true);
        frame.drawOnto(target);
        paintRibbonEmptyPage(target, hostile, { 1, 26, 199, 112 });
        paintRibbonEmptyPage(target, hostile, { INT_MIN, INT_MIN, INT_MAX, INT_MAX });
        RibbonSkinFrame huge(hostile, INT_MAX, { INT_MIN, 0, INT_MAX, INT_MAX }, INT_MAX);
        huge.drawOnto(target);
    });
}

} // namespace
} // namespace skin
