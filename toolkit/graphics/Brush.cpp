/*
 * Changes a brush's colour and style, reporting real changes through changed(), and builds the
 * matching GDI brush on request.
 */
#include "toolkit/graphics/Brush.h"

namespace tk {

void Brush::setColor(Color color)
{
    // A clear brush goes on even with an equal colour, because it still has to turn solid.
    if (color == m_color && m_style != BrushStyle::Clear)
        return;
    m_color = color;
    // Giving a clear brush a colour makes it solid again.
    if (m_style == BrushStyle::Clear)
        m_style = BrushStyle::Solid;
    changed();
}

void Brush::setStyle(BrushStyle style)
{
    if (style == m_style)
        return;
    m_style = style;
    changed();
}

void Brush::assign(const Brush& other)
{
    if (&other == this)
        return;
    m_color = other.m_color;
    m_style = other.m_style;
    changed();
}

HGDIOBJ Brush::createHandle() const
{
    const auto color = static_cast<COLORREF>(colorToRgb(m_color));
    switch (m_style) {
    case BrushStyle::Solid: return CreateSolidBrush(color);
    case BrushStyle::Clear: return GetStockObject(NULL_BRUSH);
    default: {
        // Ordered like BrushStyle from Horizontal on: Cross is 6, Horizontal 2, so index 4 picks
        // HS_CROSS.
        static constexpr int hatches[] = {HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL, HS_BDIAGONAL, HS_CROSS, HS_DIAGCROSS};
        return CreateHatchBrush(hatches[static_cast<int>(m_style) - static_cast<int>(BrushStyle::Horizontal)], color);
    }
    }
}

} // namespace tk
