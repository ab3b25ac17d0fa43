// The application button's and menu's looks on a form under Wine, read from the screen: the
// button's default look; the menu's default look (column, item colours and the triangle that
// joins the shown page's item to it); the skinned look from an invented skin (the backgrounds
// repeated in steps of their size, the frame and background of the shown page, the top line,
// page items scrolled out of the page's band drawn plain, the back button's band over scrolled
// items, the size grip); and skins whose rectangles lie anywhere.

#include "skin/controls/FlatButton.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/controls/tests/ControlScreenTest.h"
#include "skin/forms/controller/FormController.h"
#include "skin/ribbon/AppMenu.h"
#include "skin/ribbon/AppMenuPage.h"
#include "skin/ribbon/AppButton.h"
#include "skin/ribbon/Ribbon.h"
#include "skin/ribbon/RibbonClasses.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/gui/ImageListComponent.h"

#include "AppMenuTestSkin.h"
#include "ScreenInput.h"
#include "ScreenPixels.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace skin {
namespace {

using namespace test::appmenuskin;

COLORREF ref(Color color) { return RGB(redOf(color), greenOf(color), blueOf(color)); }
COLORREF sys(int index) { return GetSysColor(index); }

// The menu's client area as the screen shows it.
class Shot {
public:
    explicit Shot(tk::WinControl& control)
    {
        m_bitmap.setSize(control.width(), control.height());
        testsupport::copyClientArea(control.handle(), { 0, 0, control.width(), control.height() }, m_bitmap.dc());
    }
    COLORREF at(int x, int y) const { return ref(m_bitmap.pixel(x, y)); }
    int count(const tk::Rect& area, COLORREF color) const
    {
        int found = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                found += at(x, y) == color;
        return found;
    }

private:
    Bitmap m_bitmap;
};

class AppMenuPaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerRibbonClasses();
        testsupport::parkMouse();
        form = std::make_unique<test::ControlForm>(L"AppMenu", 460, 320);
        menu = new AppMenu(form.get());
        menu->setParent(form.get());
        menu->setBounds(0, 0, 400, 240);
        form->showInFront();
    }
    void TearDown() override { form.reset(); }

    AppMenuItem& command(const wchar_t* caption, bool enabled = true)
    {
        AppMenuItem& item = menu->addItem();
        item.setCaption(caption);
        item.setEnabled(enabled);
        return item;
    }
    // An item with a page of its own; the page is shown when shown is set.
    AppMenuItem& pageItem(const wchar_t* caption, bool shown)
    {
        AppMenuItem& item = command(caption);
        auto* page = new AppMenuPage(form.get());
        if (shown)
            page->setAppMenu(menu);
        item.setPage(page);
        return item;
    }
    // The menu as the screen shows it once it repainted.
    Shot settle()
    {
        menu->repaint();
        tk::test::pumpFor(100);
        GdiFlush();
        return Shot(*menu);
    }
    // The test skin loaded (which the store needs to count as a skin) with its own "appmenu"
    // section renamed, so that the invented one is the menu's.
    TestAppMenuSkin attachSkin()
    {
        test::loadTestSkin(store);
        for (const auto& control : store.controls())
            if (control->idName == "appmenu")
                control->idName = "elsewhere";
        const TestAppMenuSkin made = makeAppMenuTestSkin(store);
        menu->setSkinData(&store);
        return made;
    }

    SkinData store;
    std::unique_ptr<test::ControlForm> form;
    AppMenu* menu = nullptr;
};

TEST_F(AppMenuPaint, DefaultLookShowsTheColumnTheItemsAndTheShownPagesTriangle)
{
    AppMenuItem& open = command(L"Open");
    AppMenuItem& shownItem = pageItem(L"Recent", true);
    command(L"Locked", false);
    AppMenuItem& otherPage = pageItem(L"Print", false);
    command(L"Exit");
    const Shot shot = settle();
    ASSERT_EQ(open.itemRect, (tk::Rect { 8, 7, 92, 35 }));
    ASSERT_EQ(shownItem.itemRect, (tk::Rect { 0, 43, 100, 78 }));
    const tk::Rect locked = menu->item(2).itemRect;
    const tk::Rect exit = menu->item(4).itemRect;

    // The column between the items, and the plain items' captions.
    EXPECT_EQ(shot.at(50, 39), sys(COLOR_BTNSHADOW));
    EXPECT_EQ(shot.at(2, 20), sys(COLOR_BTNSHADOW));
    EXPECT_GT(shot.count(locked, sys(COLOR_3DDKSHADOW)), 0);
    EXPECT_EQ(shot.count(locked, sys(COLOR_BTNHIGHLIGHT)), 0);
    EXPECT_GT(shot.count(exit, sys(COLOR_BTNHIGHLIGHT)), 0);

    // The shown page's item: a face block two pixels taller with its caption and, at its right
    // end, a clWindow triangle.
    EXPECT_EQ(shot.at(2, 45), sys(COLOR_BTNFACE));
    EXPECT_EQ(shot.at(2, 79), sys(COLOR_BTNFACE));
    EXPECT_GT(shot.count({ 20, 43, 90, 80 }, sys(COLOR_BTNTEXT)), 0);
    EXPECT_GT(shot.count({ 93, 43, 100, 80 }, sys(COLOR_WINDOW)), 0);
    EXPECT_EQ(shot.count({ 0, 43, 92, 80 }, sys(COLOR_WINDOW)), 0);

    // A hovered command and a hovered page item whose page is not shown: face blocks without
    // the triangle, the command framed in cl3DDkShadow.
    open.active = true;
    otherPage.active = true;
    const Shot hovered = settle();
    const tk::Rect other = otherPage.itemRect;
    EXPECT_EQ(hovered.at(8, 7), sys(COLOR_3DDKSHADOW));
    EXPECT_EQ(hovered.at(9, 8), sys(COLOR_BTNFACE));
    EXPECT_GT(hovered.count({ 18, 7, 90, 35 }, sys(COLOR_BTNTEXT)), 0);
    EXPECT_EQ(hovered.at(other.left + 2, other.top + 1), sys(COLOR_BTNFACE));
    EXPECT_EQ(hovered.count({ other.right - 7, other.top, other.right, other.bottom + 2 }, sys(COLOR_WINDOW)), 0);
    EXPECT_EQ(hovered.count({ 80, 7, 92, 37 }, sys(COLOR_WINDOW)), 0);

    // Selecting the disabled item's neighbour: the selected command is highlighted too.
    open.active = false;
    menu->setItemIndex(4);
    const Shot selected = settle();
    EXPECT_EQ(selected.at(exit.left + 1, exit.top + 1), sys(COLOR_BTNFACE));
    EXPECT_EQ(selected.at(exit.left, exit.top), sys(COLOR_3DDKSHADOW));
    EXPECT_EQ(selected.at(9, 8), sys(COLOR_BTNSHADOW));
}

TEST_F(AppMenuPaint, TheApplicationButtonHasTheMenuButtonsDefaultLook)
{
    menu->hide();
    auto* ribbon = new Ribbon(form.get());
    ribbon->setParent(form.get());
    ribbon->setAppButtonCaption(L"File");
    AppButton& button = *ribbon->appButton();
    const auto shows = [&](int x, int y, COLORREF color) {
        return tk::test::pumpUntil([&] {
            button.repaint();
            return testsupport::clientPixel(button.handle(), x, y) == color;
        }, 3000);
    };
    // A clBtnShadow frame around a clBtnFace face with the caption in clBtnText.
    EXPECT_TRUE(shows(0, 0, sys(COLOR_BTNSHADOW)));
    EXPECT_TRUE(shows(2, 2, sys(COLOR_BTNFACE)));
    EXPECT_GT(Shot(button).count({ 1, 1, button.width() - 1, button.height() - 1 }, sys(COLOR_BTNTEXT)), 0);
    // Under the mouse: the hot frame and face.
    testsupport::moveMouseTo(button.handle(), { 10, 10 });
    EXPECT_TRUE(shows(0, 0, COLORREF(buttonLook::hotFrame)));
    EXPECT_TRUE(shows(2, 2, COLORREF(buttonLook::activeFill)));
    testsupport::parkMouse();
}

TEST_F(AppMenuPaint, SkinnedBackgroundsRepeatInStepsOfTheirSize)
{
    attachSkin();
    command(L"Open");
    const Shot shot = settle();
    // The column's 4 x 4 picture from (0, 0), the page area's 5 x 3 one from (100, 0), each
    // marked at its top-left pixel; the top line over the top 4 rows.
    EXPECT_EQ(shot.at(4, 200), ref(backgroundMark));
    EXPECT_EQ(shot.at(96, 232), ref(backgroundMark));
    EXPECT_EQ(shot.at(5, 200), ref(background));
    EXPECT_EQ(shot.at(105, 9), ref(pageBackgroundMark));
    EXPECT_EQ(shot.at(395, 120), ref(pageBackgroundMark));
    EXPECT_EQ(shot.at(100, 237), ref(pageBackgroundMark));
    EXPECT_EQ(shot.at(106, 9), ref(pageBackground));
    EXPECT_EQ(shot.at(105, 10), ref(pageBackground));
    EXPECT_EQ(shot.at(200, 1), ref(topLineColor));
    EXPECT_EQ(shot.at(399, 3), ref(topLineColor));
    EXPECT_EQ(shot.at(200, 4), ref(pageBackground));
}

TEST_F(AppMenuPaint, SkinnedPageIsFramedAndTakesTheSectionsClientPiece)
{
    attachSkin();
    command(L"Open");
    AppMenuItem& item = pageItem(L"Recent", true);
    const Shot shot = settle();
    const tk::Rect page = menu->activePageRect();
    ASSERT_EQ(page, (tk::Rect { 100, 25, 375, 215 }));
    // The frame's 4-pixel sides around the page.
    EXPECT_EQ(shot.at(200, page.top - 2), ref(frameTop));
    EXPECT_EQ(shot.at(page.left - 2, 100), ref(frameLeft));
    EXPECT_EQ(shot.at(page.right + 1, 100), ref(frameRight));
    EXPECT_EQ(shot.at(200, page.bottom + 3), ref(frameBottom));
    EXPECT_EQ(shot.at(200, page.bottom + 5), ref(pageBackground));
    // The page fills itself with the section's client piece.
    AppMenuPage& shownPage = *item.page();
    EXPECT_TRUE(shownPage.visible());
    EXPECT_TRUE(tk::test::pumpUntil([&] {
        shownPage.repaint();
        return testsupport::clientPixel(shownPage.handle(), 10, 10) == ref(frameInside);
    }, 3000));
    // The shown page's item, below the back button and the command, is highlighted from the
    // shown page item piece.
    const tk::Rect r = item.itemRect;
    EXPECT_EQ(r.top, 56);
    EXPECT_EQ(shot.at(r.left + 1, r.top + 1), ref(pageItemShownColor));
}

TEST_F(AppMenuPaint, SkinnedPageItemsOutsideThePagesBandAreDrawnPlain)
{
    const TestAppMenuSkin made = attachSkin();
    // Both kinds look alike and there is no back button: the items stack from y 7 without
    // gaps, 20 pixels each.
    made.section->pageItemRect = made.section->itemRect;
    made.section->backButtonRect = {};
    AppMenuItem& high = pageItem(L"High", true);
    AppMenuItem& second = pageItem(L"Second", false);
    AppMenuItem& third = pageItem(L"Third", false);
    AppMenuItem& command1 = command(L"Exit");
    high.active = second.active = third.active = command1.active = true;
    const Shot shot = settle();
    ASSERT_EQ(high.itemRect.top, 7);
    ASSERT_EQ(second.itemRect.top, 27);
    ASSERT_EQ(third.itemRect.top, 47);
    // Above y 30 a page item keeps its plain look although its page is shown and it is hovered.
    EXPECT_EQ(shot.count(high.itemRect, ref(pageItemShownColor)), 0);
    EXPECT_EQ(shot.count(second.itemRect, ref(itemColor)), 0);
    EXPECT_EQ(shot.at(third.itemRect.left + 1, third.itemRect.top + 1), ref(itemColor));
    EXPECT_EQ(shot.at(command1.itemRect.left + 1, command1.itemRect.top + 1), ref(itemColor));
}

TEST_F(AppMenuPaint, TheBackButtonsBandHidesItemsScrolledUnderIt)
{
    attachSkin();
    for (int i = 0; i < 20; ++i)
        command(L"Item");
    settle();
    ASSERT_EQ(menu->backButtonRect(), (tk::Rect { 23, 3, 39, 19 }));
    ASSERT_NE(menu->scrollBar(), nullptr);
    menu->scrollBar()->setPosition(30);
    ASSERT_EQ(menu->scrollOffset(), 30);
    // Items 0 and 1 now lie at y -2 and 18: the first within the band, the second across its
    // edge at y 21.
    menu->item(0).active = true;
    menu->item(1).active = true;
    menu->item(2).active = true;
    const Shot shot = settle();
    ASSERT_EQ(menu->item(0).itemRect.top, -2);
    EXPECT_EQ(shot.at(30, 10), ref(backButtonColor));
    EXPECT_EQ(shot.count({ 0, 4, 100, 21 }, ref(itemColor)), 0);
    EXPECT_EQ(shot.at(50, 21), ref(itemColor));
    EXPECT_EQ(shot.at(50, 40), ref(itemColor));
}

TEST_F(AppMenuPaint, TheBackButtonShowsItsHotLookUnderTheMouseAndPrefersTheImageList)
{
    attachSkin();
    command(L"Open");
    settle();
    ASSERT_EQ(menu->backButtonRect(), (tk::Rect { 23, 3, 39, 19 }));
    testsupport::moveMouseTo(menu->handle(), { 30, 10 });
    tk::test::pumpFor(60);
    ASSERT_TRUE(menu->backButtonActive());
    EXPECT_EQ(settle().at(30, 10), ref(backButtonHotColor));

    // A list image of the normal index (the hot one names none) replaces the skin's pieces.
    auto* images = new tk::ImageListComponent(form.get());
    tk::Bitmap strip;
    strip.setSize(16, 16);
    strip.canvas().brush().setColor(0x0000FF);
    strip.canvas().fillRect({ 0, 0, 16, 16 });
    images->list().add(strip);
    menu->setBackButtonImageList(images);
    menu->setBackButtonImageIndex(0);
    menu->setBackButtonHotImageIndex(5);
    EXPECT_EQ(settle().at(30, 10), RGB(255, 0, 0));
    testsupport::parkMouse();
}

TEST_F(AppMenuPaint, TheSkinnedSizeGripShowsAtTheCornerOfAMenuOverASizableForm)
{
    attachSkin();
    auto* controller = new FormController(form.get());
    auto* ribbon = new Ribbon(form.get());
    ribbon->setParent(form.get());
    ribbon->setSkinForm(controller);
    ribbon->setAppMenu(menu);
    command(L"Open");
    ribbon->showAppMenu();
    ASSERT_TRUE(menu->canShowGripper());
    const Shot shot = settle();
    const int w = menu->width();
    const int h = menu->height();
    // The menu reaches two pixels below the form's client area, which hides the grip's last
    // two rows.
    EXPECT_EQ(shot.at(w - 1, h - 3), ref(gripperColor));
    EXPECT_EQ(shot.at(w - 6, h - 8), ref(gripperColor));
    // The grip's key colour lets the page area's background through.
    EXPECT_NE(shot.at(w - 8, h - 3), ref(gripperKey));
    EXPECT_NE(shot.at(w - 7, h - 8), ref(gripperKey));
    ribbon->hideAppMenu();
}

TEST_F(AppMenuPaint, SkinsWhoseRectanglesLieAnywherePaintWithoutFault)
{
    const TestAppMenuSkin made = attachSkin();
    AppMenuControlData& s = *made.section;
    command(L"Open").active = true;
    pageItem(L"Recent", true).active = true;
    settle();
    const tk::Rect huge { -1000000000, -1000000000, 1000000000, 1000000000 };
    for (const tk::Rect& everywhere : { huge, tk::Rect { 0, 0, 0, 0 }, tk::Rect { 5, 5, 2, 2 } }) {
        s.skinRect = s.clientRect = everywhere;
        s.itemRect = s.pageItemActiveRect = s.topLineRect = s.gripperRect = s.backButtonRect = everywhere;
        s.itemOffset1 = s.topLineOffset2 = INT_MAX;
        s.leftTopPoint = { INT_MIN, INT_MAX };
        EXPECT_NO_THROW(settle());
        EXPECT_NO_THROW(menu->activePage()->repaint());
    }
    // Background numbers that name no picture leave the skin's shadow colour.
    s = AppMenuControlData("appmenu");
    s.pictureIndex = made.pictureIndex;
    s.bgPictureIndex = 99;
    s.bgPagePictureIndex = INT_MIN;
    EXPECT_EQ(settle().at(300, 230), COLORREF(tk::colorToRgb(store.skinColors.btnShadow)));
}

} // namespace
} // namespace skin
