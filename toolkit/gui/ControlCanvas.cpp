#include "toolkit/gui/ControlCanvas.h"

#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/Control.h"
#include "toolkit/gui/ControlFont.h"
#include "toolkit/gui/SavedDC.h"

namespace tk {

namespace {

// Gives the canvas back the context it had (none, or that of a paint this one runs within: a
// repaint asked for while painting) when the scope ends, unless the control it belongs to went
// meanwhile (the painting ran handlers that deleted it, and the canvas with it).
class CanvasHandleScope {
public:
    CanvasHandleScope(Canvas& canvas, HDC dc, const ComponentWatch<Control>& control)
        : m_canvas(canvas)
        , m_outer(canvas.handleAllocated() ? canvas.handle() : nullptr)
        , m_control(control)
    {
        m_canvas.setHandle(dc);
    }
    ~CanvasHandleScope()
    {
        if (m_control)
            m_canvas.setHandle(m_outer);
    }
    CanvasHandleScope(const CanvasHandleScope&) = delete;
    CanvasHandleScope& operator=(const CanvasHandleScope&) = delete;

private:
    Canvas& m_canvas;
    HDC m_outer;
    const ComponentWatch<Control>& m_control;
};

} // namespace

void ControlCanvas::paintOn(HDC dc, const std::function<void()>& paint)
{
    SavedDC saved(dc);
    // Watching the control registers with it and changes nothing of it.
    const ComponentWatch<Control> control(const_cast<Control*>(&m_control));
    CanvasHandleScope scope(*this, dc, control);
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
