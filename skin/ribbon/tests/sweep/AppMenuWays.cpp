// The application menu's events: shown by its button's mouse and keys or by a program, hidden in
// every way it hides, its page changed by the mouse, keys, the wheel, its showing or a program;
// the mouse and keys on its items, the focus coming and going, and a new size.

#include "RibbonWays.h"

#include "WaySteps.h"

#include "skin/ribbon/AppMenu.h"
#include "skin/ribbon/AppMenuPage.h"
#include "skin/ribbon/Ribbon.h"
#include "skin/ribbon/RibbonNames.h"

#include "Input.h"
#include "WayHelpers.h"

#include <string>

namespace skin::sweep {

using tk::sweep::Way;

namespace {

// The edit on the first page, which that page focuses.
tk::WinControl* pageEdit(const Scene& scene)
{
    const AppMenu* menu = menuOf(scene);
    return menu ? menu->item(firstPageItem).page()->firstActiveControl() : nullptr;
}

Spot pageEditSpot()
{
    return [](Scene& scene) {
        const tk::WinControl* edit = pageEdit(scene);
        return edit ? tk::sweep::screenCentre(*edit) : POINT {};
    };
}

void focusPageEdit(Scene& scene)
{
    if (tk::WinControl* edit = pageEdit(scene)) {
        edit->setFocus();
        tk::sweep::settleInput();
    }
}

Step showingRibbonMenu() { return onRibbon([](Ribbon& r) { r.showAppMenu(); }); }

std::vector<Way> showingWays()
{
    return {
        { "ClickAppButton", clicking(appButtonSpot()) },
        { "DownKey", pressing(VK_DOWN), focusAppButton },
        { "ReturnKey", pressing(VK_RETURN), focusAppButton },
        { "SpaceKey", pressing(VK_SPACE), focusAppButton },
        { "ShowAppMenu", showingRibbonMenu() },
    };
}

} // namespace

void addAppMenuWays(Sweep& sweep)
{
    const std::string menu(ribbonNames::appMenuClass);
    const Step overFirstItem = steps({ showMenu, moving(menuItemSpot(firstPageItem)) });
    sweep.addWays(menu, "OnShowingMenu", showingWays());
    sweep.addWays(menu, "OnShowMenu", showingWays());
    sweep.addWays(menu, "OnHidingMenu", menuHidingWays());
    sweep.addWays(menu, "OnHideMenu", menuHidingWays());
    sweep.addWays(menu, "OnChangePage", {
        { "ClickItem", clicking(menuItemSpot(secondPageItem)), showMenu },
        { "DownKey", pressing(VK_DOWN), showMenu },
        // Without a control to focus on its page, Tab moves to the next item.
        { "TabKey", pressing(VK_TAB),
            steps({ showMenu, onMenu([](AppMenu& m) { m.item(firstPageItem).page()->setFirstActiveControl(nullptr); }) }) },
        { "Wheel", wheeling(), overFirstItem },
        // Showing selects the item of the shown page, else the first.
        { "ShowMenu", showingRibbonMenu(), onMenu([](AppMenu& m) { m.setActivePage(nullptr); }) },
        { "SetItemIndex", onMenu([](AppMenu& m) { m.setItemIndex(secondPageItem); }), showMenu },
        // An item given the page the menu showed before shows it again.
        { "ItemGivenPage", onMenu([](AppMenu& m) { m.item(firstPageItem).setPage(m.item(secondPageItem).page()); }),
            steps({ showMenu, onMenu([](AppMenu& m) {
                m.setItemIndex(secondPageItem);
                m.setItemIndex(firstPageItem);
            }) }) },
    });
    sweep.addWays(menu, "OnClick", { { "ClickItem", clicking(menuItemSpot(secondPageItem)), showMenu } });
    sweep.addWays(menu, "OnDblClick", { { "DoubleClickItem", clicking(menuItemSpot(secondPageItem), 2), showMenu } });
    sweep.addWays(menu, "OnResize", {
        { "ShowMenu", showingRibbonMenu() },
        { "FormResize", onForm([](tk::Form& form) { form.setWidth(form.width() - 60); }), showMenu },
        // The system, or a program through the window, sizes the shown menu's window: the menu
        // hears of it in its window's own size message.
        tk::sweep::inSuite({ "WindowSized", onMenu([](AppMenu& m) {
            SetWindowPos(m.handle(), nullptr, 0, 0, m.width() - 40, m.height() - 20, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }), showMenu }),
    });
    sweep.addWays(menu, "OnMouseEnter", { { "MoveIn", moving(menuItemSpot(commandItem)), steps({ showMenu, moving(hostSpot()) }) } });
    sweep.addWays(menu, "OnMouseLeave", { { "MoveOut", moving(hostSpot()), steps({ showMenu, moving(menuItemSpot(commandItem)) }) } });
    sweep.addWays(menu, "OnMouseMove", {
        { "MoveOverItem", moving(menuItemSpot(commandItem)), steps({ showMenu, moving(hostSpot()) }) },
    });
    sweep.addWays(menu, "OnMouseDown", {
        { "ClickItem", clicking(menuItemSpot(secondPageItem)), showMenu },
        { "ClickCommand", clicking(menuItemSpot(commandItem)), showMenu },
    });
    sweep.addWays(menu, "OnMouseUp", {
        { "ClickCommand", clicking(menuItemSpot(commandItem)), showMenu },
        { "ClickItem", clicking(menuItemSpot(secondPageItem)), showMenu },
    });
    sweep.addWays(menu, "OnMouseWheel", { { "Wheel", wheeling(), overFirstItem } });
    sweep.addWays(menu, "OnKeyDown", {
        { "DownKey", pressing(VK_DOWN), showMenu },
        { "ReturnOnCommand", pressing(VK_RETURN), showMenuAndSelectCommand },
        { "ReturnOnPageItem", pressing(VK_RETURN), showMenu },
    });
    sweep.addWays(menu, "OnKeyUp", { { "DownKey", pressing(VK_DOWN), showMenu } });
    sweep.addWays(menu, "OnKeyPress", { { "Letter", pressing('A'), showMenu } });
    sweep.addWays(menu, "OnEnter", {
        { "ShowMenu", showingRibbonMenu(), tk::sweep::focusSibling },
        { "ClickAppButton", clicking(appButtonSpot()), tk::sweep::focusSibling },
        { "ClickItemFromPage", clicking(menuItemSpot(secondPageItem)), steps({ showMenu, focusPageEdit }) },
    });
    sweep.addWays(menu, "OnExit", {
        { "Escape", pressing(VK_ESCAPE), showMenu },
        { "ReturnOnPageItem", pressing(VK_RETURN), showMenu },
        { "TabOnPageItem", pressing(VK_TAB), showMenu },
        { "ClickTab", clicking(tabSpot(lastTab)), showMenu },
        { "ClickPageControl", clicking(pageEditSpot()), showMenu },
    });
}

} // namespace skin::sweep
