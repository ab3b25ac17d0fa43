#pragma once
// The form controller's part that places the form: the frame's size limits, the first show's
// place in the monitor, a caption drag that sticks to the work area's edges (an MDI child's
// to its MDI area's), maximizes the form at the top of the screen or restores a maximized
// form dragged down, and the move and size loop. The window states themselves are
// FrameStateMachine's.

#include "skin/forms/controller/DefaultFrame.h"
#include "skin/forms/objects/SkinObject.h"
#include "skin/forms/controller/WindowMoves.h"
#include "toolkit/gui/Control.h"

#include <windows.h>

namespace skin {

class FormController;

class FramePlacement {
public:
    explicit FramePlacement(FormController& controller);

    // A move or size loop runs.
    bool inSizeMove() const { return m_inSizeMove; }
    // The user may size the frame now: sizable, in the normal state and not rolled up.
    bool sizable() const;
    FrameState frameState() const;
    tk::Size minimumSize() const;
    // The form's size when the frame was last fitted to it (a skin applied, a size change).
    tk::Size cachedSize() const { return m_cachedSize; }
    void cacheSize();
    tk::Size maximumSize() const;
    // The monitor's work area, or the whole monitor.
    tk::Rect monitorArea(bool whole) const;
    void applyPositionInMonitor();
    // Where positionInMonitor() puts a form at `bounds`: centred for their size, else where
    // they are.
    tk::Point positionInMonitor(const tk::Rect& bounds) const;
    // The form shows: its first show places it where positionInMonitor() says.
    void showing();
    // Where a form of `size` dragged to `position` goes while its edges (with a layered
    // border around it, the border's) stick to the work area's, or to the MDI area's for an MDI
    // child, as the controller's magnet says; screen coordinates.
    tk::Point magneticPosition(tk::Point position, tk::Size size);

    // Caption double clicks, the system's restore and drag commands, the tray's return.
    bool handleCommandMessage(tk::Message& message);
    // Sizing, moving and the size limits of the controller's frame.
    bool handleFrameMessage(tk::Message& message);

private:
    bool doubleClickCaption();
    // The area a dragged form's edges stick to.
    tk::Rect magnetArea() const;
    // Keeps the dragged form's rectangle; false when a restore's handlers deleted the form.
    bool moving(RECT& rect);
    void dragMoveEnded();
    // A step of a size loop that shows the window's contents while it is dragged.
    void sizing(tk::Message& message);
    void sized();
    bool fullBorderShows() const;

    FormController& m_controller;
    bool m_inSizeMove { false };
    // The size loop shows the window's contents at every step (the system's setting when the
    // loop began).
    bool m_fullDrag { false };
    tk::Size m_cachedSize {};
    // Set until the form first shows.
    bool m_startShow { true };
    // The form was dragged above its work area: it maximizes when the drag ends.
    bool m_canMaximize { false };
    // The snapped edges while the form is dragged, and the cursor where they snapped.
    MagneticState m_magnetism;
};

} // namespace skin
