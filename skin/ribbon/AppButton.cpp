/*
 * Routes presses and keys to the ribbon's application menu if there is one, and otherwise leaves
 * them to SkinMenuButton. The ribbon is only watched, not owned, so hasAppMenu is asked anew at
 * each action. Base handlers run before the button's own key handling and may delete it, hence the
 * watches on itself.
 */
#include "skin/ribbon/AppButton.h"

#include "skin/ribbon/AppMenu.h"
#include "skin/ribbon/Ribbon.h"
#include "skin/ribbon/RibbonNames.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

namespace skin {

const tk::ClassInfo& AppButton::staticClassInfo()
{
    static const tk::ClassInfo info(std::string(ribbonNames::appButtonClass), &SkinMenuButton::staticClassInfo(), {},
        [](tk::Component* owner) { return new AppButton(owner); });
    return info;
}

AppButton::AppButton(tk::Component* owner)
    : SkinMenuButton(owner)
{
}

void AppButton::setRibbon(Ribbon* ribbon) { m_ribbon.reset(ribbon); }

bool AppButton::hasAppMenu() const { return m_ribbon && m_ribbon->appMenu(); }

// With an application menu any point of the button opens it; otherwise the base decides by
// position.
bool AppButton::canMenuTrack(int x, int y) { return hasAppMenu() || SkinMenuButton::canMenuTrack(x, y); }

void AppButton::trackMenu()
{
    if (!hasAppMenu()) {
        SkinMenuButton::trackMenu();
        return;
    }
    setDownState(true);
    m_ribbon->showAppMenu();
}

void AppButton::mouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y)
{
    // A press while the menu shows closes it instead of pressing the button.
    if (button == tk::MouseButton::Left && hasAppMenu() && m_ribbon->appMenuShown()) {
        m_ribbon->hideAppMenu();
        return;
    }
    SkinMenuButton::mouseDown(button, shift, x, y);
}

// Claims the arrow keys, which a dialog would otherwise use to move the focus, so that they reach
// keyDown.
void AppButton::wmGetDlgCode(tk::Message& message) { message.result = DLGC_WANTARROWS; }

void AppButton::keyDown(WORD& key, tk::ShiftState shift)
{
    // The key handler may delete the button.
    const tk::ComponentWatch<AppButton> alive(this);
    SkinMenuButton::keyDown(key, shift);
    if (!alive)
        return;
    // The key is passed by reference, so a handler that sets it to 0 suppresses these actions.
    switch (key) {
    case VK_DOWN:
    case VK_SPACE:
        dropDown();
        break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
        if (m_ribbon && m_ribbon->canFocus())
            m_ribbon->setFocus();
        break;
    default:
        break;
    }
}

void AppButton::wndProc(tk::Message& message)
{
    const tk::ComponentWatch<AppButton> alive(this);
    SkinMenuButton::wndProc(message);
    // Return acts on release, and keyDown has no case for it.
    if (alive && message.msg == WM_KEYUP && message.wParam == VK_RETURN)
        dropDown();
}

} // namespace skin
