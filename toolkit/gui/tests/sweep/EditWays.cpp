// The text of an edit changed: typed, set by a program, and for a memo set line by line.

#include "WayHelpers.h"

#include "ScreenInput.h"
#include "toolkit/gui/Memo.h"

namespace tk::sweep {

void addEditWays(Sweep& sweep)
{
    const Way typing { "Typing", [](Scene&) { testsupport::typeText(L"x"); }, focusRaiser };
    const Way setText { "SetText", [](Scene& scene) { raiserControl(scene).setText(L"Swept"); } };
    const Way paste { "Paste", [](Scene&) { testsupport::pressKey('V', { VK_CONTROL }); },
        [](Scene& scene) {
            raiserControl(scene).setText(L"Swept");
            focusRaiser(scene);
            testsupport::pressKey('C', { VK_CONTROL });
            settleInput();
        } };
    // A single-line edit's window tells of text set by code itself, from within the setting,
    // which goes on once the window has set it.
    sweep.addWays("TCustomEdit", "OnChange", { typing, inSuite(setText), paste });
    sweep.addWays("TMemo", "OnChange", {
        typing, setText, paste,
        { "SetLines", [](Scene& scene) { scene.raiserAs<Memo>().lines().setText("First\nSecond"); } },
    });
    // A memo takes Tab as text, and Escape takes its focus away before the key goes up.
    sweep.addWays("TMemo", "OnExit", without(focusLeavingWays(), "Tab"));
    sweep.addWays("TMemo", "OnKeyUp", without(keyWays("OnKeyUp"), "Escape"));
}

} // namespace tk::sweep
