// Controls whose windows the system moves and sizes at once, as a deferred placement does: the
// move's message comes first and already finds the new size, so the control's OnResize runs
// within it. A handler that deletes the control there ends the move's own work.

#include "ControlScreenTest.h"

#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinSlider.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/tests/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct MovedControl {
    const char* name;
    std::function<tk::WinControl*(tk::Form&)> place;
};

TEST(SystemMoveDeletions, AControlWhoseResizeHandlerDeletesItStopsWithinTheMove)
{
    const MovedControl controls[] = {
        { "panel", [](tk::Form& form) { return tk::test::place<skin::SkinPanel>(form, 20, 20, 120, 80); } },
        { "slider", [](tk::Form& form) { return tk::test::place<skin::SkinSlider>(form, 20, 20, 150, 25); } },
        { "flat check box", [](tk::Form& form) { return tk::test::place<skin::SkinCheckRadioBox>(form, 20, 20, 120, 20); } },
    };
    for (const MovedControl& moved : controls) {
        SCOPED_TRACE(moved.name);
        skin::test::ControlForm form(L"Перемещение", 300, 200);
        const tk::ComponentWatch<tk::WinControl> control(moved.place(form));
        form.showInFront();
        int resizes = 0;
        control->onResize = [&](tk::Persistent*) {
            ++resizes;
            delete control.get();
        };
        SetWindowPos(control->handle(), nullptr, 30, 30, 160, 90, SWP_NOZORDER | SWP_NOACTIVATE);
        tk::test::pumpFor(50);
        EXPECT_EQ(resizes, 1);
        EXPECT_FALSE(control);
    }
}

} // namespace
