// The scrolling of the application menu's pages, seen through a page's window procedure that a
// program replaced: the scroll buttons going as scrolling is turned off, or as a scrolled page
// shown again finds its controls fit, give the page's client area its room back, and the
// procedure runs after the window's size message; a click on a button, which repaints it,
// leaves the procedure to the frame's next paint.

#include "RibbonWays.h"

#include "WaySteps.h"

#include "skin/ribbon/AppMenu.h"
#include "skin/ribbon/AppMenuPage.h"
#include "skin/ribbon/RibbonNames.h"
#include "toolkit/gui/Panel.h"

#include "GuiTestSupport.h"
#include "Input.h"
#include "WayHelpers.h"
#include "WindowProcWays.h"

#include <gtest/gtest.h>

#include <string>

namespace skin::sweep {

namespace {

constexpr const char* tallChildName = "TallChild";

AppMenuPage& raiserPage(Scene& scene) { return scene.raiserAs<AppMenuPage>(); }

// The middle of the raiser page's forward (bottom) scroll button.
Spot forwardButtonSpot()
{
    return [](Scene& scene) {
        RECT window {};
        GetWindowRect(raiserPage(scene).handle(), &window);
        return POINT { (window.left + window.right) / 2, window.bottom - pageScrollButtonWidth / 2 };
    };
}

// The raiser page shown with scrolling on and a control reaching below it, scrolled forward
// by a click on its bottom button.
void scrolledPage(Scene& scene)
{
    showMenu(scene);
    AppMenuPage& page = raiserPage(scene);
    page.setCanScroll(true);
    auto* child = new tk::Panel(scene.form());
    child->setName(tallChildName);
    child->setParent(&page);
    child->setBounds(10, page.clientHeight() - 40, 80, 100);
    clicking(forwardButtonSpot())(scene);
    EXPECT_TRUE(tk::test::pumpUntil([&page] { return page.position() > 0; }, 2000)) << "the page did not scroll";
}

// The page scrolled by a step of a few pixels, which leaves it room to scroll on.
void scrolledByShortSteps(Scene& scene)
{
    raiserPage(scene).setScrollOffset(5);
    scrolledPage(scene);
    tk::sweep::settleInput();
}

// The scrolled page hidden behind the second item's page, where its scroll state stays as it
// is while its control shrinks to fit.
void scrolledPageHiddenAsItsControlShrinks(Scene& scene)
{
    scrolledPage(scene);
    menuOf(scene)->setItemIndex(secondPageItem);
    if (auto* child = dynamic_cast<tk::Control*>(scene.form()->findComponent(tallChildName)))
        child->setHeight(10);
}

} // namespace

void addPageScrollWays(Sweep& sweep)
{
    sweep.addCodeEvent(AppMenuPage::staticClassInfo(), "Control.WindowProc", tk::sweep::replaceWindowProc);
    sweep.addWays(std::string(ribbonNames::appMenuPageClass), "Control.WindowProc", {
        tk::sweep::afterMessage("ShownAgainFitting", WM_SIZE, onMenu([](AppMenu& m) { m.setItemIndex(firstPageItem); }),
            scrolledPageHiddenAsItsControlShrinks),
        tk::sweep::afterMessage("ScrollingTurnedOff", WM_SIZE,
            [](Scene& scene) { raiserPage(scene).setCanScroll(false); }, scrolledPage),
        // The forward button clicked again, then the page's frame redrawn: the procedure runs
        // after the frame's paint message, which the system sends.
        tk::sweep::afterMessage("ButtonClicked", WM_NCPAINT, [](Scene& scene) {
            clicking(forwardButtonSpot())(scene);
            tk::sweep::settleInput();
            RedrawWindow(raiserPage(scene).handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        }, scrolledByShortSteps),
    });
}

} // namespace skin::sweep
