#pragma once
// Where the menu lives: this front and the seam it shows through (SkinMenusSeam.h) are here; the
// form library installs the seam (skin/forms/controller/FormSkinMenus) and draws the menu in
// skin/forms/menus (the engine SkinMenu, its popup levels, its items and their look).
//
// A popup menu of the toolkit's menu items shown through the skinned menus of a form's
// form-skinning component. Controls that link one ask for its free notification, so that they
// forget it when it goes.
//
// The component finds the form-skinning component to show it with: skinComponent when set,
// else the one of componentForm, else the one of the form that owns the menu (or owns its
// owner); an MDI child's menu found so shows through the main form's. Without one nothing
// shows. Its skin data, when not set, is taken from that component at the first showing and
// kept.

#include "skin/data/SkinData.h"
#include "toolkit/base/Rect.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/PopupMenu.h"

namespace tk {
class Form;
class WinControl;
} // namespace tk

namespace skin {

struct SkinPopupRequest;

class SkinPopupMenu : public tk::PopupMenu {
public:
    using tk::PopupMenu::PopupMenu;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // The form whose form-skinning component shows the menu; when not set, the form that owns
    // the menu, else the form that owns its owner (for an MDI child, the main form).
    tk::Form* componentForm() const { return m_componentForm.get(); }
    void setComponentForm(tk::Form* form);
    // The form-skinning component to show the menu with, before any form.
    tk::Component* skinComponent() const { return m_skinComponent.get(); }
    void setSkinComponent(tk::Component* component) { m_skinComponent.reset(component); }
    // The menu's skin data; null takes the form-skinning component's at the next showing.
    SkinData* skinData() const { return m_skinData.get(); }
    void setSkinData(SkinData* skinData);
    // The top-left corner of the last showing's screen rectangle; (-1, -1) before the first.
    tk::Point popupPoint() const { return m_popupPoint; }

    // Shows the menu at a screen point, after onPopup (the toolkit's automatic popup calls it).
    void popup(int x, int y) override;
    // Shows the menu at a screen point for the control, after onPopup; answers whether it
    // showed (only on a form whose form-skinning component shows skinned menus, and only with
    // skin data for them).
    bool popup(tk::WinControl& control, tk::Point screenPoint);
    // Shows it below the screen rectangle (above with popupUp); when the menu closes the
    // control gets msg::CloseSkinMenu.
    bool popupFromRect(tk::WinControl& control, const tk::Rect& screenRect, bool popupUp);
    // The same without a control to tell.
    bool popupFromRect(const tk::Rect& screenRect, bool popupUp);

    // Called once when the showing it was handed to closes.
    tk::NotifyEvent onMenuClose;

private:
    bool show(SkinPopupRequest& request);
    tk::Form* owningForm() const;

    tk::ComponentWatch<tk::Form> m_componentForm;
    tk::ComponentWatch<tk::Component> m_skinComponent;
    tk::ComponentWatch<SkinData> m_skinData;
    tk::Point m_popupPoint { -1, -1 };
};

} // namespace skin
