/*
 * Declares the brush as a colour and style from which createHandle() makes the GDI object.
 */
#pragma once

#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/GdiObject.h"

namespace tk {

// The hatched styles must stay last and in this order, since createHandle() indexes a table by
// them.
enum class BrushStyle { Solid, Clear, Horizontal, Vertical, ForwardDiagonal, BackwardDiagonal, Cross, DiagonalCross };

class Brush : public GdiObject {
public:
    Color color() const { return m_color; }
    void setColor(Color color);
    BrushStyle style() const { return m_style; }
    void setStyle(BrushStyle style);

    void assign(const Brush& other);

private:
    HGDIOBJ createHandle() const override;

    Color m_color = colors::White;
    BrushStyle m_style = BrushStyle::Solid;
};

} // namespace tk
