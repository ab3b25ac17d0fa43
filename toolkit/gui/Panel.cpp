/*
 * Draws a bevelled panel and keeps its child layout in step with the bevels. Setters that change
 * the bevels lay the children out again through adjustClientRect() and ask for a repaint. paint()
 * fills the background, draws the bevels from the outside in, and puts the caption in what is
 * left.
 */
#include "toolkit/gui/Panel.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"
#include "toolkit/gui/GuiNames.h"

namespace tk {

namespace {

// Draws `width` nested one-pixel rings and shrinks the caller's rect past them, so the next bevel
// or the caption starts inside. Space draws nothing but still takes its room.
void drawBevel(HDC dc, RECT& rect, Bevel bevel, int width)
{
    if (bevel == Bevel::None)
        return;
    for (int i = 0; i < width; ++i) {
        if (bevel != Bevel::Space)
            DrawEdge(dc, &rect, bevel == Bevel::Raised ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
        InflateRect(&rect, -1, -1);
    }
}

} // namespace

// The defaults here equal the initial field values in Panel.h; change both together.
const ClassInfo& Panel::staticClassInfo()
{
    static const ClassInfo info("TPanel", &CustomControl::staticClassInfo(),
        {
            enumProperty<Panel>("BevelOuter", &Panel::bevelOuter, &Panel::setBevelOuter, guiNames().bevel)
                .defaultValue(static_cast<int>(Bevel::Raised)),
            enumProperty<Panel>("BevelInner", &Panel::bevelInner, &Panel::setBevelInner, guiNames().bevel).defaultValue(0),
            property<Panel>("BevelWidth", &Panel::bevelWidth, &Panel::setBevelWidth).defaultValue(1),
            enumProperty<Panel>("Alignment", &Panel::alignment, &Panel::setAlignment, guiNames().alignment)
                .defaultValue(static_cast<int>(Alignment::Center)),
        },
        [](Component* owner) { return new Panel(owner); });
    return info;
}

Panel::Panel(Component* owner)
    : CustomControl(owner)
{
    setBounds(0, 0, 185, 41);
}

void Panel::setBevelOuter(Bevel bevel)
{
    if (bevel == m_bevelOuter)
        return;
    m_bevelOuter = bevel;
    realign();
    invalidate();
}

void Panel::setBevelInner(Bevel bevel)
{
    if (bevel == m_bevelInner)
        return;
    m_bevelInner = bevel;
    realign();
    invalidate();
}

void Panel::setBevelWidth(int width)
{
    // A width below 1 is ignored, not clamped, so the old width stays.
    if (width == m_bevelWidth || width < 1)
        return;
    m_bevelWidth = width;
    realign();
    invalidate();
}

void Panel::setAlignment(Alignment alignment)
{
    if (alignment == m_alignment)
        return;
    // Alignment moves only the caption, so no realign is needed.
    m_alignment = alignment;
    invalidate();
}

int Panel::bevelExtent() const
{
    // Each bevel that is not None counts once: two bevels of width 2 take 4 pixels on each side.
    // This must match what drawBevel() takes off in paint(), or children would cover the bevel.
    return ((m_bevelOuter != Bevel::None) + (m_bevelInner != Bevel::None)) * m_bevelWidth;
}

void Panel::adjustClientRect(RECT& rect) const { InflateRect(&rect, -bevelExtent(), -bevelExtent()); }

void Panel::cmTextChanged(Message& message)
{
    invalidate();
    message.result = 0;
}

void Panel::paint()
{
    RECT r { 0, 0, width(), height() };
    canvas().fillRect({ r.left, r.top, r.right, r.bottom });
    // With the defaults (185 by 41, outer Raised, width 1) r goes from 0,0,185,41 to 1,1,184,40,
    // and the inner None leaves it so.
    drawBevel(canvas().handle(), r, m_bevelOuter, m_bevelWidth);
    drawBevel(canvas().handle(), r, m_bevelInner, m_bevelWidth);
    if (!text().empty())
        canvas().drawText(text(), r, alignmentFlags(m_alignment) | DT_VCENTER | DT_SINGLELINE);
}

} // namespace tk
