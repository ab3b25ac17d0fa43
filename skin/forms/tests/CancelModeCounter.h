#pragma once
// A skinned control that counts the cancel-mode messages it gets, and calls onCancel for each:
// the tests of what ends the mouse modes of a form's controls.

#include "skin/controls/SkinControl.h"
#include "toolkit/gui/Messages.h"

#include <functional>

namespace skin::test {

class CancelModeCounter : public SkinControl {
public:
    using SkinControl::SkinControl;
    int cancels { 0 };
    std::function<void()> onCancel;

protected:
    void wndProc(tk::Message& message) override
    {
        if (message.msg != tk::cm::CancelMode) {
            SkinControl::wndProc(message);
            return;
        }
        ++cancels;
        if (onCancel)
            onCancel();
    }
};

} // namespace skin::test
