/*
 * Shows a context menu and runs the chosen item. popup() first runs OnPopup, then waits in the
 * system's menu loop until the user chooses or dismisses, and only then clicks the item.
 */
#include "toolkit/gui/PopupMenu.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"
#include "toolkit/gui/Application.h"
#include "toolkit/base/ComponentWatch.h"

namespace tk {

const ClassInfo& PopupMenu::staticClassInfo()
{
    static const ClassInfo info("TPopupMenu", &Menu::staticClassInfo(),
        {
            property<PopupMenu>("AutoPopup", &PopupMenu::autoPopup, &PopupMenu::setAutoPopup).defaultValue(true),
            eventProperty<PopupMenu>("OnPopup", &PopupMenu::onPopup),
        },
        [](Component* owner) { return new PopupMenu(owner); });
    return info;
}

void PopupMenu::popup(int x, int y)
{
    // OnPopup may delete the menu: then nothing shows.
    const ComponentWatch<PopupMenu> alive(this);
    onPopup(this);
    if (!alive)
        return;
    HWND window = application().handle();
    // Without the foreground window, the menu would not close when the user clicks outside it.
    SetForegroundWindow(window);
    // TPM_RETURNCMD makes the call return the chosen command, or 0 when the menu is dismissed,
    // instead of posting WM_COMMAND.
    const UINT command = static_cast<UINT>(TrackPopupMenuEx(handle(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, x, y, window, nullptr));
    // The empty message forces a task switch to the window, so that the next menu does not vanish
    // at once.
    PostMessageW(window, WM_NULL, 0, 0);
    if (MenuItem* item = MenuItem::findCommand(command))
        item->click();
}

} // namespace tk
