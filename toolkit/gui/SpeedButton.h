#pragma once
// A windowless button with a glyph and a caption. A flat button shows its frame only
// while the mouse is over it; a button of a group (groupIndex > 0) stays down when
// clicked and lets the other buttons of its group up.

#include "toolkit/graphics/Bitmap.h"
#include "toolkit/gui/GraphicControl.h"

namespace tk {

class SpeedButton : public GraphicControl {
public:
    explicit SpeedButton(Component* owner = nullptr);

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    // The glyph is drawn transparently: its bottom-left pixel's colour does not show.
    const Bitmap& glyph() const { return m_glyph; }
    void setGlyph(const Graphic& glyph);
    bool flat() const { return m_flat; }
    void setFlat(bool flat);
    bool down() const { return m_down; }
    void setDown(bool down);
    int groupIndex() const { return m_groupIndex; }
    void setGroupIndex(int index) { m_groupIndex = index; }
    bool allowAllUp() const { return m_allowAllUp; }
    void setAllowAllUp(bool allow) { m_allowAllUp = allow; }
    bool pressed() const { return m_pressed; }

    void click() override;

protected:
    void paint() override;
    void mouseDown(MouseButton button, ShiftState shift, int x, int y) override;
    void mouseUp(MouseButton button, ShiftState shift, int x, int y) override;
    void cmMouseEnter(Message& message) override;
    void cmMouseLeave(Message& message) override;
    void cmTextChanged(Message& message) override;
    void cmEnabledChanged(Message& message) override;

private:
    Bitmap m_glyph;
    bool m_flat { false };
    bool m_down { false };
    bool m_pressed { false };
    int m_groupIndex { 0 };
    bool m_allowAllUp { false };
};

} // namespace tk
