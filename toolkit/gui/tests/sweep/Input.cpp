/*
 * Turns controls and form frames into screen points and sends real mouse input there through
 * SendInput. Points are worked out from the window's current place, so a point taken before a move
 * or resize is stale. The senders only queue input; handlers run once messages are pumped.
 */
#include "Input.h"

#include "Scene.h"

#include <vector>

namespace tk::sweep {

POINT screenCentre(const Control& control)
{
    return screenPoint(control, { control.width() / 2, control.height() / 2 });
}

POINT screenPoint(const Control& control, POINT clientPoint)
{
    return control.clientToScreen(clientPoint);
}

POINT captionPoint(Form& form)
{
    RECT bounds {};
    GetWindowRect(form.handle(), &bounds);
    // A third of the width keeps clear of the buttons on the right: a window from 100 to 400 gives
    // x 200.
    return { bounds.left + (bounds.right - bounds.left) / 3, bounds.top + GetSystemMetrics(SM_CYCAPTION) / 2 + 2 };
}

POINT frameButtonPoint(Form& form, LRESULT hitTest)
{
    HWND window = form.handle();
    RECT bounds {};
    GetWindowRect(window, &bounds);
    const int y = bounds.top + GetSystemMetrics(SM_CYCAPTION) / 2 + 2;
    // Asks the window itself, from the right edge leftwards, so the first hit is the button's
    // right edge: a hit at 490 returns 486, inside it.
    for (int x = bounds.right - 2; x > bounds.left; --x)
        if (SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == hitTest)
            return { x - 4, y };
    return { bounds.right - 12, y };
}

// A move onto the spot where the cursor already rests raises no mouse message: a case that
// follows one which left the cursor there would never see the mouse arrive, so it comes from a
// pixel beside the spot.
void moveTo(POINT screen)
{
    POINT at {};
    GetCursorPos(&at);
    std::vector<INPUT> inputs;
    // At x 0 the detour goes right to 1, as there may be no pixel to the left.
    if (at.x == screen.x && at.y == screen.y)
        inputs.push_back(testsupport::screenMouseInput({ screen.x > 0 ? screen.x - 1 : screen.x + 1, screen.y }));
    inputs.push_back(testsupport::screenMouseInput(screen));
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void clickAt(POINT screen, int clicks)
{
    std::vector<INPUT> inputs { testsupport::screenMouseInput(screen) };
    // One batch keeps other input from coming between; two clicks make five inputs.
    for (int i = 0; i < clicks; ++i) {
        inputs.push_back(testsupport::screenMouseInput(screen, MOUSEEVENTF_LEFTDOWN));
        inputs.push_back(testsupport::screenMouseInput(screen, MOUSEEVENTF_LEFTUP));
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void clickControl(const Control& control, int clicks)
{
    clickAt(screenCentre(control), clicks);
}

void pressAt(POINT screen, testsupport::MouseButton button)
{
    moveTo(screen);
    testsupport::mouseButton(button, true);
}

void rightClickAt(POINT screen)
{
    INPUT inputs[] = { testsupport::screenMouseInput(screen), testsupport::screenMouseInput(screen, MOUSEEVENTF_RIGHTDOWN),
        testsupport::screenMouseInput(screen, MOUSEEVENTF_RIGHTUP) };
    SendInput(3, inputs, sizeof(INPUT));
}

void endMenuLater(int milliseconds)
{
    Scene::later(milliseconds, [] { EndMenu(); });
}

} // namespace tk::sweep
