/*
 * Stores the drawing attributes of a pen and translates them to GDI values. A setter that really
 * alters a value calls changed(), and createHandle builds a GDI pen from the current members. The
 * mode is not part of that handle; it is available separately through rasterOperation().
 */
#include "toolkit/graphics/Pen.h"

namespace tk {

void Pen::setColor(Color color)
{
    if (color == m_color)
        return;
    m_color = color;
    changed();
}

void Pen::setWidth(int width)
{
    // A negative width is ignored without an error; 0 is accepted and gives GDI's one-pixel line.
    if (width < 0 || width == m_width)
        return;
    m_width = width;
    changed();
}

void Pen::setStyle(PenStyle style)
{
    if (style == m_style)
        return;
    m_style = style;
    changed();
}

void Pen::setMode(PenMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    changed();
}

int Pen::rasterOperation() const
{
    // Indexed by PenMode, so the order must match the enum: Copy is value 4 and picks R2_COPYPEN.
    static constexpr int operations[] = {R2_BLACK,       R2_WHITE,      R2_NOP,     R2_NOT,     R2_COPYPEN, R2_NOTCOPYPEN,
                                         R2_MERGEPENNOT, R2_MASKPENNOT, R2_MERGENOTPEN, R2_MASKNOTPEN, R2_MERGEPEN,
                                         R2_NOTMERGEPEN, R2_MASKPEN,    R2_NOTMASKPEN, R2_XORPEN,  R2_NOTXORPEN};
    return operations[static_cast<int>(m_mode)];
}

void Pen::assign(const Pen& other)
{
    if (&other == this)
        return;
    // The fields are copied directly instead of through the setters, so changed() runs once rather
    // than up to four times.
    m_color = other.m_color;
    m_width = other.m_width;
    m_style = other.m_style;
    m_mode = other.m_mode;
    changed();
}

HGDIOBJ Pen::createHandle() const
{
    // Indexed by PenStyle in declaration order; Clear, value 5, picks PS_NULL, which draws
    // nothing.
    static constexpr int styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
    return CreatePen(styles[static_cast<int>(m_style)], m_width, static_cast<COLORREF>(colorToRgb(m_color)));
}

} // namespace tk
