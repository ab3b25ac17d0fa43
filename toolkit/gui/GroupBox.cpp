/*
 * Draws an etched frame that passes behind the caption, and keeps child controls below the caption
 * line. Caption height is measured from sample text in both layout and painting, so an empty
 * caption still reserves its line.
 */
#include "toolkit/gui/GroupBox.h"

#include "toolkit/base/ClassInfo.h"

namespace tk {

const ClassInfo& GroupBox::staticClassInfo()
{
    static const ClassInfo info("TGroupBox", &CustomControl::staticClassInfo(), {},
        [](Component* owner) { return new GroupBox(owner); });
    return info;
}

GroupBox::GroupBox(Component* owner)
    : CustomControl(owner)
{
    setBounds(0, 0, 185, 105);
}

int GroupBox::captionHeight() const
{
    ControlCanvas measuring(*this);
    RECT r { 0, 0, 1000, 0 };
    measuring.measureOnScreen([&] { measuring.drawText(L"Ag", r, DT_SINGLELINE | DT_CALCRECT); });
    return r.bottom - r.top;
}

void GroupBox::adjustClientRect(RECT& rect) const
{
    rect.top += captionHeight();
    InflateRect(&rect, -2, -2);
}

void GroupBox::cmTextChanged(Message& message)
{
    invalidate();
    message.result = 0;
}

void GroupBox::paint()
{
    Canvas& c = canvas();
    RECT extent { 0, 0, 1000, 0 };
    canvas().drawText(L"Ag", extent, DT_SINGLELINE | DT_CALCRECT);
    const int textHeight = extent.bottom - extent.top;
    c.fillRect({ 0, 0, width(), height() });
    // The top edge runs through the middle of the caption line: a text height of 16 puts it at y =
    // 8.
    RECT frame { 0, textHeight / 2, width(), height() };
    DrawEdge(c.handle(), &frame, EDGE_ETCHED, BF_RECT);
    if (text().empty())
        return;
    extent = { 8, 0, width() - 8, textHeight };
    canvas().drawText(text(), extent, DT_SINGLELINE | DT_CALCRECT);
    // Erases the frame behind the caption with 2 pixels to spare on each side, so it must follow
    // DrawEdge and precede the text.
    c.fillRect({ 6, 0, extent.right + 2, textHeight });
    canvas().drawText(text(), extent, DT_SINGLELINE);
}

} // namespace tk
