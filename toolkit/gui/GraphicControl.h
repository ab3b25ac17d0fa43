#pragma once
// A control without a window: its parent paints it (WM_PAINT with the parent's DC, its
// origin moved to the control's top left and clipped to its bounds) and routes the
// mouse to it.

#include "toolkit/gui/Control.h"

namespace tk {

class GraphicControl : public Control {
public:
    explicit GraphicControl(Component* owner = nullptr);

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

protected:
    virtual void paint(HDC dc);
    void wmPaint(Message& message) override;
    void cmVisibleChanged(Message& message) override;
};

} // namespace tk
