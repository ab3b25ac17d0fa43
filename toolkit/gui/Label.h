#pragma once
// A caption on its parent: aligned horizontally and vertically, optionally word-wrapped
// and transparent, sized to its text while autoSize is on.

#include "toolkit/gui/GraphicControl.h"

namespace tk {

class Label : public GraphicControl {
public:
    explicit Label(Component* owner = nullptr);

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    Alignment alignment() const { return m_alignment; }
    void setAlignment(Alignment alignment);
    TextLayout layout() const { return m_layout; }
    void setLayout(TextLayout layout);
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wordWrap);
    bool transparent() const { return m_transparent; }
    void setTransparent(bool transparent);
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize);
    // The control that takes the focus when the caption's accelerator is pressed.
    WinControl* focusControl() const { return m_focusControl; }
    void setFocusControl(WinControl* control);
    bool showAccelChar() const { return m_showAccelChar; }
    void setShowAccelChar(bool show);

    void loaded() override;

protected:
    // Draws (or, with DT_CALCRECT in flags, measures) the caption; controls that draw
    // text their own way override it.
    virtual void doDrawText(RECT& rect, UINT flags);
    UINT textFlags() const;
    void paint() override;
    void adjustBounds();
    // Sizes the label to its text (when auto-sized) and repaints it: after a change of what it
    // shows. Its OnResize may delete it: its callers end with it.
    void fitText();
    void cmTextChanged(Message& message) override;
    void cmFontChanged(Message& message) override;
    void cmHitTest(Message& message) override;
    void cmDialogChar(Message& message) override;
    void notification(Component* component, Operation operation) override;

private:
    Alignment m_alignment { Alignment::Left };
    TextLayout m_layout { TextLayout::Top };
    bool m_wordWrap { false };
    bool m_transparent { false };
    bool m_autoSize { true };
    bool m_showAccelChar { true };
    WinControl* m_focusControl { nullptr };
};

} // namespace tk
