#include "skin/forms/controller/FrameHitTest.h"

#include "skin/data/SkinData.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FramePainter.h"
#include "skin/forms/controller/FrameObjectHost.h"
#include "skin/forms/controller/FramePlacement.h"
#include "skin/forms/controller/FrameWindow.h"
#include "toolkit/base/ComponentWatch.h"

#include <algorithm>
#include <cstdint>

#include <windowsx.h>

namespace skin {

namespace {

// The client area of a window rectangle: the frame's border and caption band off.
void insetBy(RECT& rect, int left, int top, int right, int bottom)
{
    rect.left += left;
    rect.right -= right;
    rect.top += top;
    rect.bottom -= bottom;
    rect.right = std::max(rect.right, rect.left);
    rect.bottom = std::max(rect.bottom, rect.top);
}

// A skin's frame keeps the borders its picture has around its client rectangle.
void insetBySkin(RECT& rect, const SkinData& skin)
{
    const tk::Rect& client = skin.frame.clientRect;
    const auto border = [](std::int64_t width) { return static_cast<int>(std::clamp<std::int64_t>(width, 0, 1 << 16)); };
    insetBy(rect, border(client.left), border(client.top), border(std::int64_t(skin.picture().width()) - client.right),
        border(std::int64_t(skin.picture().height()) - client.bottom));
}

} // namespace

FrameHitTest::FrameHitTest(FormController& controller)
    : m_controller(controller)
{
}

int FrameHitTest::skinHitTest(tk::Point point)
{
    const tk::Size size = windowSize(m_controller.form());
    FrameObjectHost& objects = m_controller.objects();
    const SkinFrameLayout& layout = objects.arrangeSkin();
    const FramePlacement& placement = m_controller.placement();
    const SkinObject* active = objects.activeObject();
    FramePainter& painter = m_controller.painter();
    SkinHitTestInput input;
    input.width = size.width;
    input.height = size.height;
    const FormWindowState state = m_controller.windowState();
    input.folded = m_controller.rolledUp() || state == FormWindowState::Minimized;
    input.maximized = state == FormWindowState::Maximized;
    input.canSize = canSizeFrame(m_controller.frameStyle(), m_controller.alwaysResize());
    // A hot object answers for its own rectangle only, as on the default frame.
    input.activeObject = active && active->rect().contains(point) && !placement.inSizeMove();
    input.borderWidth = m_controller.skinData()->frame.borderWidth;
    input.inCaptionArea = [&objects](tk::Point p) { return objects.inCaptionArea(p); };
    if (painter.hasMask()) {
        const MaskStrips strips = painter.maskStrips();
        input.inMask = [&layout, strips](tk::Point p) { return pointInSkinMask(p, layout, strips); };
    }
    return skin::skinHitTest(point, layout, input);
}

int FrameHitTest::hitTest(tk::Point point)
{
    if (m_controller.skinSupport())
        return skinHitTest(point);
    const FrameStyle style = m_controller.frameStyle();
    const tk::Size size = windowSize(m_controller.form());
    FrameObjectHost& objects = m_controller.objects();
    const SkinObject* active = objects.activeObject();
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
        if (m_controller.skinSupport()) {
            // A full layered border draws the whole frame: the window is all client area.
            if (m_controller.objects().showsFullLayeredBorder()) {
                message.result = 1;
                return true;
            }
            insetBySkin(*reinterpret_cast<RECT*>(message.lParam), *m_controller.skinData());
        } else {
            const FrameStyle style = m_controller.frameStyle();
            insetBy(*reinterpret_cast<RECT*>(message.lParam), defaultBorderWidth,
                defaultCaptionHeight(style) + defaultBorderWidth, defaultBorderWidth, defaultBorderWidth);
        }
        message.result = 0;
        return true;
    case WM_NCHITTEST: {
        // The full layered border's windows take the frame's mouse input.
        if (m_controller.objects().showsFullLayeredBorder()) {
            message.result = HTCLIENT;
            return true;
        }
        RECT bounds {};
        GetWindowRect(m_controller.form()->handle(), &bounds);
        const tk::Point point { GET_X_LPARAM(message.lParam) - bounds.left, GET_Y_LPARAM(message.lParam) - bounds.top };
        message.result = hitTest(point);
        FrameObjectHost& objects = m_controller.objects();
        if (message.result == hit::Object && !objects.mouseTracking()) {
            // The object's enter handler may delete the form with the controller.
            const tk::ComponentWatch<FormController> alive(&m_controller);
            objects.track(&point);
            if (alive)
                objects.setMouseTracking(true);
        }
        return true;
    }
    case WM_SETCURSOR:
        // Over the caption and the buttons the form's own cursor, where the system would show
        // the arrow; the sizing edges keep theirs.
        if (m_controller.useFormCursorInNcArea()) {
            const WORD code = LOWORD(message.lParam);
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
