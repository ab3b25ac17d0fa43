#pragma once
// The skinned menus as the form library shows them: through the form controller of the form
// a menu belongs to, with the controller's skin menu. A form without a controller shows no
// skinned menu at all.

#include "skin/controls/SkinMenusSeam.h"

namespace skin {

class FormSkinMenus : public SkinMenus {
public:
    // A menu with a control to tell (an edit's context menu, say) shows only when the form
    // has skin data for its menus.
    bool popup(tk::Form* form, const tk::MenuItem& item, tk::WinControl* control, tk::Point screen) override;
    bool popupFromRect(tk::Form* form, const tk::MenuItem& item, tk::WinControl* control, const tk::Rect& screen,
        bool popupUp) override;
    // The form-skinning component asked for, else the form's; its menus skin fills in
    // missing skin data.
    bool popupMenu(SkinPopupRequest& request) override;
    void popupSystemMenu(tk::Form& form, tk::Point screen) override;
    bool popupSystemMenuUnder(tk::Form& form, const tk::Rect& screen) override;
    void closeSkinMenu(tk::Form& form) override;
    // The keyboard menu mode of the form's main menu bar, when the controller has one.
    bool inMainMenu(const tk::Form& form) const override;
    void enterMainMenu(tk::Form& form) override;
    void exitMainMenu(tk::Form& form) override;
    // The grid of an images menu, which needs no form.
    bool popupImagesMenu(SkinImagesMenu& menu, const tk::Rect& screen) override;
};

// Installs the form library's menus unless other menus than the null ones are in (a test's).
void installFormSkinMenus();

} // namespace skin
