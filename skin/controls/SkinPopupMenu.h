#pragma once
// A popup menu of the toolkit's menu items shown through the skinned menus of a form's
// form-skinning component. Controls that link one ask for its free notification, so that they
// forget it when it goes.

#include "toolkit/base/Rect.h"
#include "toolkit/gui/PopupMenu.h"

namespace tk {
class Form;
class WinControl;
} // namespace tk

namespace skin {

class SkinPopupMenu : public tk::PopupMenu {
public:
    using tk::PopupMenu::PopupMenu;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // The form whose form-skinning component shows the menu; when not set, the form that owns
    // the menu, else the form that owns its owner (for an MDI child, the main form).
    tk::Form* componentForm() const { return m_componentForm; }
    void setComponentForm(tk::Form* form) { m_componentForm = form; }

    // Shows the menu at a screen point, after onPopup (the toolkit's automatic popup calls it).
    void popup(int x, int y) override;
    // Shows the menu at a screen point for the control, after onPopup; answers whether it
    // showed (only on a form whose form-skinning component shows skinned menus, and only with
    // skin data for them).
    bool popup(tk::WinControl& control, tk::Point screenPoint);
    // Shows it below the screen rectangle (above with popupUp); when the menu closes the
    // control gets msg::CloseSkinMenu.
    bool popupFromRect(tk::WinControl& control, const tk::Rect& screenRect, bool popupUp);

private:
    tk::Form* showingForm() const;

    tk::Form* m_componentForm { nullptr };
};

} // namespace skin
