#pragma once
// The one seam through which the skinned controls and the form controller show the skinned
// menus: popup menus of the toolkit's menu items, the images menu, a form's system menu and
// the main menu bar's keyboard mode. The menu library installs its own (setSkinMenus); until
// then the null menus answer: no menu opens, none is open.

#include "toolkit/base/Event.h"
#include "toolkit/base/Rect.h"

#include <memory>

namespace tk {
class Component;
class Form;
class MenuItem;
class WinControl;
} // namespace tk

namespace skin {

class SkinData;
class SkinImagesMenu;

// One showing of a skinned popup menu's items, as the popup menu asks for it.
struct SkinPopupRequest {
    // The controller to show it with; when null, the controller of form.
    tk::Component* controller = nullptr;
    tk::Form* form = nullptr;
    const tk::MenuItem* items = nullptr;
    // Hears msg::CloseSkinMenu when the menu closes and msg::AfterSkinMenuCommand after a
    // command; may be null.
    tk::WinControl* control = nullptr;
    // A screen point (an empty rectangle), or the rectangle to open below (above with popupUp).
    tk::Rect screen {};
    bool fromRect = false;
    bool popupUp = false;
    // Show nothing unless there is skin data for the menu.
    bool needsSkin = false;
    // The menu's own skin data; when null the controller's menus skin fills it in.
    SkinData* skinData = nullptr;
    // Handed to the menu when a level showed: called once when it closes.
    tk::NotifyEvent onMenuClose;
    // Set when a controller took the menu (it closed an open one and began this one).
    bool taken = false;
};

class SkinMenus {
public:
    virtual ~SkinMenus() = default;

    // Shows the items of a menu item as a popup menu through the skin menu of the form's
    // controller: at a screen point, or below a screen rectangle (above it with up).
    // Answers whether a menu showed. When it closes, the receiver gets msg::CloseSkinMenu;
    // a frame object's menu has no receiver and releases its button through the form's
    // controller instead.
    virtual bool popup(tk::Form*, const tk::MenuItem&, tk::WinControl*, tk::Point) { return false; }
    virtual bool popupFromRect(tk::Form*, const tk::MenuItem&, tk::WinControl*, const tk::Rect&, bool) { return false; }
    // A skinned popup menu's showing: unless a library shows it so, it goes to popup or
    // popupFromRect.
    virtual bool popupMenu(SkinPopupRequest& request)
    {
        if (request.fromRect)
            return popupFromRect(request.form, *request.items, request.control, request.screen, request.popupUp);
        return popup(request.form, *request.items, request.control, { request.screen.left, request.screen.top });
    }
    // Opens the grid of an images menu at a screen rectangle; whether it opened.
    virtual bool popupImagesMenu(SkinImagesMenu&, const tk::Rect&) { return false; }

    // Shows the form's system menu at a screen point.
    virtual void popupSystemMenu(tk::Form&, tk::Point) {}
    // Shows it under a frame button's screen rectangle, answering whether it opened there;
    // unless a library shows it so, it goes to popupSystemMenu at the rectangle's bottom-left
    // corner.
    virtual bool popupSystemMenuUnder(tk::Form& form, const tk::Rect& screen)
    {
        popupSystemMenu(form, { screen.left, screen.bottom });
        return false;
    }
    // Closes the form's skin menu when one is open.
    virtual void closeSkinMenu(tk::Form&) {}
    // Whether the form's main menu bar is in its keyboard menu mode; Alt or F10 enters it, and
    // again leaves it.
    virtual bool inMainMenu(const tk::Form&) const { return false; }
    virtual void enterMainMenu(tk::Form&) {}
    virtual void exitMainMenu(tk::Form&) {}
};

// The menus in use: the installed ones, else the null menus.
SkinMenus& skinMenus();
// Installs menus; null restores the null menus.
void setSkinMenus(std::unique_ptr<SkinMenus> menus);

} // namespace skin
