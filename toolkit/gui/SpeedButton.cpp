#include "toolkit/gui/SpeedButton.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"
#include "toolkit/gui/TextDrawing.h"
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
        },
        [](Component* owner) { return new SpeedButton(owner); });
    return info;
}

SpeedButton::SpeedButton(Component* owner)
    : GraphicControl(owner)
{
    setBounds(0, 0, 23, 22);
}

SpeedButton::~SpeedButton()
{
    if (m_glyph)
        DeleteObject(m_glyph);
}

void SpeedButton::setGlyph(HBITMAP glyph)
{
    if (m_glyph)
        DeleteObject(m_glyph);
    m_glyph = glyph ? static_cast<HBITMAP>(CopyImage(glyph, IMAGE_BITMAP, 0, 0, 0)) : nullptr;
    invalidate();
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
    if (m_groupIndex == 0)
        down = false;
    if (down == m_down)
        return;
    if (!down && !m_allowAllUp && m_down)
        return;
    m_down = down;
    if (down && parent())
        for (Control* control : parent()->controls())
            if (auto* other = dynamic_cast<SpeedButton*>(control); other && other != this && other->m_groupIndex == m_groupIndex) {
                other->m_down = false;
                other->invalidate();
            }
    invalidate();
}

void SpeedButton::click()
{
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

void SpeedButton::cmMouseEnter(Message& message)
{
    GraphicControl::cmMouseEnter(message);
    if (m_flat)
        invalidate();
}

void SpeedButton::cmMouseLeave(Message& message)
{
    GraphicControl::cmMouseLeave(message);
    if (m_flat)
        invalidate();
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

void SpeedButton::drawGlyph(HDC dc, int x, int y) const
{
    BITMAP info {};
    GetObjectW(m_glyph, sizeof(info), &info);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, m_glyph);
    const COLORREF transparent = GetPixel(source, 0, info.bmHeight - 1);
    TransparentBlt(dc, x, y, info.bmWidth, info.bmHeight, source, 0, 0, info.bmWidth, info.bmHeight, transparent);
    SelectObject(source, old);
    DeleteDC(source);
}

void SpeedButton::paint(HDC dc)
{
    RECT r { 0, 0, width(), height() };
    fillRect(dc, r, color());
    const bool sunken = m_pressed || m_down;
    if (sunken)
        DrawEdge(dc, &r, m_flat ? BDR_SUNKENOUTER : EDGE_SUNKEN, BF_RECT);
    else if (!m_flat || mouseInside())
        DrawEdge(dc, &r, m_flat ? BDR_RAISEDINNER : EDGE_RAISED, BF_RECT);
    const int shift = sunken ? 1 : 0;
    int textLeft = 0;
    if (m_glyph) {
        BITMAP info {};
        GetObjectW(m_glyph, sizeof(info), &info);
        const int contentWidth = info.bmWidth + (text().empty() ? 0 : 4 + measureText(dc, font(), text(), r, DT_SINGLELINE).right);
        const int x = (width() - contentWidth) / 2 + shift;
        drawGlyph(dc, x, (height() - info.bmHeight) / 2 + shift);
        textLeft = x + info.bmWidth + 4;
    }
    if (!text().empty()) {
        RECT textRect { textLeft ? textLeft : shift, shift, width() + shift, height() + shift };
        drawText(dc, font(), enabled() ? font().color() : static_cast<Color>(0xFF000011u), text(), textRect,
            DT_SINGLELINE | DT_VCENTER | (m_glyph ? DT_LEFT : DT_CENTER));
    }
}

} // namespace tk
