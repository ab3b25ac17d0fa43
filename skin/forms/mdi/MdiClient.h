#pragma once
// The form controller's part for an MDI form's client window, the window the MDI children
// live in. Once the form shows (or its frame is switched), the part answers some of the
// client window's messages in place of its own procedure: the client window has no frame and
// paints no non-client area (no sunken edge, no system scroll bars, which the skinned ones of
// MdiScrollBars replace), its background is the controller's (ClientBackground.h), and when
// its size changes the children refit, the background follows and the bars are checked.
//
// The part stops answering when it goes with its controller, when the form goes, and when
// the client window is destroyed; a procedure put in front of the client window's later by
// someone else stays working (see WindowSubclass.h).

#include "skin/forms/mdi/MdiScrollBars.h"
#include "toolkit/gui/Control.h"

#include <memory>

#include <windows.h>

namespace skin {

class FormController;
class WindowSubclass;

class MdiClient {
public:
    explicit MdiClient(FormController& controller);
    ~MdiClient();
    MdiClient(const MdiClient&) = delete;
    MdiClient& operator=(const MdiClient&) = delete;

    // For an MDI form whose client window exists and is not answered for yet: answers for it
    // from now on, makes the scroll bars and lets the client window compute its frame anew.
    void subclass();
    // Whether the part answers for the form's current client window.
    bool subclassed() const;
    // Gives the client window its own procedure back (as far as no one came in front later).
    void release();
    // A skin was applied to the form: the bars take it, the background is painted again and
    // the children refit.
    void skinApplied();

    MdiScrollBars& scrollBars() { return m_scrollBars; }

    // The main form hears that one of its children moved, changed size, showed or went.
    bool handleChildMoved(tk::Message& message);

private:
    bool answer(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
    HWND clientWindow() const;

    FormController& m_controller;
    MdiScrollBars m_scrollBars;
    std::unique_ptr<WindowSubclass> m_subclass;
};

// An MDI child's controller tells the main form that the child moved, changed size, showed,
// hid or went; the message passes on afterwards.
bool reportMdiChildMoved(FormController& controller, tk::Message& message);

} // namespace skin
