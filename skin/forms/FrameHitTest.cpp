/*
 * Answers the window messages that decide which part of a skinned form lies where: the size of the
 * client area, the part under the mouse and the cursor shown there. The frame style and the
 * caption objects' rectangles supply the geometry. A hit on a frame object also starts mouse
 * tracking, so hit testing changes the state of the object host.
 */
#include "skin/forms/FrameHitTest.h"

#include "skin/forms/FormController.h"
#include "skin/forms/FrameObjectHost.h"
#include "skin/forms/FramePlacement.h"
#include "skin/forms/FrameWindow.h"

#include <algorithm>

#include <windowsx.h>

namespace skin {

namespace {

// The client area of a window rectangle: the default frame's border and caption band off.
void insetByDefaultFrame(RECT& rect, FrameStyle style)
{
    rect.left += defaultBorderWidth;
    rect.right -= defaultBorderWidth;
    rect.top += defaultCaptionHeight(style) + defaultBorderWidth;
    rect.bottom -= defaultBorderWidth;
    // A window smaller than its frame would get crossed edges; with a border of 4, a width of 6
    // gives left 4 and right 2, so right is raised to 4 and the client area is empty.
    rect.right = std::max(rect.right, rect.left);
    rect.bottom = std::max(rect.bottom, rect.top);
}

} // namespace

FrameHitTest::FrameHitTest(FormController& controller)
    : m_controller(controller)
{
}

int FrameHitTest::hitTest(tk::Point point)
{
    const FrameStyle style = m_controller.frameStyle();
    const tk::Size size = windowSize(m_controller.form());
    FrameObjectHost& objects = m_controller.objects();
    const CaptionButton* active = objects.activeButton();
    const HitTestInput input { size.width, size.height, style, m_controller.placement().sizable(),
        active ? &active->rect() : nullptr, objects.captionRect() };
    return defaultHitTest(point, input);
}

bool FrameHitTest::handleMessage(tk::Message& message)
{
    switch (message.msg) {
    case WM_NCCALCSIZE:
        if (m_controller.frameStyle() == FrameStyle::None)
            return true;
        // The cast fits both forms of this message, because the larger structure begins with the
        // same window rectangle.
        insetByDefaultFrame(*reinterpret_cast<RECT*>(message.lParam), m_controller.frameStyle());
        message.result = 0;
        return true;
    case WM_NCHITTEST: {
        RECT bounds {};
        GetWindowRect(m_controller.form()->handle(), &bounds);
        // The macros keep the sign, which matters on monitors left of or above the primary one: a
        // mouse at -1900 over a window starting at -1920 is 20 pixels in.
        const tk::Point point { GET_X_LPARAM(message.lParam) - bounds.left, GET_Y_LPARAM(message.lParam) - bounds.top };
        message.result = hitTest(point);
        FrameObjectHost& objects = m_controller.objects();
        // Only the first hit on an object starts tracking; while the flag is set, further hits
        // leave it alone.
        if (message.result == hit::Object && !objects.mouseTracking()) {
            objects.track(&point);
            objects.setMouseTracking(true);
        }
        return true;
    }
    case WM_SETCURSOR:
        // Over the caption and the buttons the form's own cursor, where the system would show
        // the arrow; the sizing edges keep theirs.
        if (m_controller.useFormCursorInNcArea()) {
            const WORD code = LOWORD(message.lParam);
            // The codes from HTLEFT to HTBOTTOMRIGHT are contiguous and cover the edges and
            // corners. Other codes are rewritten as HTCLIENT before the old procedure sees them,
            // with the mouse message in the high word kept.
            if (code != HTCLIENT && !(code >= HTLEFT && code <= HTBOTTOMRIGHT))
                message.lParam = MAKELPARAM(HTCLIENT, HIWORD(message.lParam));
        }
        m_controller.callOldWindowProc(message);
        return true;
    default:
        return false;
    }
}

} // namespace skin
