/*
 * Fills a popup request and hands it to skinMenus(), which puts the menu on screen. The public
 * overloads differ only in the position, control and flags they set; show() adds the items, skin
 * data and close handler, plus a controller or a form. The request also carries results back:
 * after the call, show() reads the skin data and the taken flag from it.
 */
#include "skin/controls/SkinPopupMenu.h"

#include "skin/controls/SkinControlNames.h"
#include "skin/controls/SkinMenusSeam.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/Form.h"

namespace skin {

const tk::ClassInfo& SkinPopupMenu::staticClassInfo()
{
    using M = SkinPopupMenu;
    static const tk::ClassInfo info(std::string(controlNames::skinPopupMenuClass), &tk::PopupMenu::staticClassInfo(),
        {
            tk::componentProperty<M>("SkinData", &M::skinData, &M::setSkinData),
            tk::eventProperty<M>("OnMenuClose", &M::onMenuClose),
        },
        [](tk::Component* owner) { return new SkinPopupMenu(owner); });
    return info;
}

void SkinPopupMenu::setComponentForm(tk::Form* form)
{
    m_componentForm.reset(form);
}

void SkinPopupMenu::setSkinData(SkinData* skinData)
{
    m_skinData.reset(skinData);
}

// Looks at most two levels up: the owner, then the owner's owner. Anything deeper gives null,
// while an MDI child is replaced by the application's main form.
tk::Form* SkinPopupMenu::owningForm() const
{
    tk::Component* owner = this->owner();
    auto* form = dynamic_cast<tk::Form*>(owner);
    if (!form && owner)
        form = dynamic_cast<tk::Form*>(owner->owner());
    if (form && form->formStyle() == tk::FormStyle::MdiChild)
        return tk::application().mainForm();
    return form;
}

bool SkinPopupMenu::show(SkinPopupRequest& request)
{
    // OnPopup, and the messages handled while the first level fades in, may delete this menu
    // (with the form that owns it), and OnPopup the control the menu pops up from.
    tk::ComponentWatch<SkinPopupMenu> alive(this);
    tk::ComponentWatch<tk::WinControl> control(request.control);
    onPopup(this);
    // A null request.control means none was given, which is fine; a watch that has gone null while
    // the pointer has not means the control was destroyed.
    if (!alive || (request.control && !control))
        return false;
    // Members are read only after OnPopup, so changes its handler makes still count. A form is
    // looked up only without a controller, and an explicitly set one beats the owner's.
    request.controller = m_skinComponent.get();
    if (!request.controller)
        request.form = m_componentForm ? m_componentForm.get() : owningForm();
    request.items = &items();
    request.skinData = m_skinData.get();
    request.onMenuClose = onMenuClose;
    const bool shown = skinMenus().popupMenu(request);
    // From here on members are touched again, so a destroyed menu must leave first, even if it was
    // shown.
    if (!alive)
        return false;
    if (request.skinData != m_skinData.get())
        setSkinData(request.skinData);
    if (request.taken)
        m_popupPoint = { request.screen.left, request.screen.top };
    return shown;
}

void SkinPopupMenu::popup(int x, int y)
{
    SkinPopupRequest request;
    // A point travels as an empty rectangle: (40, 60) becomes { 40, 60, 40, 60 }, and show()
    // stores its left and top as the popup point.
    request.screen = { x, y, x, y };
    show(request);
}

bool SkinPopupMenu::popup(tk::WinControl& control, tk::Point screenPoint)
{
    SkinPopupRequest request;
    request.control = &control;
    request.screen = { screenPoint.x, screenPoint.y, screenPoint.x, screenPoint.y };
    request.needsSkin = true;
    return show(request);
}

bool SkinPopupMenu::popupFromRect(tk::WinControl& control, const tk::Rect& screenRect, bool popupUp)
{
    SkinPopupRequest request;
    request.control = &control;
    request.screen = screenRect;
    request.fromRect = true;
    request.popupUp = popupUp;
    return show(request);
}

bool SkinPopupMenu::popupFromRect(const tk::Rect& screenRect, bool popupUp)
{
    SkinPopupRequest request;
    request.screen = screenRect;
    request.fromRect = true;
    request.popupUp = popupUp;
    return show(request);
}

} // namespace skin
