/*
 * Draws on a borrowed device context through GDI. Drawing calls reach the context through
 * handle(), which has requireState() select whichever of pen, brush and font is not yet selected
 * and refresh the colours and modes. Each Selection remembers the object it displaced, and
 * deselect() puts that back when a tool's handle goes, the context changes or the canvas ends.
 */
#include "toolkit/graphics/Canvas.h"

#include "toolkit/graphics/GraphicError.h"
#include "toolkit/graphics/Graphic.h"

#include <vector>

namespace tk {

namespace {

std::vector<POINT> toPoints(std::span<const Point> points)
{
    std::vector<POINT> result;
    result.reserve(points.size());
    for (const Point& point : points)
        result.push_back({point.x, point.y});
    return result;
}

RECT toRect(const Rect& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

} // namespace

// The selections point at this canvas's own members and the callbacks capture this, which is why a
// canvas must not be copied.
Canvas::Canvas() : m_selections{{{&m_pen}, {&m_brush}, {&m_font}}}
{
    // When an object's handle goes, the context gets its original object back first, so the
    // handle is never deleted while selected.
    for (Selection& selection : m_selections)
        selection.object->m_onRelease = [this, &selection] { deselect(selection); };
}

Canvas::Canvas(HDC dc) : Canvas()
{
    m_dc = dc;
}

Canvas::~Canvas()
{
    // Runs while the tools still exist. Clearing the callback keeps their own destruction, which
    // follows, from calling back into a canvas that is already gone.
    for (Selection& selection : m_selections) {
        deselect(selection);
        selection.object->m_onRelease = nullptr;
    }
}

void Canvas::deselect(Selection& selection)
{
    // Without a context there is nothing to restore, but the flag is cleared in either case.
    if (selection.selected && m_dc)
        SelectObject(m_dc, selection.original);
    selection.selected = false;
}

void Canvas::setHandle(HDC dc)
{
    if (dc == m_dc)
        return;
    // Must come before m_dc changes, since the displaced objects belong to the old context.
    // Passing null detaches the canvas, and the next handle() throws.
    for (Selection& selection : m_selections)
        deselect(selection);
    m_dc = dc;
}

HDC Canvas::handle()
{
    requireState();
    return m_dc;
}

void Canvas::requireState()
{
    if (!m_dc)
        throwInvalidGraphic("canvas", "the canvas has no device context to draw on");
    // Only tools released since the last call are selected again, so repeated drawing with
    // unchanged tools skips this work.
    for (Selection& selection : m_selections)
        if (!selection.selected) {
            selection.original = SelectObject(m_dc, selection.object->handle());
            selection.selected = true;
        }
    // These are settings of the context rather than selected objects, so they are applied on every
    // call.
    SetTextColor(m_dc, static_cast<COLORREF>(colorToRgb(m_font.color())));
    SetBkColor(m_dc, static_cast<COLORREF>(colorToRgb(m_brush.color())));
    SetBkMode(m_dc, m_brush.style() == BrushStyle::Clear ? TRANSPARENT : OPAQUE);
    SetROP2(m_dc, m_pen.rasterOperation());
}

Point Canvas::penPos()
{
    POINT point{};
    GetCurrentPositionEx(handle(), &point);
    return {point.x, point.y};
}

void Canvas::moveTo(int x, int y)
{
    MoveToEx(handle(), x, y, nullptr);
}

void Canvas::lineTo(int x, int y)
{
    LineTo(handle(), x, y);
}

void Canvas::polyline(std::span<const Point> points)
{
    const std::vector<POINT> native = toPoints(points);
    Polyline(handle(), native.data(), static_cast<int>(native.size()));
}

void Canvas::polygon(std::span<const Point> points)
{
    const std::vector<POINT> native = toPoints(points);
    Polygon(handle(), native.data(), static_cast<int>(native.size()));
}

void Canvas::rectangle(const Rect& rect)
{
    Rectangle(handle(), rect.left, rect.top, rect.right, rect.bottom);
}

void Canvas::ellipse(const Rect& rect)
{
    Ellipse(handle(), rect.left, rect.top, rect.right, rect.bottom);
}

void Canvas::fillRect(const Rect& rect)
{
    const RECT native = toRect(rect);
    FillRect(handle(), &native, static_cast<HBRUSH>(m_brush.handle()));
}

void Canvas::frameRect(const Rect& rect)
{
    const RECT native = toRect(rect);
    FrameRect(handle(), &native, static_cast<HBRUSH>(m_brush.handle()));
}

void Canvas::frame3D(Rect& rect, Color topLeft, Color bottomRight, int width)
{
    // Needed for hatched brushes, which setColor() would leave hatched.
    m_brush.setStyle(BrushStyle::Solid);
    for (int ring = 0; ring < width && !rect.isEmpty(); ++ring) {
        m_brush.setColor(topLeft);
        // In a 10 by 8 rect at the origin the top strip covers x 0 to 8 and the left strip y 0 to
        // 6, leaving both shared corners to the second colour.
        fillRect({ rect.left, rect.top, rect.right - 1, rect.top + 1 });
        fillRect({ rect.left, rect.top, rect.left + 1, rect.bottom - 1 });
        m_brush.setColor(bottomRight);
        fillRect({ rect.right - 1, rect.top, rect.right, rect.bottom });
        fillRect({ rect.left, rect.bottom - 1, rect.right, rect.bottom });
        // Moves the caller's rect inward after each ring; the loop stops early once nothing is
        // left.
        rect = rect.inflated(-1, -1);
    }
}

void Canvas::textOut(int x, int y, std::wstring_view text)
{
    ExtTextOutW(handle(), x, y, 0, nullptr, text.data(), static_cast<UINT>(text.size()), nullptr);
    // The text call leaves the pen where it was, so it is moved by the measured width, staying at
    // the same y.
    moveTo(x + textWidth(text), y);
}

void Canvas::textRect(const Rect& rect, int x, int y, std::wstring_view text)
{
    const RECT native = toRect(rect);
    // Any brush that is not clear fills the rect, using its colour as the background colour.
    const UINT options = ETO_CLIPPED | (m_brush.style() == BrushStyle::Clear ? 0 : ETO_OPAQUE);
    ExtTextOutW(handle(), x, y, options, &native, text.data(), static_cast<UINT>(text.size()), nullptr);
}

Size Canvas::textExtent(std::wstring_view text)
{
    SIZE size{};
    GetTextExtentPoint32W(handle(), text.data(), static_cast<int>(text.size()), &size);
    return {size.cx, size.cy};
}

Color Canvas::pixel(int x, int y)
{
    const COLORREF value = GetPixel(handle(), x, y);
    // GDI reports CLR_INVALID for a point it cannot read, such as one outside the clipping region.
    return value == CLR_INVALID ? colors::None : static_cast<Color>(value);
}

void Canvas::setPixel(int x, int y, Color color)
{
    SetPixelV(handle(), x, y, static_cast<COLORREF>(colorToRgb(color)));
}

void Canvas::copyRect(const Rect& rect, Canvas& source, const Rect& sourceRect)
{
    const HDC target = handle();
    // Shrinking drops rows and columns instead of combining them, which keeps colours unmixed.
    SetStretchBltMode(target, COLORONCOLOR);
    // source.handle() prepares the source canvas as well and throws if it has no context.
    StretchBlt(target, rect.left, rect.top, rect.width(), rect.height(), source.handle(), sourceRect.left,
               sourceRect.top, sourceRect.width(), sourceRect.height(), m_copyMode);
}

void Canvas::draw(int x, int y, const Graphic& graphic)
{
    // An empty graphic is skipped, so its draw() is not called without a picture.
    if (!graphic.empty())
        graphic.draw(*this, {x, y, x + graphic.width(), y + graphic.height()});
}

void Canvas::stretchDraw(const Rect& rect, const Graphic& graphic)
{
    if (!graphic.empty())
        graphic.draw(*this, rect);
}

} // namespace tk
