#pragma once
// What a form controller asks of the window-state library beyond normal, maximized,
// minimized and rolled up, which it carries out itself: the tray round trip. The
// controller's own is FrameTray; tests put a recording one in its place.

namespace skin {

class FormWindowStates {
public:
    virtual ~FormWindowStates() = default;

    // The minimize-to-tray command: the form hides and the tray icon shows.
    virtual void minimizeToTray() {}
    // The form comes back from the tray.
    virtual void restoreFromTray() {}
};

} // namespace skin
