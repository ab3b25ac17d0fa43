#include "skin/controls/SkinPopupMenu.h"

#include "skin/controls/SkinMenus.h"

namespace skin {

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
