#pragma once
// The small window that shows a control's hint near the mouse.

#include "toolkit/gui/CustomControl.h"

#include <string>

namespace tk {

class HintWindow : public CustomControl {
public:
    explicit HintWindow(Component* owner = nullptr);

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    // Shows the text with its top left at the screen point, kept on the screen.
    virtual void activateHint(const std::wstring& text, POINT topLeft);
    void releaseHint();
    bool active() const { return handleAllocated() && IsWindowVisible(const_cast<HintWindow*>(this)->handle()); }
    // The size the text needs, wrapped at maxWidth.
    SIZE calcHintSize(const std::wstring& text, int maxWidth);

protected:
    void createParams(CreateParams& params) override;
    void paint() override;
    void cmVisibleChanged(Message& message) override;
    void cmHitTest(Message& message) override { message.result = 0; }
};

} // namespace tk
