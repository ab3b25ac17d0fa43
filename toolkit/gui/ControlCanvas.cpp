#include "toolkit/gui/ControlCanvas.h"

#include "toolkit/gui/Control.h"
#include "toolkit/gui/ControlFont.h"
#include "toolkit/gui/SavedDC.h"

namespace tk {

namespace {

// Leaves the canvas without a context when the scope ends.
class CanvasHandleScope {
public:
    CanvasHandleScope(Canvas& canvas, HDC dc) : m_canvas(canvas) { m_canvas.setHandle(dc); }
    ~CanvasHandleScope() { m_canvas.setHandle(nullptr); }
    CanvasHandleScope(const CanvasHandleScope&) = delete;
    CanvasHandleScope& operator=(const CanvasHandleScope&) = delete;

private:
    Canvas& m_canvas;
};

} // namespace

void ControlCanvas::paintOn(HDC dc, const std::function<void()>& paint)
{
    SavedDC saved(dc);
    CanvasHandleScope scope(*this, dc);
    // Only a different typeface makes a new font handle; the colour is applied per paint.
    font().setColor(m_control.font().color());
    if (!m_control.font().sameAs(font()))
        font().assign(static_cast<const Font&>(m_control.font()));
    font().setColor(m_control.textColor());
    brush().setStyle(BrushStyle::Solid);
    brush().setColor(m_control.effectiveColor());
    paint();
}

void ControlCanvas::measureOnScreen(const std::function<void()>& measure)
{
    HDC screen = GetDC(nullptr);
    try {
        paintOn(screen, measure);
    } catch (...) {
        ReleaseDC(nullptr, screen);
        throw;
    }
    ReleaseDC(nullptr, screen);
}

void ControlCanvas::drawText(const std::wstring& text, RECT& rect, UINT flags)
{
    HDC dc = handle();
    SetBkMode(dc, TRANSPARENT);
    const std::wstring& shown = text.empty() && (flags & DT_CALCRECT) ? L" " : text;
    DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &rect, flags);
}

} // namespace tk
