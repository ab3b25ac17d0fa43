/*
 * Declares the pen attributes and the Pen object that turns them into a GDI pen. The enumerators
 * of both enums serve as table indexes in the implementation.
 */
#pragma once

#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/GdiObject.h"

namespace tk {

// The order is fixed by the style table in Pen::createHandle; a new style needs an entry at the
// same position there.
enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear, InsideFrame };

// How the pen combines with what is already drawn.
enum class PenMode {
    Black, White, Nop, Not, Copy, NotCopy, MergePenNot, MaskPenNot,
    MergeNotPen, MaskNotPen, Merge, NotMerge, Mask, NotMask, Xor, NotXor
};

class Pen : public GdiObject {
public:
    Color color() const { return m_color; }
    void setColor(Color color);
    int width() const { return m_width; }
    void setWidth(int width);
    PenStyle style() const { return m_style; }
    void setStyle(PenStyle style);
    PenMode mode() const { return m_mode; }
    void setMode(PenMode mode);
    // The GDI raster operation (R2_*) of the mode.
    int rasterOperation() const;

    void assign(const Pen& other);

private:
    // Depends on colour, width and style, but not on the mode.
    HGDIOBJ createHandle() const override;

    Color m_color = colors::Black;
    int m_width = 1;
    PenStyle m_style = PenStyle::Solid;
    PenMode m_mode = PenMode::Copy;
};

} // namespace tk
