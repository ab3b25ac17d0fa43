#include "toolkit/gui/GroupBox.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/gui/TextDrawing.h"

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
    HDC dc = GetDC(nullptr);
    const RECT r = measureText(dc, font(), L"Ag", { 0, 0, 1000, 0 }, DT_SINGLELINE);
    ReleaseDC(nullptr, dc);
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

void GroupBox::paint(HDC dc)
{
    const int textHeight = captionHeight();
    fillRect(dc, { 0, 0, width(), height() }, color());
    RECT frame { 0, textHeight / 2, width(), height() };
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    if (text().empty())
        return;
    const RECT extent = measureText(dc, font(), text(), { 8, 0, width() - 8, textHeight }, DT_SINGLELINE);
    fillRect(dc, { 6, 0, extent.right + 2, textHeight }, color());
    drawText(dc, font(), enabled() ? font().color() : static_cast<Color>(0xFF000011u), text(), extent, DT_SINGLELINE);
}

} // namespace tk
