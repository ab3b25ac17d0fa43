#pragma once
// The form controller's part that carries out a skinnable form's window states itself:
// normal, maximized into its monitor's work area (or whole monitor), minimized into a slot at
// the bottom-left of the work area (of the MDI area for an MDI child) at the frame's minimum
// size, the bounds to restore, and rolling up to the caption band beside the state. The main
// form, a form that minimizes the application and one that minimizes the system's way hand
// the minimize to the application or the system and keep the state in force. A form that is
// not skinnable uses the system's window states. The layered border follows every change.

#include "skin/forms/objects/SkinObject.h"
#include "skin/forms/controller/WindowStateGeometry.h"
#include "toolkit/base/Rect.h"

#include <optional>

#include <windows.h>

namespace skin {

class FormController;

class FrameStateMachine {
public:
    explicit FrameStateMachine(FormController& controller);
    ~FrameStateMachine();
    FrameStateMachine(const FrameStateMachine&) = delete;
    FrameStateMachine& operator=(const FrameStateMachine&) = delete;

    FormWindowState windowState() const { return m_windowState; }
    // The WindowState property: kept while a layout is read, applied when it is loaded.
    FormWindowState storedWindowState() const { return m_storedWindowState; }
    void setWindowState(FormWindowState state);
    void applyStoredState();
    void changeWindowState(FormWindowState state);

    bool rolledUp() const { return m_rolledUp; }
    void applyRollUp(bool rollUp);
    int rollUpRealHeight() const;

    tk::Point minimizedPosition() const;
    // The corner of the slot the form holds while minimized (its top-left corner less the
    // layered border's offset).
    tk::Point minimizedSlotCorner() const;
    void arrangeMinimizedMdiChildren();
    tk::Rect normalBounds() const;
    void moveForm(int left, int top);
    void setFormBounds(const tk::Rect& bounds);
    void checkAppLayeredBorders();

    // The form shows: the main form hears of the application's restores from now on.
    void formShowing();
    // A form first shown maximized or minimized is centred in its monitor (as
    // positionInMonitor() says) when it is first restored.
    void centreOnFirstRestore() { m_centreOnRestore = true; }
    // The system command to restore: the system restores a window it minimized; a form the
    // controller maximized or minimized is restored by the controller.
    bool restoreCommand();
    // A maximized form dragged down by its caption to `top` with the cursor at `cursorX`:
    // restores it and gives the rectangle it takes under the cursor; nothing when the
    // restore's handlers deleted the form.
    std::optional<tk::Rect> restoreByDrag(int top, int cursorX);

private:
    // A window the application or the system minimized is brought back.
    void restoreMinimizedWindow();
    void doMinimize();
    void doMaximize();
    void doRestore();
    bool minimizesElsewhere() const;
    void placeForm(const tk::Rect& bounds);
    // The form's size did not change: its frame and client area are laid out again anyway.
    void reLayout(tk::Size before);
    // The layered border's sizes while it shows around the form, else none.
    FrameInsets borderInsets() const;
    bool fullBorderShows() const;
    // The layered border follows the form into its new state.
    void followLayeredBorder();
    void tellMdiMainForm(unsigned message, WPARAM wParam = 0);
    void showStatusGrip(bool show);

    FormController& m_controller;
    FormWindowState m_windowState { FormWindowState::Normal };
    FormWindowState m_storedWindowState { FormWindowState::Normal };
    bool m_rolledUp { false };
    // Rolled up while maximized, and rolled up before the form was maximized.
    bool m_maxRollUp { false };
    bool m_rollUpBeforeMaximize { false };
    // The bounds before a maximize or minimize by the controller; empty when none are saved.
    tk::Rect m_oldBounds;
    int m_oldHeight { 0 };
    // How far the minimized form lies from its slot's corner (a layered border's offset).
    tk::Point m_slotOffset;
    bool m_centreOnRestore { false };
    int m_restoreListener { 0 };
};

} // namespace skin
