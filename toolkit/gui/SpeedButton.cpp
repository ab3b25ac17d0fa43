/*
 * A button without a window of its own that draws its frame, glyph and caption, and can stay down
 * as one of a group. m_pressed follows the mouse, while m_down is the lasting state; paint() shows
 * either as sunken. click() changes the group state through setDown(), which also raises the other
 * buttons of the group under the same parent. Changes of look only call invalidate(), and paint()
 * draws from the current fields.
 */
#include "toolkit/gui/SpeedButton.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"
#include "toolkit/gui/WinControl.h"

namespace tk {

const ClassInfo& SpeedButton::staticClassInfo()
{
    static const ClassInfo info("TSpeedButton", &GraphicControl::staticClassInfo(),
        {
            property<SpeedButton>("Flat", &SpeedButton::flat, &SpeedButton::setFlat).defaultValue(false),
            property<SpeedButton>("GroupIndex", &SpeedButton::groupIndex, &SpeedButton::setGroupIndex).defaultValue(0),
            property<SpeedButton>("AllowAllUp", &SpeedButton::allowAllUp, &SpeedButton::setAllowAllUp).defaultValue(false),
            property<SpeedButton>("Down", &SpeedButton::down, &SpeedButton::setDown).defaultValue(false),
            objectProperty<SpeedButton>("Glyph", [](const SpeedButton& b) { return &b.glyph(); }),
        },
        [](Component* owner) { return new SpeedButton(owner); });
    return info;
}

SpeedButton::SpeedButton(Component* owner)
    : GraphicControl(owner)
{
    setBounds(0, 0, 23, 22);
    m_glyph.setTransparent(true);
    // Any change of the glyph repaints the button, so setGlyph() need not ask for it.
    m_glyph.onChange = [this](Graphic&) { invalidate(); };
}

void SpeedButton::setGlyph(const Graphic& glyph)
{
    m_glyph.assign(glyph);
    // Set again after the copy, so the glyph is transparent whatever the source was.
    m_glyph.setTransparent(true);
}

void SpeedButton::setFlat(bool flat)
{
    if (flat == m_flat)
        return;
    m_flat = flat;
    invalidate();
}

void SpeedButton::setDown(bool down)
{
    // Group 0 is no group: such a button cannot stay down.
    if (m_groupIndex == 0)
        down = false;
    if (down == m_down)
        return;
    // Unless all may be up, a button that is down rises only when another of its group goes down.
    if (!down && !m_allowAllUp && m_down)
        return;
    m_down = down;
    if (down && parent())
        for (Control* control : parent()->controls())
            if (auto* other = dynamic_cast<SpeedButton*>(control); other && other != this && other->m_groupIndex == m_groupIndex) {
                // Set directly, as setDown(false) would refuse to raise it when m_allowAllUp is
                // off.
                other->m_down = false;
                other->invalidate();
            }
    invalidate();
}

void SpeedButton::click()
{
    // Done before the base class runs OnClick, so the handler sees the new state. Clicking a
    // button that is down raises it if all may be up and otherwise leaves it down.
    if (m_groupIndex != 0) {
        if (m_down && m_allowAllUp)
            setDown(false);
        else
            setDown(true);
    }
    GraphicControl::click();
}

void SpeedButton::mouseDown(MouseButton button, ShiftState shift, int x, int y)
{
    // Only the sunken look starts here; m_down waits for click().
    if (button == MouseButton::Left && enabled()) {
        m_pressed = true;
        invalidate();
    }
    GraphicControl::mouseDown(button, shift, x, y);
}

void SpeedButton::mouseUp(MouseButton button, ShiftState shift, int x, int y)
{
    if (m_pressed) {
        m_pressed = false;
        invalidate();
    }
    GraphicControl::mouseUp(button, shift, x, y);
}

// A flat button's frame follows the mouse. It is asked to repaint before OnMouseEnter and
// OnMouseLeave run, as they may delete the button.
void SpeedButton::cmMouseEnter(Message& message)
{
    if (m_flat)
        invalidate();
    GraphicControl::cmMouseEnter(message);
}

void SpeedButton::cmMouseLeave(Message& message)
{
    if (m_flat)
        invalidate();
    GraphicControl::cmMouseLeave(message);
}

void SpeedButton::cmTextChanged(Message& message)
{
    invalidate();
    message.result = 0;
}

void SpeedButton::cmEnabledChanged(Message& message)
{
    invalidate();
    message.result = 0;
}

void SpeedButton::paint()
{
    Canvas& c = canvas();
    RECT r { 0, 0, width(), height() };
    c.fillRect({ r.left, r.top, r.right, r.bottom });
    const bool sunken = m_pressed || m_down;
    // A flat button gets a thinner edge, and when it is not sunken it has one only under the
    // mouse. Without BF_ADJUST, DrawEdge leaves r as it is.
    if (sunken)
        DrawEdge(c.handle(), &r, m_flat ? BDR_SUNKENOUTER : EDGE_SUNKEN, BF_RECT);
    else if (!m_flat || mouseInside())
        DrawEdge(c.handle(), &r, m_flat ? BDR_RAISEDINNER : EDGE_RAISED, BF_RECT);
    // A sunken button moves its content one pixel right and down.
    const int shift = sunken ? 1 : 0;
    int textLeft = 0;
    if (!m_glyph.empty()) {
        RECT extent = r;
        // DT_CALCRECT draws nothing and only measures; extent.left is 0, so extent.right becomes
        // the text width.
        if (!text().empty())
            canvas().drawText(text(), extent, DT_SINGLELINE | DT_CALCRECT);
        // Glyph, a gap of 4 and the text are centred as one block: at width 100, a 16-pixel glyph
        // and 30 pixels of text make 50, so the glyph starts at 25 and the text at 45.
        const int contentWidth = m_glyph.width() + (text().empty() ? 0 : 4 + extent.right);
        const int x = (width() - contentWidth) / 2 + shift;
        c.draw(x, (height() - m_glyph.height()) / 2 + shift, m_glyph);
        textLeft = x + m_glyph.width() + 4;
    }
    if (!text().empty()) {
        // Without a glyph textLeft is 0, and the caption is centred over the whole button.
        RECT textRect { textLeft ? textLeft : shift, shift, width() + shift, height() + shift };
        canvas().drawText(text(), textRect, DT_SINGLELINE | DT_VCENTER | (m_glyph.empty() ? DT_CENTER : DT_LEFT));
    }
}

} // namespace tk
