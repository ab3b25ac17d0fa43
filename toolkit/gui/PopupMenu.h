#pragma once
// A context menu, shown by popup() or, with autoPopup, when the user asks for the context
// menu of a control that names it.

#include "toolkit/gui/Menu.h"

namespace tk {

class PopupMenu : public Menu {
public:
    using Menu::Menu;

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    bool autoPopup() const { return m_autoPopup; }
    void setAutoPopup(bool autoPopup) { m_autoPopup = autoPopup; }
    Component* popupComponent() const { return m_popupComponent; }
    void setPopupComponent(Component* component) { m_popupComponent = component; }

    // Shows the menu at a screen point and runs the chosen item's OnClick.
    virtual void popup(int x, int y);

    NotifyEvent onPopup;

protected:
    HMENU createHandle() const override { return CreatePopupMenu(); }

private:
    bool m_autoPopup { true };
    Component* m_popupComponent { nullptr };
};

} // namespace tk
