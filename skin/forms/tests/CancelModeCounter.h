#pragma once
// A skinned control that counts the cancel-mode messages it gets: the tests of what ends the
// mouse modes of a form's controls.

#include "skin/controls/SkinControl.h"
#include "toolkit/gui/Messages.h"

namespace skin::test {

class CancelModeCounter : public SkinControl {
public:
    using SkinControl::SkinControl;
    int cancels { 0 };

protected:
    void wndProc(tk::Message& message) override
    {
        cancels += message.msg == tk::cm::CancelMode;
        SkinControl::wndProc(message);
    }
};

} // namespace skin::test
