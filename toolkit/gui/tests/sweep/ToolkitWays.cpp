#include "ToolkitWays.h"

#include "Input.h"

#include "ScreenInput.h"
#include "toolkit/gui/WinControl.h"

namespace tk::sweep {

namespace {

WinControl& focusable(Scene& scene)
{
    return scene.raiserAs<WinControl>();
}

} // namespace

void addToolkitWays(Sweep& sweep)
{
    sweep.addPlacement("TForm", [](Scene& scene, const ClassInfo& info) {
        auto* form = dynamic_cast<Form*>(info.create(nullptr));
        scene.adoptForm(form);
        scene.setRaiser(form, nullptr);
    });
    sweep.addWays("TControl", "OnClick", {
        { "Click", [](Scene& scene) { clickControl(scene.raiserAs<Control>()); } },
    });
    sweep.addWays("TWinControl", "OnEnter", {
        { "Click", [](Scene& scene) { clickControl(focusable(scene)); }, [](Scene& scene) { scene.sibling().setFocus(); } },
        { "ShiftTab", [](Scene&) { testsupport::pressKey(VK_TAB, { VK_SHIFT }); },
            [](Scene& scene) { focusable(scene).setTabStop(true); scene.sibling().setFocus(); } },
        { "SetFocus", [](Scene& scene) { focusable(scene).setFocus(); }, [](Scene& scene) { scene.sibling().setFocus(); } },
    });
    sweep.addWays("TWinControl", "OnExit", {
        { "ClickAnother", [](Scene& scene) { clickControl(scene.sibling()); }, [](Scene& scene) { scene.sibling(); focusable(scene).setFocus(); } },
        { "Tab", [](Scene&) { testsupport::pressKey(VK_TAB); },
            [](Scene& scene) { focusable(scene).setTabStop(true); scene.sibling(); focusable(scene).setFocus(); } },
        { "Hide", [](Scene& scene) { focusable(scene).setVisible(false); }, [](Scene& scene) { focusable(scene).setFocus(); } },
        { "Removal", [](Scene& scene) { focusable(scene).setParent(nullptr); }, [](Scene& scene) { focusable(scene).setFocus(); } },
    });
}

} // namespace tk::sweep
