#include "skin/controls/SkinPopupMenu.h"

#include "skin/controls/SkinControlNames.h"
#include "skin/controls/SkinMenus.h"
#include "toolkit/base/ClassInfo.h"

namespace skin {

const tk::ClassInfo& SkinPopupMenu::staticClassInfo()
{
    static const tk::ClassInfo info(std::string(controlNames::skinPopupMenuClass), &tk::PopupMenu::staticClassInfo(),
        {}, [](tk::Component* owner) { return new SkinPopupMenu(owner); });
    return info;
}

bool SkinPopupMenu::popup(tk::WinControl& control, tk::Point screenPoint)
{
    onPopup(this);
    return skinMenus().popup(m_componentForm, items(), &control, screenPoint);
}

bool SkinPopupMenu::popupFromRect(tk::WinControl& control, const tk::Rect& screenRect, bool popupUp)
{
    onPopup(this);
    return skinMenus().popupFromRect(m_componentForm, items(), &control, screenRect, popupUp);
}

} // namespace skin
