#pragma once
// A control's window procedure replaced by code, as a program subclasses a control: the event
// "Control.WindowProc" of the sweeps, whose handler runs once the control handled a message
// that the way chooses.

#include "Sweep.h"

#include <functional>
#include <string>

#include <windows.h>

namespace tk::sweep {

// A way of a replaced window procedure: it calls after the raiser's handling of `message`.
Way afterMessage(std::string name, UINT message, std::function<void(Scene&)> raise,
    std::function<void(Scene&)> prepare = {});

// Binds `call` to a window procedure put in front of the raiser's own: it passes every message
// on, and calls once the awaited one was handled. The call may delete the control with this
// procedure: what it needs after is its own.
void replaceWindowProc(Component& raiser, std::function<void()> call);

} // namespace tk::sweep
