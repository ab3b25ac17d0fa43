// A ribbon on a form under Wine with the invented skin attached, read from the screen: the
// frame around its page, the band and the selected tab from the skin, the page's background
// from the skin, the page area of a ribbon without visible tabs, and a section of another kind
// that leaves the default look.

#include "skin/controls/tests/ControlScreenTest.h"
#include "skin/ribbon/Ribbon.h"
#include "skin/ribbon/RibbonClasses.h"
#include "skin/ribbon/RibbonPage.h"
#include "toolkit/gui/Panel.h"

#include "RibbonTestSkin.h"
#include "ScreenInput.h"
#include "ScreenPixels.h"

#include <gtest/gtest.h>

#include <memory>

namespace skin {
namespace {

using namespace test::ribbonskin;

COLORREF ref(Color color) { return RGB(redOf(color), greenOf(color), blueOf(color)); }

class SkinnedRibbon : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerRibbonClasses();
        tab = makeRibbonTestSkin(store).tab;
        form = std::make_unique<test::ControlForm>(L"Ribbon", 420, 220);
        ribbon = new Ribbon(form.get());
        ribbon->setParent(form.get());
        form->showInFront();
    }
    void TearDown() override
    {
        ribbon->clearTabs();
        form.reset();
    }

    // Whether the ribbon (or window) shows colour at (x, y) once it repainted.
    bool shows(HWND window, int x, int y, COLORREF color)
    {
        return tk::test::pumpUntil([&] {
            ribbon->repaint();
            return testsupport::clientPixel(window, x, y) == color;
        }, 3000);
    }
    bool shows(int x, int y, Color color) { return shows(ribbon->handle(), x, y, ref(color)); }

    SkinData store;
    TabControlData* tab = nullptr;
    std::unique_ptr<test::ControlForm> form;
    Ribbon* ribbon = nullptr;
};

TEST_F(SkinnedRibbon, FramesItsPageAndDrawsTheBandAndSelectedTabFromTheSkin)
{
    ribbon->addTab();
    ribbon->addTab();
    ribbon->setSkinData(&store);
    const int w = ribbon->width();
    ASSERT_EQ(ribbon->height(), 115);
    // A tab row of the skin's tab height and 1, and the frame's 4-pixel sides around the page.
    EXPECT_EQ(ribbon->tabsHeight(), 21);
    EXPECT_EQ(ribbon->pageRect(), (tk::Rect { 4, 25, w - 4, 111 }));
    EXPECT_TRUE(shows(w - 10, 10, band));
    EXPECT_TRUE(shows(w / 2, 22, topColor));
    EXPECT_TRUE(shows(1, 60, leftColor));
    EXPECT_TRUE(shows(w - 2, 60, rightColor));
    EXPECT_TRUE(shows(w / 2, 113, bottomColor));

    const tk::Rect selected = ribbon->tab(1).itemRect;
    const tk::Rect other = ribbon->tab(0).itemRect;
    EXPECT_EQ(selected.height(), 20);
    EXPECT_TRUE(shows(selected.left, selected.top + 2, tabEdge));
    EXPECT_TRUE(shows(other.left + 1, other.top + 2, band));

    // The selected tab's page paints the skin's client piece tiled from its corner.
    RibbonPage& page = *ribbon->tab(1).page;
    EXPECT_TRUE(shows(page.handle(), 0, 0, ref(quarterA)));
    EXPECT_TRUE(shows(page.handle(), 4, 0, ref(quarterB)));
    EXPECT_TRUE(shows(page.handle(), 8, 4, ref(quarterC)));
}

TEST_F(SkinnedRibbon, WithoutVisibleTabsThePageAreaShowsTheSkin)
{
    ribbon->setSkinData(&store);
    EXPECT_TRUE(shows(4, 25, quarterA));
    EXPECT_TRUE(shows(8, 25, quarterB));
    EXPECT_TRUE(shows(12, 29, quarterC));
    tab->bgPictureIndex = tab->pictureIndex + 1;
    EXPECT_TRUE(shows(20, 40, pageBackground));
}

// A page stretching the skin's client piece over itself: its left half shows the piece's left
// quarters, also after a step has moved its children (and with them what the window showed).
TEST_F(SkinnedRibbon, AStretchedPageBackgroundStaysInPlaceWhenThePageScrolls)
{
    tab->stretchEffect = true;
    tab->stretchType = StretchType::Full;
    ribbon->addTab();
    ribbon->setSkinData(&store);
    RibbonPage& page = *ribbon->activePage();
    auto* child = new tk::Panel(form.get());
    child->setParent(&page);
    child->setBounds(page.width() + 200, 60, 50, 20);
    page.setScrollOffset(40);
    page.updateScrollInfo();
    ASSERT_TRUE(page.scroll().buttonsVisible());
    RECT client {};
    GetClientRect(page.handle(), &client);
    const int left = client.right / 2 - 10;
    ASSERT_TRUE(shows(page.handle(), left, 10, ref(quarterA)));

    RECT window {};
    GetWindowRect(page.handle(), &window);
    INPUT move = testsupport::screenMouseInput({ window.right - 6, window.top + 40 });
    SendInput(1, &move, sizeof(INPUT));
    tk::test::pumpFor(40);
    testsupport::leftButton(true);
    tk::test::pumpFor(40);
    testsupport::leftButton(false);
    ASSERT_TRUE(tk::test::pumpUntil([&] { return page.position() == 40; }, 2000));
    tk::test::pumpFor(100);
    EXPECT_EQ(testsupport::clientPixel(page.handle(), left, 10), ref(quarterA));
}

TEST_F(SkinnedRibbon, ASectionOfAnotherKindLeavesTheDefaultLook)
{
    ribbon->addTab();
    tab->idName = "elsewhere";
    addQuickButtonSection(store, ribbonNames::sections::ribbon, tab->pictureIndex);
    ribbon->setSkinData(&store);
    EXPECT_EQ(ribbon->tabsHeight(), 24);
    EXPECT_TRUE(shows(ribbon->handle(), ribbon->width() - 10, 10, GetSysColor(COLOR_BTNSHADOW)));
}

} // namespace
} // namespace skin
