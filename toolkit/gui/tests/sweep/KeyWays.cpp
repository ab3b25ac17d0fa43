// Keys pressed in a focused windowed control: a letter, with Alt, and the dialog keys that the
// message loop offers the form first.

#include "WayHelpers.h"

#include "ScreenInput.h"

namespace tk::sweep {

void addKeyWays(Sweep& sweep)
{
    const Way letter { "Letter", [](Scene&) { testsupport::pressKey('K'); }, focusRaiser };
    const Way altLetter { "AltLetter", [](Scene&) { testsupport::pressKey('K', { VK_MENU }); }, focusRaiser };
    const Way escape { "Escape", [](Scene&) { testsupport::pressKey(VK_ESCAPE); }, focusRaiser };
    const Way enter { "Enter", [](Scene&) { testsupport::pressKey(VK_RETURN); }, focusRaiser };
    const Way arrow { "Arrow", [](Scene&) { testsupport::pressKey(VK_DOWN); }, focusRaiser };
    sweep.addWays("TWinControl", "OnKeyDown", { letter, altLetter, escape, enter, arrow });
    sweep.addWays("TWinControl", "OnKeyUp", { letter, altLetter, escape });
    sweep.addWays("TWinControl", "OnKeyPress", { letter, enter, escape });
}

} // namespace tk::sweep
