// Keys pressed in a focused windowed control: a letter, with Alt, and the dialog keys that the
// message loop offers the form first.

#include "WayHelpers.h"

#include "ScreenInput.h"

namespace tk::sweep {

std::vector<Way> keyWays(const std::string& event)
{
    const Way letter { "Letter", [](Scene&) { testsupport::pressKey('K'); }, focusRaiser };
    const Way altLetter { "AltLetter", [](Scene&) { testsupport::pressKey('K', { VK_MENU }); }, focusRaiser };
    const Way escape { "Escape", [](Scene&) { testsupport::pressKey(VK_ESCAPE); }, focusRaiser };
    const Way enter { "Enter", [](Scene&) { testsupport::pressKey(VK_RETURN); }, focusRaiser };
    const Way arrow { "Arrow", [](Scene&) { testsupport::pressKey(VK_DOWN); }, focusRaiser };
    if (event == "OnKeyDown")
        return { letter, altLetter, escape, enter, arrow };
    if (event == "OnKeyUp")
        return { letter, altLetter, escape };
    return { letter, enter, escape };
}

void addKeyWays(Sweep& sweep)
{
    for (const char* event : { "OnKeyDown", "OnKeyUp", "OnKeyPress" })
        sweep.addWays("TWinControl", event, keyWays(event));
}

} // namespace tk::sweep
