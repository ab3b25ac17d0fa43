/*
 * Turns parts of a ribbon scene into screen points and brings the scene into the states a way
 * starts from. A Spot is a closure that looks its part up only when it is called, so it can be
 * built before the scene has a form. Rectangles inside the ribbon and the menu are read after a
 * repaint, since painting lays them out. The state helpers act, then pump messages until the state
 * is reached or the wait runs out. The popup helpers build on one another: the popup takes the
 * application menu's place, a click drops it down, then its item is clicked or it is closed.
 */
#include "RibbonInput.h"

#include "skin/controls/SkinPopupMenu.h"
#include "skin/data/ControlData.h"
#include "skin/data/SkinData.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameMenus.h"
#include "skin/forms/menus/SkinMenu.h"
#include "skin/forms/menus/SkinPopupWindow.h"
#include "skin/ribbon/AppButton.h"
#include "skin/ribbon/AppMenu.h"
#include "skin/ribbon/Ribbon.h"
#include "skin/ribbon/RibbonNames.h"
#include "toolkit/gui/MenuItem.h"
#include "toolkit/gui/ShortCut.h"

#include "AppMenuTestSkin.h"
#include "GuiTestSupport.h"
#include "Input.h"
#include "WayHelpers.h"

#include <utility>

namespace skin::sweep {

namespace {

// Integer division rounds the half down: left 10 with width 25 gives x 22.
POINT centreOf(const tk::Rect& rect) { return { rect.left + rect.width() / 2, rect.top + rect.height() / 2 }; }

// The ribbon with its tabs and buttons laid out by a paint.
Ribbon* laidOutRibbon(const Scene& scene)
{
    Ribbon* ribbon = ribbonOf(scene);
    if (ribbon)
        ribbon->repaint();
    return ribbon;
}

// The shown menu with its items laid out by a paint; null while it does not show.
AppMenu* laidOutMenu(const Scene& scene)
{
    AppMenu* menu = menuOf(scene);
    if (!menu || !menu->visible())
        return nullptr;
    menu->repaint();
    return menu;
}

// The middle of the rectangle `rectOf` gives on the laid-out ribbon.
Spot ribbonRectSpot(std::function<tk::Rect(const Ribbon&)> rectOf)
{
    return [rectOf = std::move(rectOf)](Scene& scene) {
        const Ribbon* ribbon = laidOutRibbon(scene);
        // The rectangle is in the ribbon's own coordinates, so screenPoint has to map it; with no
        // ribbon the spot is the point 0, 0.
        return ribbon ? tk::sweep::screenPoint(*ribbon, centreOf(rectOf(*ribbon))) : POINT {};
    };
}

void focus(tk::WinControl* control)
{
    if (!control)
        return;
    control->setFocus();
    // The result of the wait is dropped, so a focus that does not arrive lets the way go on after
    // the limit.
    tk::test::pumpUntil([&] { return control->focused(); }, 1000);
}

} // namespace

Spot tabSpot(int index)
{
    return ribbonRectSpot([index](const Ribbon& ribbon) { return ribbon.tab(index).itemRect; });
}

Spot quickButtonSpot(int index)
{
    return ribbonRectSpot([index](const Ribbon& ribbon) { return ribbon.button(index).itemRect; });
}

Spot mdiButtonSpot(int index)
{
    return ribbonRectSpot([index](const Ribbon& ribbon) { return ribbon.mdiButton(index).itemRect; });
}

Spot bandSpot()
{
    return [](Scene& scene) {
        const Ribbon* ribbon = laidOutRibbon(scene);
        if (!ribbon)
            return POINT {};
        // Half way between the last tab and the first quick button: a tab ending at 200 and a
        // button starting at 300 give x 250. The y of 8 counts from the ribbon's top.
        const int x = (ribbon->tab(lastTab).itemRect.right + ribbon->button(plainButton).itemRect.left) / 2;
        return tk::sweep::screenPoint(*ribbon, { x, 8 });
    };
}

Spot appButtonSpot()
{
    return [](Scene& scene) {
        // No paint comes first here: the button is a control of its own, and its centre does not
        // depend on a rectangle the ribbon lays out.
        const Ribbon* ribbon = ribbonOf(scene);
        return ribbon && ribbon->appButton() ? tk::sweep::screenCentre(*ribbon->appButton()) : POINT {};
    };
}

Spot menuItemSpot(int index)
{
    return [index](Scene& scene) {
        const AppMenu* menu = laidOutMenu(scene);
        return menu ? tk::sweep::screenPoint(*menu, centreOf(menu->item(index).itemRect)) : POINT {};
    };
}

Spot backButtonSpot()
{
    return [](Scene& scene) {
        const AppMenu* menu = laidOutMenu(scene);
        return menu ? tk::sweep::screenPoint(*menu, centreOf(menu->backButtonRect())) : POINT {};
    };
}

Spot raiserSpot()
{
    return [](Scene& scene) { return tk::sweep::screenCentre(tk::sweep::raiserControl(scene)); };
}

Spot siblingSpot()
{
    return [](Scene& scene) { return tk::sweep::screenCentre(scene.sibling()); };
}

Spot hostSpot()
{
    return [](Scene& scene) { return tk::sweep::screenCentre(scene.host()); };
}

void focusRibbon(Scene& scene) { focus(ribbonOf(scene)); }

void focusAppButton(Scene& scene)
{
    if (const Ribbon* ribbon = ribbonOf(scene))
        focus(ribbon->appButton());
}

void showMenu(Scene& scene)
{
    Ribbon* ribbon = ribbonOf(scene);
    if (!ribbon)
        return;
    ribbon->showAppMenu();
    // Each try looks the menu up again and repaints it, so the wait ends with the items laid out,
    // and a menu deleted meanwhile reads as null.
    tk::test::pumpUntil([&] { return laidOutMenu(scene) != nullptr; }, 1000);
    tk::sweep::settleInput();
}

void showMenuAndSelectCommand(Scene& scene)
{
    showMenu(scene);
    if (AppMenu* menu = menuOf(scene))
        menu->setItemIndex(commandItem);
}

void giveMenuABackButton(Scene& scene)
{
    SkinData* store = storeOf(scene);
    // A missing store or a section of another type gives null and changes nothing. Otherwise this
    // fills the rectangle that furnishControllerAndStore left empty.
    if (auto* section = store ? dynamic_cast<AppMenuControlData*>(store->control(ribbonNames::sections::appMenu)) : nullptr)
        section->backButtonRect = test::appmenuskin::backButtonLook;
}

void useAppButtonPopupMenu(Scene& scene)
{
    Ribbon* ribbon = ribbonOf(scene);
    if (!ribbon)
        return;
    ribbon->setAppMenu(nullptr);
    auto* popup = new SkinPopupMenu(scene.form());
    popup->setName("AppButtonMenu");
    auto* item = new tk::MenuItem(popup);
    item->setCaption(L"Выход");
    item->setShortCut(tk::makeShortCut('E', { tk::Shift::Ctrl }));
    popup->items().add(item);
    ribbon->setAppButtonPopupMenu(popup);
}

void dropDownAppButtonMenu(Scene& scene)
{
    tk::sweep::clickAt(appButtonSpot()(scene));
    tk::test::pumpUntil([&] {
        FormController* controller = controllerOf(scene);
        // The wait also ends once the controller is gone, as a handler run by the click may delete
        // it.
        return !controller || controller->menus().skinMenu().levelCount() == 1;
    }, 2000);
    tk::sweep::settleInput();
}

void dropDownPopupMenu(Scene& scene)
{
    useAppButtonPopupMenu(scene);
    dropDownAppButtonMenu(scene);
}

void clickAppButtonMenuItem(Scene& scene)
{
    FormController* controller = controllerOf(scene);
    // With no level open there is no level(0) to read below.
    if (!controller || controller->menus().skinMenu().levelCount() == 0)
        return;
    const SkinPopupWindow& level = controller->menus().skinMenu().level(0);
    tk::sweep::clickAt(tk::sweep::screenPoint(level, centreOf(level.layout().itemRect(0))));
}

void closeSkinMenus(Scene& scene)
{
    FormController* controller = controllerOf(scene);
    if (controller && controller->menus().skinMenu().visible())
        controller->menus().closeSkinMenu();
    tk::sweep::settleInput();
}

} // namespace skin::sweep
