#pragma once
// The two skinned scroll bars an MDI form shows over its MDI area instead of the system's:
// a bar shows while some visible child reaches out of the area along its axis, placed along
// the area's bottom or right edge, with the area's extent as its page and the children's
// overhang before the area's start as its position. Scrolling, by the arrows (10 pixels),
// a page or the thumb, moves every visible child by the change. No bar shows while a child is
// maximized or the controller's showMdiScrollBars() is off.

#include "toolkit/base/ComponentWatch.h"

#include <windows.h>

namespace skin {

class FormController;
class SkinData;
class SkinScrollBar;

class MdiScrollBars {
public:
    explicit MdiScrollBars(FormController& controller);
    ~MdiScrollBars();
    MdiScrollBars(const MdiScrollBars&) = delete;
    MdiScrollBars& operator=(const MdiScrollBars&) = delete;

    // Makes each bar that does not exist yet, hidden, on the form, with the controller's skin.
    void create();
    void setSkinData(SkinData* store);
    // Shows and hides the bars as the children need them and places them; with updateRange
    // each visible bar takes its range, page and position from the children anew.
    void check(bool updateRange);
    // Places the visible bars along the MDI area's edges.
    void align();
    // A child moved, changed size or showed: the bars follow, unless the bars are moving the
    // children themselves. A child that is hiding or going (leaving) counts no more.
    void childMoved(HWND leaving);

    SkinScrollBar* horizontal() const { return m_horizontal.get(); }
    SkinScrollBar* vertical() const { return m_vertical.get(); }

private:
    SkinScrollBar* makeBar(bool horizontal);
    // A bar's position changed by the user: the children move by the change.
    void scrolled(bool horizontal);
    // The arrows step by 10 pixels.
    void step(bool horizontal, int delta);
    void offsetChildren(int dx, int dy);
    void setBarVisible(SkinScrollBar& bar, bool visible);

    FormController& m_controller;
    tk::ComponentWatch<SkinScrollBar> m_horizontal;
    tk::ComponentWatch<SkinScrollBar> m_vertical;
    int m_oldHorizontalPosition { 0 };
    int m_oldVerticalPosition { 0 };
    bool m_movingChildren { false };
    HWND m_leavingChild { nullptr };
};

} // namespace skin
