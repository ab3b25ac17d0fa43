#include "toolkit/gui/MainMenu.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/Form.h"

namespace tk {

const ClassInfo& MainMenu::staticClassInfo()
{
    static const ClassInfo info("TMainMenu", &Menu::staticClassInfo(), {}, [](Component* owner) { return new MainMenu(owner); });
    return info;
}

void MainMenu::menuChanged()
{
    if (!handleAllocated())
        return;
    Menu::menuChanged();
    // The forms that show this menu take the new one.
    for (Form* form : application().forms())
        if (form->menu() == this && form->handleAllocated())
            form->showMenu();
}

} // namespace tk
