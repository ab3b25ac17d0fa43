#pragma once
// The menu bar of a form.

#include "toolkit/gui/Menu.h"

namespace tk {

class Form;

class MainMenu : public Menu {
public:
    using Menu::Menu;

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    void menuChanged() override;

protected:
    HMENU createHandle() const override { return CreateMenu(); }
};

} // namespace tk
