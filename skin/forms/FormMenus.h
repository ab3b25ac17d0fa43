#pragma once
// What a form controller asks of the skinned menus: the system menu, the skin menu that may
// be open and the main menu bar's keyboard mode. The menu library installs its own; until
// then the null menus below answer: no menu opens, none is open.

#include "toolkit/base/Rect.h"

namespace tk {
class MenuItem;
}

namespace skin {

class FormMenus {
public:
    virtual ~FormMenus() = default;

    // Shows the form's system menu at a screen point.
    virtual void popupSystemMenu(tk::Point) {}
    // Shows the system menu under a frame button's screen rectangle, or the items of a menu
    // item (above the rectangle when up is set), answering whether a menu opened; the menus
    // then call the controller's releaseMenuButton() when it closes. The system menu goes to
    // popupSystemMenu at the rectangle's bottom-left corner unless a library shows it here.
    virtual bool popupSystemMenuUnder(tk::Rect screen)
    {
        popupSystemMenu({ screen.left, screen.bottom });
        return false;
    }
    virtual bool popupObjectMenu(const tk::MenuItem&, tk::Rect, bool) { return false; }
    // Closes the skin menu when one is open.
    virtual void closeSkinMenu() {}
    // Whether the main menu bar is in its keyboard menu mode.
    virtual bool inMainMenu() const { return false; }
    // Alt or F10: the main menu bar enters its keyboard menu mode.
    virtual void enterMainMenu() {}
    // Leaves that mode.
    virtual void exitMainMenu() {}
};

} // namespace skin
