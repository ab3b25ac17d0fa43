/*
 * Opens, closes and queries skinned menus by finding the form's controller and passing the work to
 * its FrameMenus. The popup calls for menu items pack their arguments into a SkinPopupRequest and
 * meet in popupMenu, which settles the controller and skin data, closes an open skin menu and then
 * shows the new one. Handlers run during that may destroy objects, so they are watched and tested
 * again afterwards. Forms without a controller get false or no action. The images menu takes its
 * own path, with a window that the menu itself holds.
 */
#include "skin/forms/controller/FormSkinMenus.h"

#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameMenus.h"
#include "skin/forms/imagesmenu/ImagesMenuWindow.h"
#include "skin/forms/menubar/SkinMainMenuBar.h"
#include "skin/forms/menus/SkinMenu.h"
#include "toolkit/base/ComponentWatch.h"

#include <memory>
#include <typeinfo>

namespace skin {

bool FormSkinMenus::popup(tk::Form* form, const tk::MenuItem& item, tk::WinControl* control, tk::Point screen)
{
    SkinPopupRequest request;
    request.form = form;
    request.items = &item;
    request.control = control;
    // The point becomes a rectangle of no size: (40, 60) gives 40, 60, 40, 60.
    request.screen = { screen.x, screen.y, screen.x, screen.y };
    request.needsSkin = control != nullptr;
    return popupMenu(request);
}

bool FormSkinMenus::popupImagesMenu(SkinImagesMenu& menu, const tk::Rect& screen)
{
    auto grid = std::make_unique<ImagesMenuWindow>(menu);
    // The reference is taken before the move, since grid is empty once the menu holds the window.
    ImagesMenuWindow& shown = *grid;
    menu.setPopup(std::move(grid));
    // The messages handled while the grid fades in may delete the menu.
    tk::ComponentWatch<SkinImagesMenu> alive(&menu);
    shown.show(screen);
    // The watch is tested first, because isOpen may not be called on a deleted menu.
    return alive && menu.isOpen();
}

bool FormSkinMenus::popupFromRect(tk::Form* form, const tk::MenuItem& item, tk::WinControl* control,
    const tk::Rect& screen, bool popupUp)
{
    SkinPopupRequest request;
    request.form = form;
    request.items = &item;
    request.control = control;
    request.screen = screen;
    request.fromRect = true;
    request.popupUp = popupUp;
    return popupMenu(request);
}

bool FormSkinMenus::popupMenu(SkinPopupRequest& request)
{
    // A controller named in the request takes precedence. If it is not a FormController the cast
    // gives null and the call fails; the request's form is not tried instead.
    FormController* controller = request.controller ? dynamic_cast<FormController*>(request.controller)
                                                    : FormController::ofForm(request.form);
    if (!controller)
        return false;
    FrameMenus& menus = controller->menus();
    if (!request.skinData)
        request.skinData = menus.menusSkin();
    if (request.needsSkin && !request.skinData)
        return false;
    // Closing the open menu and opening this one run handlers that may delete the controller,
    // the items or the skin data; the caller keeps the skin data only while it lives.
    tk::ComponentWatch<FormController> alive(controller);
    // The watch needs a non-const pointer; the cast serves only to build it.
    tk::ComponentWatch<tk::MenuItem> items(const_cast<tk::MenuItem*>(request.items));
    tk::ComponentWatch<SkinData> skin(request.skinData);
    if (menus.skinMenu().visible())
        menus.skinMenuClose();
    // The pointer is read back from the watch, so skin data deleted while the old menu closed
    // becomes null here instead of dangling.
    request.skinData = skin.get();
    if (!alive || !items)
        return false;
    // Set only once the checks have passed and before the menu opens, so a caller can tell a
    // request that was taken up from one refused earlier, even if both return false.
    request.taken = true;
    const bool shown = menus.popupItems(request.control, request.skinData, *request.items, request.screen,
        request.popupUp, request.onMenuClose);
    request.skinData = skin.get();
    return shown;
}

void FormSkinMenus::popupSystemMenu(tk::Form& form, tk::Point screen)
{
    if (FormController* controller = FormController::ofForm(&form))
        controller->menus().popupSystemMenuAt(screen);
}

bool FormSkinMenus::popupSystemMenuUnder(tk::Form& form, const tk::Rect& screen)
{
    FormController* controller = FormController::ofForm(&form);
    return controller && controller->menus().popupSystemMenuUnder(screen);
}

void FormSkinMenus::closeSkinMenu(tk::Form& form)
{
    if (FormController* controller = FormController::ofForm(&form))
        controller->menus().closeSkinMenu();
}

bool FormSkinMenus::inMainMenu(const tk::Form& form) const
{
    const FormController* controller = FormController::ofForm(&form);
    return controller && controller->menus().inMainMenu();
}

void FormSkinMenus::enterMainMenu(tk::Form& form)
{
    FormController* controller = FormController::ofForm(&form);
    // A missing controller and a missing menu bar both end as a null bar, and nothing happens.
    if (SkinMainMenuBar* bar = controller ? controller->mainMenuBar() : nullptr)
        bar->enterMenuMode();
}

void FormSkinMenus::exitMainMenu(tk::Form& form)
{
    if (FormController* controller = FormController::ofForm(&form))
        controller->menus().mainMenuExit();
}

void installFormSkinMenus()
{
    SkinMenus& installed = skinMenus();
    // typeid compares the exact class, so a class derived from SkinMenus is left in place. A
    // second call also changes nothing, as FormSkinMenus is then installed.
    if (typeid(installed) == typeid(SkinMenus))
        setSkinMenus(std::make_unique<FormSkinMenus>());
}

} // namespace skin
