#pragma once
// A windowed control that draws itself: paint() runs for every WM_PAINT with canvas() on
// the DC that WM_PAINT's wParam names when it names one, so the control can be painted
// into any DC.

#include "toolkit/gui/ControlCanvas.h"
#include "toolkit/gui/WinControl.h"

namespace tk {

class CustomControl : public WinControl {
public:
    explicit CustomControl(Component* owner = nullptr);

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    // The canvas of the paint in progress, set up with the control's font and colour.
    ControlCanvas& canvas() { return m_canvas; }

protected:
    virtual void paint();
    void paintWindow(HDC dc) override;
    bool paintsItself() const override { return true; }

private:
    ControlCanvas m_canvas { *this };
};

} // namespace tk
