#pragma once
// What the application menu's screen tests share: a form with a form controller, a ribbon
// linked to it and the ribbon's application menu.

#include "skin/controls/tests/ControlScreenTest.h"
#include "skin/forms/controller/FormController.h"
#include "skin/ribbon/AppMenu.h"
#include "skin/ribbon/Ribbon.h"
#include "skin/ribbon/RibbonClasses.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace skin::test {

class AppMenuOnForm : public ::testing::Test {
protected:
    // The form with its controller, ribbon and menu, not shown yet.
    void makeForm(const std::wstring& caption, int width, int height)
    {
        registerRibbonClasses();
        form = std::make_unique<ControlForm>(caption, width, height);
        controller = new FormController(form.get());
        ribbon = new Ribbon(form.get());
        ribbon->setParent(form.get());
        ribbon->setSkinForm(controller);
        menu = new AppMenu(form.get());
        ribbon->setAppMenu(menu);
    }
    static POINT centreOf(const tk::Rect& r) { return { r.left + r.width() / 2, r.top + r.height() / 2 }; }

    std::unique_ptr<ControlForm> form;
    FormController* controller = nullptr;
    Ribbon* ribbon = nullptr;
    AppMenu* menu = nullptr;
};

} // namespace skin::test
