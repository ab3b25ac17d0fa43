#pragma once
// A control without a window: its parent paints it (WM_PAINT with the parent's DC, its
// origin moved to the control's top left and clipped to its bounds, drawn through canvas())
// and routes the mouse to it.

#include "toolkit/gui/Control.h"
#include "toolkit/gui/ControlCanvas.h"

namespace tk {

class GraphicControl : public Control {
public:
    explicit GraphicControl(Component* owner = nullptr);

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    // The canvas of the paint in progress, set up with the control's font and colour.
    ControlCanvas& canvas() { return m_canvas; }

protected:
    virtual void paint();
    void wmPaint(Message& message) override;
    void cmVisibleChanged(Message& message) override;

private:
    ControlCanvas m_canvas { *this };
};

} // namespace tk
