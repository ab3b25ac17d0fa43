#include "Input.h"

#include "ScreenInput.h"

#include <vector>

namespace tk::sweep {

POINT screenCentre(const Control& control)
{
    return control.clientToScreen({ control.width() / 2, control.height() / 2 });
}

void clickControl(const Control& control, int clicks)
{
    const POINT at = screenCentre(control);
    std::vector<INPUT> inputs { testsupport::screenMouseInput(at) };
    for (int i = 0; i < clicks; ++i) {
        inputs.push_back(testsupport::screenMouseInput(at, MOUSEEVENTF_LEFTDOWN));
        inputs.push_back(testsupport::screenMouseInput(at, MOUSEEVENTF_LEFTUP));
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

} // namespace tk::sweep
