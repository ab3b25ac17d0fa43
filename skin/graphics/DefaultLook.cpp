/*
 * Draws button faces, text and pen symbols without a skin, and paints a parent's picture behind a
 * see-through control. For a face, the caption is measured first, buttonPositions then places
 * glyph and caption together, and the caption, the glyph and any highlight are drawn in that order
 * from the same positions. The arrows share one row-drawing helper, and text goes through
 * drawWideText for both measuring and drawing. Background painting runs foreign handlers, so that
 * part checks for deleted controls after each step. Two system functions are looked up at run
 * time, with a fallback when they are absent.
 */
#include "skin/graphics/DefaultLook.h"

#include "toolkit/base/ComponentWatch.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/SavedDC.h"
#include "toolkit/gui/WinControl.h"

#include <algorithm>
#include <vector>

#include <commctrl.h>

namespace skin {

namespace {

// The wrapping and tab flags match those in captionSize, so the caption breaks into lines where it
// was measured to.
constexpr UINT TextLayoutFlags = DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_EXPANDTABS;

void line(tk::Canvas& canvas, int x1, int y1, int x2, int y2)
{
    canvas.moveTo(x1, y1);
    canvas.lineTo(x2, y2);
}

// Halves are cut off: a rectangle from 0 to 11 has its centre at 5.
tk::Point centreOf(const tk::Rect& rect) { return { rect.left + rect.width() / 2, rect.top + rect.height() / 2 }; }

// Rows of an arrow: row i is a line of 2i + 1 pixels across the pointing direction, the tip
// row `tip` pixels from the centre, the rows moving back from it.
void drawArrowRows(tk::Canvas& canvas, const tk::Rect& rect, tk::Color color, ArrowKind kind, int rows, int tip)
{
    canvas.pen().setColor(color);
    const auto [cx, cy] = centreOf(rect);
    for (int i = 0; i < rows; ++i) {
        switch (kind) {
        case ArrowKind::Left:
            // The end is cy + i + 1 because a line leaves out its end pixel. With 4 rows and a tip
            // of 2, the tip is one pixel at cx - 2 and the last row, i = 3, is 7 pixels at cx + 1.
            line(canvas, cx - tip + i, cy - i, cx - tip + i, cy + i + 1);
            break;
        case ArrowKind::Right:
            line(canvas, cx + tip - i, cy - i, cx + tip - i, cy + i + 1);
            break;
        case ArrowKind::Up:
            line(canvas, cx - i, cy - tip + i, cx + i + 1, cy - tip + i);
            break;
        case ArrowKind::Down:
            line(canvas, cx - i, cy + tip - i, cx + i + 1, cy + tip - i);
            break;
        default:
            // Plus has no rows, so apart from the pen colour nothing changes on the canvas.
            return;
        }
    }
}

void drawSingleLine(tk::Canvas& canvas, std::wstring_view text, const tk::Rect& rect, UINT flags, bool widenForW)
{
    if (text.empty())
        return;
    tk::Rect target = rect;
    // Testing against 0 rather than 1 also catches odd negative heights, whose remainder is -1.
    if (canvas.font().height() % 2 != 0)
        --target.top;
    if (widenForW && text.front() == L'W')
        target.right += 2;
    // drawWideText may write to its rectangle, so it gets the local copy and the caller's stays as
    // it was.
    drawWideText(canvas, text, target, flags);
}

// The size of a caption wrapped within the face less the glyph's room.
tk::Size captionSize(tk::Canvas& canvas, std::wstring_view caption, const tk::Rect& rect, ButtonLayout layout,
                     tk::Size glyph, int spacing)
{
    // The glyph's room comes off the width when glyph and caption stand side by side, and off the
    // height when they are stacked. A face 100 wide with a 16-pixel glyph and a spacing of 4
    // leaves 80 for the text.
    tk::Rect measure { 0, 0, rect.width(), rect.height() };
    if (layout == ButtonLayout::GlyphLeft || layout == ButtonLayout::GlyphRight)
        measure.right -= glyph.width + spacing;
    else
        measure.bottom -= glyph.height + spacing;
    // With DT_CALCRECT nothing is drawn: the width serves as the wrapping limit and the measured
    // size is written back into the rectangle.
    drawWideText(canvas, caption, measure, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
    return { measure.width(), measure.height() };
}

// Lays out and draws the caption of a button face; returns the positions, moved when down,
// and the caption's rectangle.
struct FaceLayout {
    // Top-left corners of glyph and caption, already shifted for a pressed button.
    ButtonPositions at;
    // Where the caption goes before the odd-height correction; the highlight lines follow it.
    tk::Rect textRect;
};

FaceLayout drawFaceCaption(tk::Canvas& canvas, const tk::Rect& rect, const ButtonFace& face, std::wstring_view caption,
                           tk::Size glyph)
{
    // Spacing counts only between two things, so it drops to 0 when either the glyph or the
    // caption is missing. Otherwise a lone glyph or caption would sit off its place.
    int spacing = glyph.width > 0 ? face.spacing : 0;
    tk::Size text;
    if (!caption.empty())
        text = captionSize(canvas, caption, rect, face.layout, glyph, spacing);
    else
        spacing = 0;
    FaceLayout layout { buttonPositions(face.layout, rect, glyph, text, spacing, face.margin), {} };
    // The shift comes before textRect is built, so the glyph, the caption and the highlight all
    // move together by one pixel.
    if (face.down) {
        layout.at.glyph = { layout.at.glyph.x + 1, layout.at.glyph.y + 1 };
        layout.at.text = { layout.at.text.x + 1, layout.at.text.y + 1 };
    }
    // The rectangle is 2 pixels wider than the measured text, and the highlight under a caption is
    // that much longer too.
    layout.textRect = { layout.at.text.x, layout.at.text.y, layout.at.text.x + text.width + 2,
                        layout.at.text.y + text.height };
    if (!caption.empty()) {
        // The correction is made on a copy so that the returned textRect, which places the
        // highlight, keeps its top.
        tk::Rect target = layout.textRect;
        if (canvas.font().height() % 2 != 0)
            --target.top;
        drawWideText(canvas, caption, target, TextLayoutFlags);
    }
    return layout;
}

// The highlight of a face: three lines under the glyph, else under the caption, else a block.
void drawFaceHighlight(tk::Canvas& canvas, const FaceLayout& layout, tk::Size glyph, bool hasCaption,
                       const ButtonFace& face, const tk::Rect& block)
{
    canvas.pen().setColor(face.highlightColor);
    if (glyph.width > 0) {
        // y is the first row below the glyph. A 16-pixel glyph at 10 gives y = 26 and lines in
        // rows 25 to 27, the first of them over the glyph's last row.
        const int x = layout.at.glyph.x, y = layout.at.glyph.y + glyph.height;
        for (const int row : { y - 1, y + 1, y })
            line(canvas, x, row, x + glyph.width, row);
    } else if (hasCaption) {
        const tk::Rect& text = layout.textRect;
        for (const int row : { text.bottom - 1, text.bottom, text.bottom + 1 })
            line(canvas, text.left, row, text.right, row);
    } else {
        canvas.brush().setStyle(tk::BrushStyle::Solid);
        canvas.brush().setColor(face.highlightColor);
        canvas.fillRect(block);
    }
}

// Paint-copy state of a control, set for the scope and cleared on the way out where the
// control is still there: its painting runs handlers that may delete it.
class PaintCopyScope {
public:
    explicit PaintCopyScope(tk::Control& control) : m_control(&control)
    {
        control.setControlState(tk::ControlState::PaintCopy, true);
    }
    ~PaintCopyScope()
    {
        // The watch tests false once the control has been deleted during its painting, and the
        // state is then left alone.
        if (m_control)
            m_control->setControlState(tk::ControlState::PaintCopy, false);
    }
    // A copy would clear the state a second time, possibly while the original scope is still
    // painting.
    PaintCopyScope(const PaintCopyScope&) = delete;
    PaintCopyScope& operator=(const PaintCopyScope&) = delete;

private:
    const tk::ComponentWatch<tk::Control> m_control;
};

// Entry points of user32 that stay null where the system doesn't export them; callers test before
// calling.
struct User32Entries {
    decltype(&::SetLayeredWindowAttributes) setLayeredWindowAttributes = nullptr;
    decltype(&::GetScrollBarInfo) getScrollBarInfo = nullptr;
};

const User32Entries& user32()
{
    // The lookup runs once, on first use. GetModuleHandleW takes no reference on the module, so
    // there is nothing to release.
    static const User32Entries entries = [] {
        User32Entries bound;
        if (const HMODULE module = GetModuleHandleW(L"user32.dll")) {
            bound.setLayeredWindowAttributes = reinterpret_cast<decltype(&::SetLayeredWindowAttributes)>(
                reinterpret_cast<void*>(GetProcAddress(module, "SetLayeredWindowAttributes")));
            bound.getScrollBarInfo = reinterpret_cast<decltype(&::GetScrollBarInfo)>(
                reinterpret_cast<void*>(GetProcAddress(module, "GetScrollBarInfo")));
        }
        return bound;
    }();
    return entries;
}

} // namespace

int drawWideText(tk::Canvas& canvas, std::wstring_view text, tk::Rect& rect, UINT flags)
{
    RECT target { rect.left, rect.top, rect.right, rect.bottom };
    // The length is passed explicitly, so the text needs no terminating zero. The rectangle is
    // copied back even for plain drawing, which is how DT_CALCRECT results reach the callers.
    const int result = DrawTextW(canvas.handle(), text.data(), static_cast<int>(text.size()), &target, flags);
    rect = { target.left, target.top, target.right, target.bottom };
    return result;
}

int calcTextWidth(tk::Canvas& canvas, std::wstring_view text)
{
    // Measuring starts from an empty rectangle; without DT_WORDBREAK its zero width doesn't wrap
    // the text, and DrawTextW extends it to the text's size.
    tk::Rect rect;
    drawWideText(canvas, text, rect, DT_CALCRECT | DT_NOPREFIX);
    return rect.width();
}

int calcTextHeight(tk::Canvas& canvas, std::wstring_view text)
{
    tk::Rect rect;
    drawWideText(canvas, text, rect, DT_CALCRECT | DT_NOPREFIX);
    return rect.height();
}

int calcTextHeightPrefixed(tk::Canvas& canvas, std::wstring_view text)
{
    tk::Rect rect;
    drawWideText(canvas, text, rect, DT_CALCRECT);
    return rect.height();
}

std::wstring fitTextToWidth(tk::Canvas& canvas, const std::wstring& text, int width)
{
    // The overload with a measuring function does the search; this one only supplies the canvas's
    // current font as the measure.
    return fitTextToWidth(text, width, [&canvas](const std::wstring& candidate) { return calcTextWidth(canvas, candidate); });
}

void drawCaptionTextCentered(tk::Canvas& canvas, std::wstring_view text, const tk::Rect& rect)
{
    drawSingleLine(canvas, text, rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER, true);
}

void drawCaptionText(tk::Canvas& canvas, std::wstring_view text, const tk::Rect& rect)
{
    drawSingleLine(canvas, text, rect, DT_SINGLELINE | DT_VCENTER, true);
}

void drawSingleLineText(tk::Canvas& canvas, std::wstring_view text, const tk::Rect& rect)
{
    drawSingleLine(canvas, text, rect, DT_SINGLELINE | DT_VCENTER, false);
}

void drawGlyphFromStrip(tk::Canvas& canvas, int x, int y, int index, int count, tk::Bitmap& strip)
{
    const auto part = glyphStripRect({ strip.width(), strip.height() }, index, count);
    if (!part || part->isEmpty())
        return;
    // The glyph is cut out into its own bitmap, so transparency is switched on for the copy and
    // the strip keeps its setting.
    tk::Bitmap glyph;
    glyph.setSize(part->width(), part->height());
    glyph.canvas().copyRect({ 0, 0, part->width(), part->height() }, strip.canvas(), *part);
    glyph.setTransparent(true);
    canvas.draw(x, y, glyph);
}

void drawImageAndText(tk::Canvas& canvas, const tk::Rect& rect, const ButtonFace& face, std::wstring_view caption,
                      int imageIndex, const tk::ImageList* images, bool drawDirect)
{
    // The null test comes first because the count is read from the list. Without a glyph its size
    // is empty, which makes the layout treat the face as caption only.
    const bool hasGlyph = images && imageIndex >= 0 && imageIndex < images->count();
    const tk::Size glyph = hasGlyph ? tk::Size { images->width(), images->height() } : tk::Size {};
    canvas.brush().setStyle(tk::BrushStyle::Clear);
    const FaceLayout layout = drawFaceCaption(canvas, rect, face, caption, glyph);
    if (hasGlyph) {
        // The direct path goes straight to the system's image list and ignores face.enabled; only
        // the other path passes it on.
        if (drawDirect)
            ImageList_DrawEx(images->handle(), imageIndex, canvas.handle(), layout.at.glyph.x, layout.at.glyph.y,
                             glyph.width, glyph.height, CLR_NONE, CLR_NONE, ILD_NORMAL);
        else
            images->draw(canvas, layout.at.glyph.x, layout.at.glyph.y, imageIndex, face.enabled);
    }
    if (face.highlighted)
        drawFaceHighlight(canvas, layout, glyph, !caption.empty(), face,
                          { rect.left + 4, rect.top + 4, rect.right - 2, rect.bottom - 4 });
}

void drawGlyphAndText(tk::Canvas& canvas, const tk::Rect& rect, const ButtonFace& face, std::wstring_view caption,
                      tk::Bitmap* glyph, int glyphCount, int glyphIndex)
{
    // Glyph 1 is used just for its size, which all glyphs of the strip share. The index to show
    // matters only when drawing, so changing it doesn't move the caption.
    const auto part = glyph ? glyphStripRect({ glyph->width(), glyph->height() }, 1, glyphCount) : std::nullopt;
    const tk::Size glyphSize = part ? tk::Size { part->width(), part->height() } : tk::Size {};
    if (!caption.empty())
        canvas.brush().setStyle(tk::BrushStyle::Clear);
    const FaceLayout layout = drawFaceCaption(canvas, rect, face, caption, glyphSize);
    if (part)
        drawGlyphFromStrip(canvas, layout.at.glyph.x, layout.at.glyph.y, glyphIndex, glyphCount, *glyph);
    if (face.highlighted) {
        // A pressed face moves the block down by one pixel; its left and right edges stay.
        const tk::Rect block = face.down ? tk::Rect { rect.left + 4, rect.top + 5, rect.right - 2, rect.bottom - 3 }
                                         : tk::Rect { rect.left + 4, rect.top + 4, rect.right - 2, rect.bottom - 4 };
        drawFaceHighlight(canvas, layout, glyphSize, !caption.empty(), face, block);
    }
}

void drawLargeArrowImage(tk::Canvas& canvas, const tk::Rect& rect, tk::Color color, ArrowKind kind)
{
    // Six rows from a tip 2 pixels off the centre: a left arrow runs from cx - 2 to cx + 3.
    drawArrowRows(canvas, rect, color, kind, 6, 2);
}

void drawArrowImage(tk::Canvas& canvas, const tk::Rect& rect, tk::Color color, ArrowKind kind)
{
    if (kind != ArrowKind::Plus) {
        drawArrowRows(canvas, rect, color, kind, 4, 2);
        return;
    }
    canvas.pen().setColor(color);
    const auto [cx, cy] = centreOf(rect);
    // The offsets -1 and 0 make each bar two pixels thick. Its length from -4 up to but not
    // including 4 is 8 pixels, so the sign is symmetrical about the same pair of pixels.
    for (const int offset : { -1, 0 }) {
        line(canvas, cx - 4, cy + offset, cx + 4, cy + offset);
        line(canvas, cx + offset, cy - 4, cx + offset, cy + 4);
    }
}

void drawSmallArrowImage(tk::Canvas& canvas, const tk::Rect& rect, tk::Color color, ArrowKind kind)
{
    // The tip lies one pixel from the centre and the base one pixel beyond it, so the three rows
    // straddle the centre.
    drawArrowRows(canvas, rect, color, kind, 3, 1);
}

void drawDropDownArrow(tk::Canvas& canvas, const tk::Rect& rect, tk::Color color)
{
    canvas.pen().setColor(color);
    const auto [cx, cy] = centreOf(rect);
    // Each row starts one pixel further right and ends one sooner, giving widths of 5, 3 and 1.
    for (int i = 0; i < 3; ++i)
        line(canvas, cx - 2 + i, cy + i, cx + 3 - i, cy + i);
}

void drawRadioDot(tk::Canvas& canvas, int x, int y, tk::Color color)
{
    canvas.pen().setColor(color);
    canvas.brush().setStyle(tk::BrushStyle::Solid);
    canvas.brush().setColor(color);
    canvas.rectangle({ x, y, x + 6, y + 6 });
}

void drawCheckMark(tk::Canvas& canvas, int x, int y, tk::Color color)
{
    canvas.pen().setColor(color);
    // The same tick is drawn three times, each one pixel higher, which gives the stroke its
    // thickness.
    for (int i = 0; i < 3; ++i) {
        const tk::Point points[] = { { x, y + 5 - i }, { x + 2, y + 7 - i }, { x + 7, y + 2 - i } };
        canvas.polyline(points);
    }
}

void drawRectFrame3D(tk::Canvas& canvas, const tk::Rect& rect, tk::Color topLeft, tk::Color bottomRight)
{
    canvas.pen().setWidth(1);
    // The right and bottom edges of a rectangle lie outside it, so the last pixels inside are one
    // less.
    const int left = rect.left, top = rect.top, right = rect.right - 1, bottom = rect.bottom - 1;
    canvas.pen().setColor(topLeft);
    const tk::Point upper[] = { { left, bottom }, { left, top }, { right, top } };
    canvas.polyline(upper);
    canvas.pen().setColor(bottomRight);
    // This line must come second to take over the bottom-left corner, where the upper line began.
    // It runs on to left - 1 because the end pixel isn't drawn; stopping at left would leave that
    // corner in the first colour.
    const tk::Point lower[] = { { right, top }, { right, bottom }, { left - 1, bottom } };
    canvas.polyline(lower);
}

void drawDotFocusRect(tk::Canvas& canvas, const tk::Rect& rect)
{
    const tk::Color color = canvas.font().color();
    canvas.pen().setColor(color);
    for (const tk::Point dot : dotFocusPixels(rect))
        canvas.setPixel(dot.x, dot.y, color);
}

bool paintParentBackground(tk::WinControl& control, tk::Canvas& canvas)
{
    tk::WinControl* parent = control.parent();
    // Without a parent there is nothing to paint, and the control still exists, so the caller may
    // go on.
    if (!parent)
        return true;
    // The parent's and its windowless children's painting runs their handlers, which may
    // delete the control, the parent or a child.
    const tk::ComponentWatch<tk::WinControl> alive(&control);
    const tk::ComponentWatch<tk::WinControl> parentAlive(parent);
    const auto bothAlive = [&] { return alive && parentAlive; };
    const HDC dc = canvas.handle();
    {
        // Declared before the saved DC, so on leaving the block the DC is restored first and the
        // paint-copy state is cleared after that.
        PaintCopyScope parentCopy(*parent);
        tk::SavedDC saved(dc);
        // Moves the parent's origin so that the control's corner falls on the canvas origin: for a
        // control at (30, 20), the parent's pixel (30, 20) lands on (0, 0).
        OffsetViewportOrgEx(dc, -control.left(), -control.top(), nullptr);
        // The clip rectangle is in logical coordinates, so it has to follow the shift to match the
        // parent's client area.
        IntersectClipRect(dc, 0, 0, parent->clientWidth(), parent->clientHeight());
        const auto* form = dynamic_cast<tk::Form*>(parent);
        if (form && form->formStyle() == tk::FormStyle::MdiForm) {
            // An MDI form's client area is covered by a separate client window, so that window is
            // asked for the background.
            SendMessageW(form->clientHandle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        } else {
            parent->perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc));
            // Forms give only their background here. Other parents also paint their content,
            // unless the erase handler has already deleted one of the two controls.
            if (!form && bothAlive())
                parent->perform(WM_PAINT, reinterpret_cast<WPARAM>(dc));
        }
    }
    // This has to precede the reads of control and parent below, which would otherwise touch
    // deleted objects.
    if (!bothAlive())
        return false;
    const tk::Rect bounds { control.left(), control.top(), control.left() + control.width(),
                            control.top() + control.height() };
    const std::vector<tk::Control*>& children = parent->controls();
    // Only children listed before the control lie beneath it. They are copied out before any of
    // them paints, since a handler may change the parent's own list.
    const std::vector<tk::Control*> below(children.begin(), std::find(children.begin(), children.end(), &control));
    // Children with a window of their own are left out, as are those hidden at this moment.
    const tk::ComponentWatchList<tk::Control> windowless(below, [](const tk::Control* child) {
        return !dynamic_cast<const tk::WinControl*>(child) && child->visible();
    });
    for (size_t i = 0; i < windowless.size() && bothAlive(); ++i) {
        tk::Control* child = windowless[i];
        // An entry reads as null once its child was deleted by an earlier child's painting.
        if (!child)
            continue;
        const tk::Rect childBounds { child->left(), child->top(), child->left() + child->width(),
                                     child->top() + child->height() };
        // Touching edges don't count as overlap: a control spanning 10 to 50 and a child spanning
        // 50 to 80 give 50 >= 50, and the child is skipped.
        if (std::max(bounds.left, childBounds.left) >= std::min(bounds.right, childBounds.right)
            || std::max(bounds.top, childBounds.top) >= std::min(bounds.bottom, childBounds.bottom))
            continue;
        PaintCopyScope childCopy(*child);
        tk::SavedDC saved(dc);
        // The child's origin is taken relative to the control: a child at (40, 25) over a control
        // at (30, 20) paints from (10, 5), and from a negative origin if it starts further left or
        // higher.
        OffsetViewportOrgEx(dc, child->left() - control.left(), child->top() - control.top(), nullptr);
        IntersectClipRect(dc, 0, 0, child->width(), child->height());
        child->perform(WM_PAINT, reinterpret_cast<WPARAM>(dc));
    }
    // Tested once more because the last child's handler may have deleted the control or its
    // parent.
    return bothAlive();
}

tk::Size smallIconSize()
{
    int width = GetSystemMetrics(SM_CXSMICON);
    int height = GetSystemMetrics(SM_CYSMICON);
    // Width and height fall back separately, so one missing metric doesn't discard the other.
    if (width == 0)
        width = GetSystemMetrics(SM_CXSIZE);
    if (height == 0)
        height = GetSystemMetrics(SM_CYSIZE);
    return { width, height };
}

void setLayeredAlpha(HWND window, BYTE alpha)
{
    if (const auto set = user32().setLayeredWindowAttributes)
        set(window, 0, alpha, LWA_ALPHA);
}

BOOL safeGetScrollBarInfo(HWND window, LONG objectId, SCROLLBARINFO& info)
{
    // info goes to the system as given, so the caller must have set its cbSize.
    if (const auto get = user32().getScrollBarInfo)
        return get(window, objectId, &info);
    // Only the bar's own state is filled in; the other fields keep what the caller put there and
    // mean nothing when the result is FALSE.
    info.rgstate[0] = STATE_SYSTEM_INVISIBLE;
    return FALSE;
}

} // namespace skin
