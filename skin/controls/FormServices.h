#pragma once
// What the controls ask of the skinned forms and menus: the form-skinning component's skin
// data, the skinned popup menu and the images menu. The controls hold only these small types;
// a form library installs the real showing and lookups through setFormServices(). Until then
// the null services answer: no form is skinned, and no menu shows.

#include "toolkit/base/Component.h"
#include "toolkit/base/Rect.h"

#include <functional>
#include <string>
#include <vector>

namespace tk {
class Form;
class ImageList;
class WinControl;
} // namespace tk

namespace skin {

class ResourceStrings;
class SkinData;

// An item of a popup menu; the caption "-" makes a separator.
struct MenuItem {
    std::wstring caption;
    bool enabled { true };
    std::function<void()> onClick;

    bool isSeparator() const { return caption == L"-"; }
};

// A popup menu shown through the skin menu of a form-skinning component. Controls that link
// one ask for its free notification, so that they forget it when it goes.
class SkinPopupMenu : public tk::Component {
public:
    explicit SkinPopupMenu(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    std::vector<MenuItem> items;
    // The form whose form-skinning component shows the menu.
    tk::Form* componentForm { nullptr };
    std::function<void()> onPopup;

    // Shows the menu at a screen point for the control; answers whether it showed (only on a
    // form with a form-skinning component that has skin data).
    bool popup(tk::WinControl& control, tk::Point screenPoint);
    // Shows it below the screen rectangle (above with popupUp); when the menu closes the
    // control gets msg::CloseSkinMenu.
    bool popupFromRect(tk::WinControl& control, const tk::Rect& screenRect, bool popupUp);
};

// An item of an images menu: a caption and an index into the menu's images.
struct ImagesMenuItem {
    std::wstring caption;
    int imageIndex { -1 };
};

// A callback that a linked control sets for itself and takes back when the link ends; a
// control takes back only its own, so that another control's stays.
class LinkedCallback {
public:
    void set(const tk::Component* control, std::function<void()> call)
    {
        m_control = control;
        m_call = std::move(call);
    }
    void clearFor(const tk::Component* control)
    {
        if (m_control == control)
            set(nullptr, {});
    }
    explicit operator bool() const { return static_cast<bool>(m_call); }
    void operator()() const
    {
        if (m_call)
            m_call();
    }

private:
    const tk::Component* m_control { nullptr };
    std::function<void()> m_call;
};

// A grid of images to pick one from. Controls that link one ask for its free notification.
class SkinImagesMenu : public tk::Component {
public:
    explicit SkinImagesMenu(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    tk::ImageList* images { nullptr };
    std::vector<ImagesMenuItem> items;
    int itemIndex { -1 };
    std::function<void()> onMenuPopup;
    // After an item click that changed itemIndex.
    LinkedCallback onInternalChange;
    // When the popup window closes.
    LinkedCallback onInternalMenuClose;

    // The item at itemIndex, or null when it is out of range.
    const ImagesMenuItem* selectedItem() const;
    // Fires onMenuPopup and opens the grid at the screen rectangle when there are images to
    // show; answers whether it opened.
    bool popupFromRect(const tk::Rect& screenRect);
};

struct FormServices {
    // The skin data of the form's form-skinning component, or null.
    std::function<SkinData*(const tk::Form& form)> formSkinData;
    // The resource strings of that skin data, or null when it has none.
    std::function<const ResourceStrings*(const tk::Form& form)> formResourceStrings;
    std::function<bool(SkinPopupMenu& menu, tk::WinControl& control, tk::Point screenPoint)> showPopup;
    std::function<bool(SkinPopupMenu& menu, tk::WinControl& control, const tk::Rect& screenRect, bool popupUp)>
        showPopupFromRect;
    std::function<bool(SkinImagesMenu& menu, const tk::Rect& screenRect)> showImagesMenu;
};

// The services in use; every entry of the null services answers "none" or "not shown".
const FormServices& formServices();
// Installs services (entries left empty answer as the null ones); an empty set restores
// the null services.
void setFormServices(FormServices services);

// The skin data of the form's form-skinning component, or null.
SkinData* formSkinData(const tk::Form* form);
const ResourceStrings* formResourceStrings(const tk::Form* form);

} // namespace skin
