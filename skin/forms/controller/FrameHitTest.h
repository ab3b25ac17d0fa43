#pragma once
// The form controller's part that tells the system where the frame's parts lie: the client
// area within the window (the default or the skinned frame's border and caption band around
// it; the whole window inside a full layered border, which draws the frame), and which part
// of the frame lies under the pointer: a sizing edge or corner, the caption, an object (a
// caption button, whose tracking starts there) or the client area.

#include "toolkit/base/Rect.h"
#include "toolkit/gui/Control.h"

namespace skin {

class FormController;

class FrameHitTest {
public:
    explicit FrameHitTest(FormController& controller);

    // The hit-test code of a point in window coordinates.
    int hitTest(tk::Point point);

    // The client area, the hit test and the cursor over the frame.
    bool handleMessage(tk::Message& message);

private:
    int skinHitTest(tk::Point point);

    FormController& m_controller;
};

} // namespace skin
