/*
 * Input goes through the system's queue, then messages are pumped for a fixed time so the windows
 * handle it, except that both click functions return with their button events still unpumped.
 */
#include "FrameInput.h"

#include "GuiTestSupport.h"
#include "ScreenInput.h"

#include <vector>

namespace skin::sweep {

void moveMouse(POINT screen)
{
    INPUT move = testsupport::screenMouseInput(screen);
    SendInput(1, &move, sizeof(INPUT));
    tk::test::pumpFor(80);
}

void clickAt(POINT screen, int clicks)
{
    moveMouse(screen);
    std::vector<INPUT> inputs;
    for (int i = 0; i < clicks; ++i) {
        inputs.push_back(testsupport::screenMouseInput(screen, MOUSEEVENTF_LEFTDOWN));
        inputs.push_back(testsupport::screenMouseInput(screen, MOUSEEVENTF_LEFTUP));
    }
    // One call keeps other input from coming between the events: two clicks send four, down, up,
    // down, up.
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void rightClickAt(POINT screen)
{
    moveMouse(screen);
    INPUT inputs[] = { testsupport::screenMouseInput(screen, MOUSEEVENTF_RIGHTDOWN),
        testsupport::screenMouseInput(screen, MOUSEEVENTF_RIGHTUP) };
    SendInput(2, inputs, sizeof(INPUT));
}

void pressAt(POINT screen)
{
    moveMouse(screen);
    // This call takes no point, so the pointer must already be there.
    testsupport::leftButton(true);
    tk::test::pumpFor(50);
}

void release()
{
    testsupport::leftButton(false);
    tk::test::pumpFor(50);
}

void press(WORD key, std::initializer_list<WORD> modifiers)
{
    testsupport::pressKey(key, modifiers);
    tk::test::pumpFor(50);
}

} // namespace skin::sweep
