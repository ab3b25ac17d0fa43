#include "toolkit/gui/MainMenu.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/ComponentWatch.h"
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
    // The forms that show this menu take the new one. Each form's frame is measured anew for
    // it, through its window procedure, which a program may have replaced with one that deletes
    // forms: the walk goes on with the forms left.
    const ComponentWatchList<Form> showing(application().forms(), [this](const Form* form) { return form->menu() == this; });
    for (size_t i = 0; i < showing.size(); ++i)
        if (Form* form = showing[i]; form && form->menu() == this && form->handleAllocated())
            form->showMenu();
}

} // namespace tk
