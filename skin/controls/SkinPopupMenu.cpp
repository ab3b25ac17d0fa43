#include "skin/controls/SkinPopupMenu.h"

#include "skin/controls/SkinControlNames.h"
#include "skin/controls/SkinMenus.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/Form.h"

namespace skin {

const tk::ClassInfo& SkinPopupMenu::staticClassInfo()
{
    static const tk::ClassInfo info(std::string(controlNames::skinPopupMenuClass), &tk::PopupMenu::staticClassInfo(),
        {}, [](tk::Component* owner) { return new SkinPopupMenu(owner); });
    return info;
}

tk::Form* SkinPopupMenu::showingForm() const
{
    if (m_componentForm)
        return m_componentForm;
    tk::Component* owner = this->owner();
    auto* form = dynamic_cast<tk::Form*>(owner);
    if (!form && owner)
        form = dynamic_cast<tk::Form*>(owner->owner());
    if (form && form->formStyle() == tk::FormStyle::MdiChild)
        return tk::application().mainForm();
    return form;
}

void SkinPopupMenu::popup(int x, int y)
{
    onPopup(this);
    skinMenus().popup(showingForm(), items(), nullptr, { x, y });
}

bool SkinPopupMenu::popup(tk::WinControl& control, tk::Point screenPoint)
{
    onPopup(this);
    return skinMenus().popup(showingForm(), items(), &control, screenPoint);
}

bool SkinPopupMenu::popupFromRect(tk::WinControl& control, const tk::Rect& screenRect, bool popupUp)
{
    onPopup(this);
    return skinMenus().popupFromRect(showingForm(), items(), &control, screenRect, popupUp);
}

} // namespace skin
