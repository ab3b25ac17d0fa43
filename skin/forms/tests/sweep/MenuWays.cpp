// The menus a skinned form's controller shows: a skinned popup menu (shown by the program, or by
// a right click on a control it belongs to; closed in every way the controller's skin menu
// closes), and the main menu bar, whose item hover it raises towards the program without
// publishing it.

#include "FormsWays.h"

#include "FrameInput.h"
#include "SkinnedScene.h"
#include "SweepMenus.h"

#include "skin/controls/SkinPopupMenu.h"
#include "skin/forms/menubar/SkinMainMenuBar.h"

#include "Input.h"

namespace skin::sweep {

namespace {

void barItemEvent(Sweep& sweep, const char* name, MenuItemEvent SkinMainMenuBar::*event)
{
    sweep.addCodeEvent(SkinMainMenuBar::staticClassInfo(), name, [event](tk::Component& raiser, std::function<void()> call) {
        dynamic_cast<SkinMainMenuBar&>(raiser).*event = [call](tk::MenuItem*) { call(); };
    });
}

void pointerOnFirstItem(Scene& scene)
{
    moveMouse(barItemCentre(scene, 0));
}

} // namespace

void addMenuWays(Sweep& sweep)
{
    const std::string& popup = SkinPopupMenu::staticClassInfo().name();
    sweep.addPlacement(popup, [](Scene& s, const tk::ClassInfo&) {
        s.makeForm();
        s.setRaiser(&addPopupMenu(s), nullptr);
    });
    sweep.addWays(popup, "OnPopup", {
        { "Shown", showPopupMenu, {}, closeMenus },
        { "RightClickOnControl", [](Scene& s) { rightClickAt(tk::sweep::screenCentre(s.sibling())); },
            [](Scene& s) { s.sibling().setPopupMenu(popupMenuOf(s)); }, closeMenus },
    });
    sweep.addWays(popup, "OnMenuClose", menuCloseWays());

    const std::string& bar = SkinMainMenuBar::staticClassInfo().name();
    sweep.addPlacement(bar, [](Scene& s, const tk::ClassInfo&) {
        s.makeForm();
        s.setRaiser(&addMainMenuBar(s), nullptr);
    });
    barItemEvent(sweep, "onItemMouseEnter", &SkinMainMenuBar::onItemMouseEnter);
    barItemEvent(sweep, "onItemMouseLeave", &SkinMainMenuBar::onItemMouseLeave);
    sweep.addWays(bar, "onItemMouseEnter", {
        { "PointerOnto", pointerOnFirstItem, [](Scene& s) { moveMouse(clientCentre(s)); } },
        { "MenuKey", [](Scene&) { press(VK_F10); }, {}, closeMenus },
    });
    sweep.addWays(bar, "onItemMouseLeave", {
        { "PointerToNextItem", [](Scene& s) { moveMouse(barItemCentre(s, 1)); }, pointerOnFirstItem },
        { "PointerAway", [](Scene& s) { moveMouse(clientCentre(s)); }, pointerOnFirstItem },
    });
}

} // namespace skin::sweep
