// The events of the ribbon's pages and of the application menu's pages: the mouse, the wheel and
// keys on a page, the focus on a page coming and going (a tab or an item selected elsewhere, the
// menu hidden), and a page given a new size by its ribbon or menu, or by the system sizing its
// window or the ribbon's.

#include "RibbonWays.h"

#include "WaySteps.h"

#include "skin/data/SkinData.h"
#include "skin/ribbon/AppMenu.h"
#include "skin/ribbon/AppMenuPage.h"
#include "skin/ribbon/PageScroll.h"
#include "skin/ribbon/Ribbon.h"
#include "skin/ribbon/RibbonNames.h"

#include "WayHelpers.h"
#include "toolkit/gui/Panel.h"

#include <string>

namespace skin::sweep {

using tk::sweep::Way;

namespace {

// The mouse and keys on a page, and the focus given to it, once `ready` made it show.
void addInputWays(Sweep& sweep, const std::string& page, const Step& ready)
{
    const auto after = [ready](Step step) { return steps({ ready, std::move(step) }); };
    const Way click { "Click", clicking(raiserSpot()), ready };
    sweep.addWays(page, "OnClick", { click });
    sweep.addWays(page, "OnMouseDown", { click });
    sweep.addWays(page, "OnMouseUp", { click });
    sweep.addWays(page, "OnDblClick", { { "DoubleClick", clicking(raiserSpot(), 2), ready } });
    sweep.addWays(page, "OnMouseMove", { { "Move", moving(raiserSpot()), after(moving(hostSpot())) } });
    sweep.addWays(page, "OnMouseEnter", { { "MoveIn", moving(raiserSpot()), after(moving(hostSpot())) } });
    sweep.addWays(page, "OnMouseLeave", { { "MoveOut", moving(hostSpot()), after(moving(raiserSpot())) } });
    sweep.addWays(page, "OnMouseWheel", {
        { "Wheel", wheeling(), steps({ ready, tk::sweep::focusRaiser, moving(raiserSpot()) }) },
    });
    const Way letter { "Letter", pressing('A'), after(tk::sweep::focusRaiser) };
    sweep.addWays(page, "OnKeyDown", { letter });
    sweep.addWays(page, "OnKeyUp", { letter });
    sweep.addWays(page, "OnKeyPress", { letter });
    sweep.addWays(page, "OnEnter", {
        { "SetFocus", [](Scene& scene) { tk::sweep::raiserWindow(scene).setFocus(); }, after(tk::sweep::focusSibling) },
    });
}

// The store gives up its skin and tells the forms: the ribbon's page area takes the default
// look's place.
void clearSkin(Scene& scene)
{
    if (SkinData* store = storeOf(scene)) {
        store->setMessageSink({});
        store->clearSkin();
    }
}

void narrowForm(Scene& scene)
{
    if (tk::Form* form = scene.form())
        form->setWidth(form->width() - 60);
}

// A control near the page's right edge: a narrower page leaves it reaching beyond, and scrolls.
void childNearRightEdge(Scene& scene)
{
    tk::WinControl& page = tk::sweep::raiserWindow(scene);
    auto* child = new tk::Panel(scene.form());
    child->setParent(&page);
    child->setBounds(page.width() - 60, 5, 40, 20);
    tk::sweep::settleInput();
}

// The page within a tab page, anchored to all its sides rather than aligned, and a control far
// beyond the tab page's right edge: the tab page scrolls, and its scroll buttons take their room
// from its client area after the page took its anchors there. Answers the far control.
tk::Panel& placeAnchoredInScrollingTabPage(Scene& scene, tk::Anchors farAnchors)
{
    tk::WinControl& page = tk::sweep::raiserWindow(scene);
    tk::WinControl& tabPage = *page.parent();
    page.setAlign(tk::Align::None);
    page.setAnchors(tk::allAnchors);
    page.setBounds(10, 5, 120, tabPage.clientHeight() - 10);
    auto* child = new tk::Panel(scene.form());
    child->setParent(&tabPage);
    child->setAnchors(farAnchors);
    child->setBounds(tabPage.width() + 40, 5, 40, 20);
    tk::sweep::settleInput();
    return *child;
}

void anchoredInScrollingTabPage(Scene& scene) { placeAnchoredInScrollingTabPage(scene, tk::defaultAnchors); }

// The far control anchored to all its sides too, and hiding once a step narrows it: the content
// left fits, so the tab page's update after the step scrolls back and takes its buttons away,
// which gives the page its anchors' width again.
void anchoredInTabPageBesideHidingControl(Scene& scene)
{
    tk::Panel& farControl = placeAnchoredInScrollingTabPage(scene, tk::allAnchors);
    const int width = farControl.width();
    farControl.onResize = [&farControl, width](tk::Persistent*) {
        if (farControl.width() < width)
            farControl.setVisible(false);
    };
}

// The middle of the raiser's parent page's forward (right) scroll button.
POINT parentForwardButton(Scene& scene)
{
    RECT window {};
    GetWindowRect(tk::sweep::raiserWindow(scene).parent()->handle(), &window);
    return { window.right - pageScrollButtonWidth / 2, (window.top + window.bottom) / 2 };
}

} // namespace

void addRibbonPageWays(Sweep& sweep)
{
    const std::string page(ribbonNames::ribbonPageClass);
    addInputWays(sweep, page, {});
    const Step focusPage = tk::sweep::focusRaiser;
    sweep.addWays(page, "OnExit", {
        { "ClickTab", clicking(tabSpot(lastTab)), focusPage },
        { "ClickAnother", clicking(siblingSpot()), steps({ [](Scene& scene) { scene.sibling(); }, focusPage }) },
        { "SetActivePage", onRibbon([](Ribbon& r) { r.setActivePage(r.tab(lastTab).page.get()); }), focusPage },
        { "HideTab", onRibbon([](Ribbon& r) { r.setTabVisible(firstTab, false); }), focusPage },
        { "ShowAppMenu", onRibbon([](Ribbon& r) { r.showAppMenu(); }), focusPage },
        { "Hide", [](Scene& scene) { tk::sweep::raiserControl(scene).setVisible(false); }, focusPage },
    });
    sweep.addWays(page, "OnResize", {
        { "FormResizeScrolling", narrowForm, childNearRightEdge },
        { "SkinCleared", clearSkin },
        // The system, or a program through the window, sizes the ribbon's window or the page's:
        // each hears of it in its window's own size message.
        { "RibbonWindowSized", onRibbon([](Ribbon& r) {
            SetWindowPos(r.handle(), nullptr, 0, 0, r.width() - 40, r.height() - 10, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }) },
        { "WindowSized", [](Scene& scene) {
            tk::WinControl& page = tk::sweep::raiserWindow(scene);
            SetWindowPos(page.handle(), nullptr, 0, 0, page.width() - 40, page.height() - 10, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        } },
        // A page within a tab page, aligned as the tab page's new size aligns its controls.
        { "AlignedInTabPage", narrowForm, {}, {}, placeInTabPage },
        // The tab page steps along: the page moves with it, and takes the anchors' new size as
        // the tab page aligns its controls within the step.
        { "AnchoredInTabPageScrolled", clicking(parentForwardButton), anchoredInScrollingTabPage, {}, placeInTabPage },
        // The step fits the content, and the tab page scrolls back: the page's second new size
        // comes within the tab page's update after the step.
        tk::sweep::deletingOnCall({ "AnchoredInTabPageStepFits", clicking(parentForwardButton),
            anchoredInTabPageBesideHidingControl, {}, placeInTabPage }, 2),
    });
}

void addAppMenuPageWays(Sweep& sweep)
{
    const std::string page(ribbonNames::appMenuPageClass);
    addInputWays(sweep, page, showMenu);
    const Step shownAndFocused = steps({ showMenu, tk::sweep::focusRaiser });
    sweep.addWays(page, "OnExit", {
        { "ClickOtherItem", clicking(menuItemSpot(secondPageItem)), shownAndFocused },
        { "Escape", pressing(VK_ESCAPE), shownAndFocused },
        { "HideAppMenu", onRibbon([](Ribbon& r) { r.hideAppMenu(); }), shownAndFocused },
    });
    sweep.addWays(page, "OnResize", {
        { "ShowMenu", showMenu },
        { "FormResize", narrowForm, showMenu },
        { "ItemWidth", onMenu([](AppMenu& menu) { menu.setItemWidth(menu.itemWidth() + 40); }), showMenu },
        { "DefaultWidth", [](Scene& scene) { scene.raiserAs<AppMenuPage>().setDefaultWidth(150); }, showMenu },
        // The page comes back after the items grew wider while another page showed: it takes
        // the new width as the menu places it.
        { "ShownAgainWider", onMenu([](AppMenu& menu) { menu.setItemIndex(firstPageItem); }),
            steps({ showMenu, onMenu([](AppMenu& menu) {
                menu.setItemIndex(secondPageItem);
                menu.setItemWidth(menu.itemWidth() + 40);
            }) }) },
    });
}

} // namespace skin::sweep
