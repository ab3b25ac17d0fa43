/*
 * Carries requests for skinned menus to the controller of the form concerned, whose FrameMenus
 * part does the showing and closing. Calls that give a menu item meet in one helper, which finds
 * the controller, closes a menu still open and pops up the items. A form without a controller gets
 * no menu, and the methods that return a result answer false. The image grid menu goes another
 * way: it gets a window of its own and needs no form.
 */
#include "skin/forms/FormSkinMenus.h"

#include "skin/forms/FormController.h"
#include "skin/forms/FrameMenus.h"
#include "skin/forms/ImagesMenuWindow.h"
#include "skin/forms/SkinMenu.h"

#include <memory>
#include <typeinfo>

namespace skin {

namespace {

// needsSkin: the point variant with a control to tell shows nothing without skin data.
bool showItems(tk::Form* form, const tk::MenuItem& item, tk::WinControl* control, const tk::Rect& screen, bool up,
    bool needsSkin)
{
    FormController* controller = FormController::ofForm(form);
    if (!controller)
        return false;
    FrameMenus& menus = controller->menus();
    SkinData* skin = menus.menusSkin();
    if (needsSkin && !skin)
        return false;
    if (menus.skinMenu().visible())
        menus.skinMenuClose();
    return menus.popupItems(control, skin, item, screen, up);
}

} // namespace

bool FormSkinMenus::popup(tk::Form* form, const tk::MenuItem& item, tk::WinControl* control, tk::Point screen)
{
    // A point becomes a rectangle of no width or height, so both variants share one path. Only a
    // call that names a control insists on skin data.
    return showItems(form, item, control, { screen.x, screen.y, screen.x, screen.y }, false, control != nullptr);
}

bool FormSkinMenus::popupImagesMenu(SkinImagesMenu& menu, const tk::Rect& screen)
{
    auto grid = std::make_unique<ImagesMenuWindow>(menu);
    // The reference must be taken before the move, which leaves grid null; from then on the menu
    // owns the window.
    ImagesMenuWindow& shown = *grid;
    menu.setPopup(std::move(grid));
    shown.show(screen);
    return menu.isOpen();
}

bool FormSkinMenus::popupFromRect(tk::Form* form, const tk::MenuItem& item, tk::WinControl* control,
    const tk::Rect& screen, bool popupUp)
{
    return showItems(form, item, control, screen, popupUp, false);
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

void installFormSkinMenus()
{
    SkinMenus& installed = skinMenus();
    // The exact type is compared, so only the plain default is replaced. A derived set of menus
    // installed earlier stays, and a second call changes nothing.
    if (typeid(installed) == typeid(SkinMenus))
        setSkinMenus(std::make_unique<FormSkinMenus>());
}

} // namespace skin
