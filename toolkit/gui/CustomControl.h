#pragma once
// A windowed control that draws itself: paint() runs for every WM_PAINT, on the DC that
// WM_PAINT's wParam names when it names one, so the control can be painted into any DC.

#include "toolkit/gui/WinControl.h"

namespace tk {

class CustomControl : public WinControl {
public:
    explicit CustomControl(Component* owner = nullptr);

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

protected:
    virtual void paint(HDC dc);
    void paintWindow(HDC dc) override;
    bool paintsItself() const override { return true; }
};

} // namespace tk
