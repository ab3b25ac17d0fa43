/*
 * Holds a form's caption buttons and turns mouse messages into their hover, press and click. Mouse
 * messages and timer ticks pass the cursor's place in the frame to track, which decides the active
 * button and makes the enter and leave calls; press and release then act on the button concerned.
 * The active and captured buttons are indices into the button list, with -1 for none, so they must
 * be dropped before the list is rebuilt. Layout and visibility are worked out on copies of the
 * button frames and written back by index.
 */
#include "skin/forms/FrameObjectHost.h"

#include "skin/data/SkinData.h"
#include "skin/forms/FormController.h"
#include "skin/forms/FrameObjects.h"
#include "skin/forms/FramePlacement.h"
#include "skin/forms/FrameWindow.h"
#include "skin/forms/SkinHint.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/LayerManager.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/Timer.h"

#include <functional>

namespace skin {

namespace {

constexpr int mouseTimerInterval = 50;
// Five morph steps of 25 ms take an object from its normal to its hot look.
constexpr int morphTimerInterval = 25;

tk::Timer* makeTimer(tk::Component* owner, int interval, std::function<void()> tick)
{
    auto* timer = new tk::Timer(owner);
    // The timer starts switched off, so no tick runs before somebody enables it.
    timer->setEnabled(false);
    timer->setInterval(interval);
    timer->onTimer = [tick = std::move(tick)](tk::Persistent*) { tick(); };
    return timer;
}

} // namespace

FrameObjectHost::FrameObjectHost(FormController& controller)
    : m_controller(controller)
{
    // This already asks the controller for its border icons and hide settings, so those must be
    // ready before the host is constructed.
    makeDefaultButtons();
    // Both ticks capture this, so neither timer may fire once the host is gone; detach switches
    // them off.
    m_mouseTimer = makeTimer(&controller, mouseTimerInterval, [this] { mouseTimerTick(); });
    m_morphTimer = makeTimer(&controller, morphTimerInterval, [this] { morphTimerTick(); });
    m_layerManager = new LayerManager(&controller);
    m_menuLayerManager = new LayerManager(&controller);
}

FrameObjectHost::~FrameObjectHost()
{
    // The icon is the host's own copy, made in drawSmallIcon, so it is destroyed here.
    if (m_icon)
        DestroyIcon(m_icon);
}

// Destroys the old button objects, so pointers from findButton or activeButton do not outlive this
// call.
void FrameObjectHost::makeDefaultButtons()
{
    m_buttons.clear();
    for (FrameButton& button : defaultFrameButtons())
        m_buttons.push_back(std::make_unique<CaptionButton>(*this, std::move(button)));
    updateVisibility();
}

CaptionButton* FrameObjectHost::findButton(StdCommand command) const
{
    for (const auto& button : m_buttons) {
        if (button->command() == command)
            return button.get();
    }
    return nullptr;
}

CaptionButton* FrameObjectHost::activeButton() const
{
    return m_activeButton >= 0 ? m_buttons[static_cast<size_t>(m_activeButton)].get() : nullptr;
}

tk::Rect FrameObjectHost::captionRect()
{
    std::vector<FrameButton> frames;
    for (const auto& button : m_buttons)
        frames.push_back(button->frame());
    const tk::Size icon = smallIconSize();
    // A null icon pointer tells the layout that no icon is shown.
    const tk::Rect caption = layoutDefaultFrame(frames, windowSize(m_controller.form()).width,
        m_controller.frameStyle(), m_controller.showIcon() ? &icon : nullptr);
    // Copies and buttons are paired by index, so the layout must keep the order and count. Only
    // the rectangle goes back; the rest of each button's frame stays as it was.
    for (size_t i = 0; i < frames.size(); ++i)
        m_buttons[i]->frame().rect = frames[i].rect;
    return caption;
}

void FrameObjectHost::clear()
{
    // This has to come before the indices are dropped, because releaseCapture does nothing once
    // the captured index is -1. Releasing also sends WM_CAPTURECHANGED at once, whose handler may
    // touch the pressed button, so the old buttons must still exist.
    releaseCapture();
    m_activeButton = m_captureButton = -1;
    makeDefaultButtons();
}

void FrameObjectHost::updateVisibility()
{
    std::vector<FrameButton> frames;
    for (const auto& button : m_buttons)
        frames.push_back(button->frame());
    VisibilityOptions options;
    options.borderIcons = m_controller.borderIcons();
    options.hideCaptionButtons = m_controller.hideCaptionButtons();
    options.hideCloseButton = m_controller.hideCloseButton();
    options.disableSystemMenu = m_controller.disableSystemMenu();
    options.customVisible = [this](const std::string& idName) {
        // Starting from false keeps a custom object hidden unless the controller's event says
        // otherwise.
        bool visible = false;
        m_controller.onActivateCustomObject(idName, visible);
        return visible;
    };
    updateButtonsVisibility(frames, options);
    for (size_t i = 0; i < frames.size(); ++i)
        m_buttons[i]->frame() = frames[i];
    updateHints();
}

void FrameObjectHost::updateHints()
{
    if (!m_controller.useDefaultObjectHint() || !m_controller.skinData())
        return;
    std::vector<SkinObject*> objects;
    for (const auto& button : m_buttons)
        objects.push_back(button.get());
    updateObjectHints(objects, m_controller.skinData()->resourceStrData());
}

// Finds the button under point and moves the hot state to it. A null point, an inactive form, a
// running size or move loop, or a form without a frame finds nothing, which makes the current
// button leave. With button 2 pressed and the cursor over button 0, found goes from 0 to -1 and
// button 2 is left; back over button 2 it is entered again, still captured.
void FrameObjectHost::track(const tk::Point* point)
{
    int found = -1;
    tk::Form* form = m_controller.form();
    if (point && form && m_controller.isFormActive() && !m_controller.placement().inSizeMove()
        && m_controller.frameStyle() != FrameStyle::None) {
        for (size_t i = 0; i < m_buttons.size(); ++i) {
            const CaptionButton& button = *m_buttons[i];
            // The mask takes coordinates relative to the button: a point at x 110 on a button
            // whose left edge is 100 is tested at 10. The first match wins.
            if (button.isEnabled() && button.isVisible() && button.rect().contains(*point)
                && button.ptInMask(point->x - button.rect().left, point->y - button.rect().top)) {
                found = static_cast<int>(i);
                break;
            }
        }
    }
    // While a pressed button holds the mouse, no other one turns hot.
    if (m_captureButton >= 0 && found != m_captureButton)
        found = -1;
    // Stopping here gives one enter and one leave for each crossing, however many moves or ticks
    // arrive.
    if (found == m_activeButton)
        return;
    const int old = m_activeButton;
    m_activeButton = found;
    SkinHint* hint = m_controller.objectHint();
    if (old >= 0) {
        CaptionButton& button = *m_buttons[static_cast<size_t>(old)];
        button.mouseLeave();
        if (hint && !button.hint().empty())
            hint->hideHint();
    }
    if (found >= 0) {
        CaptionButton& button = *m_buttons[static_cast<size_t>(found)];
        button.mouseEnter();
        if (hint && !button.hint().empty())
            hint->activateHint2(tk::toWide(button.hint()));
    }
}

// Leaves the captured index alone; forgetPointer drops both indices but calls no button.
void FrameObjectHost::reset()
{
    for (const auto& button : m_buttons)
        button->reset();
    m_activeButton = -1;
}

void FrameObjectHost::forgetPointer()
{
    m_activeButton = m_captureButton = -1;
}

void FrameObjectHost::releaseMenuButton()
{
    hideObjectLayer(true);
    for (const auto& button : m_buttons) {
        if (button->menuOpen() && button->isDown()) {
            button->menuClosed();
            break;
        }
    }
}

void FrameObjectHost::setMouseTracking(bool on)
{
    m_mouseTimer->setEnabled(on);
}

bool FrameObjectHost::mouseTracking() const
{
    return m_mouseTimer->enabled();
}

void FrameObjectHost::detach()
{
    m_mouseTimer->setEnabled(false);
    m_morphTimer->setEnabled(false);
    m_layerManager->hide();
    m_menuLayerManager->hide();
    releaseCapture();
}

void FrameObjectHost::releaseCapture()
{
    tk::Form* form = m_controller.form();
    // Capture is given up only when this form's window holds it, so another window's capture is
    // not ended by mistake. The captured index is left for the caller to clear.
    if (m_captureButton >= 0 && form && form->handleAllocated() && IsWindow(form->handle())
        && GetCapture() == form->handle())
        ReleaseCapture();
}

void FrameObjectHost::drawSmallIcon(tk::Canvas& canvas, int x, int y)
{
    const tk::Size size = smallIconSize();
    if (!m_icon) {
        tk::Form* form = m_controller.form();
        HICON source = form && form->handleAllocated()
            ? reinterpret_cast<HICON>(SendMessageW(form->handle(), WM_GETICON, ICON_SMALL, 0))
            : nullptr;
        if (!source)
            source = LoadIconW(nullptr, IDI_APPLICATION);
        // The source belongs to the window or the system, so a copy in the small size is kept for
        // later drawings. If copying fails, nothing is drawn and the next drawing tries again.
        m_icon = static_cast<HICON>(CopyImage(source, IMAGE_ICON, size.width, size.height, 0));
    }
    if (m_icon)
        DrawIconEx(canvas.handle(), x, y, m_icon, size.width, size.height, 0, nullptr, DI_NORMAL);
}

void FrameObjectHost::mouseTimerTick()
{
    tk::Form* form = m_controller.form();
    if (!form || !m_controller.isFormActive())
        return;
    POINT cursor {};
    GetCursorPos(&cursor);
    // Once the cursor is over another window the frame gets no more moves of its own, so this tick
    // notices the departure, stops the timer and lets the hot button go. A pressed button is left
    // to the captured mouse messages instead.
    if (WindowFromPoint(cursor) != form->handle() || m_controller.placement().inSizeMove()) {
        m_mouseTimer->setEnabled(false);
        if (m_captureButton < 0)
            track(nullptr);
        return;
    }
    const tk::Point point = cursorInFrame(*form);
    track(&point);
}

void FrameObjectHost::morphTimerTick()
{
    // The timer stops itself when no button has a morph step left.
    if (!m_controller.form() || !stepMorphingObjects(m_buttons))
        m_morphTimer->setEnabled(false);
}

void FrameObjectHost::press()
{
    const tk::Point point = cursorInFrame(*m_controller.form());
    // Tracking again makes the press go to the button under the cursor now, not to the one from
    // the last move. Without a button there, no capture is taken.
    track(&point);
    if (m_activeButton < 0)
        return;
    SetCapture(m_controller.form()->handle());
    m_captureButton = m_activeButton;
    m_buttons[static_cast<size_t>(m_activeButton)]->mouseDown(point.x, point.y, MouseButton::Left);
}

void FrameObjectHost::release()
{
    const tk::Point point = cursorInFrame(*m_controller.form());
    track(&point);
    CaptionButton& button = *m_buttons[static_cast<size_t>(m_captureButton)];
    // The index is cleared before ReleaseCapture, because that call sends WM_CAPTURECHANGED at
    // once, and its handler would otherwise reset the button before mouseUp reaches it.
    m_captureButton = -1;
    ReleaseCapture();
    // The command may close and delete the form, and the controller with it.
    button.mouseUp(point.x, point.y, MouseButton::Left);
}

bool FrameObjectHost::doubleClick(tk::Message& message)
{
    // A double click on the system-menu button closes the form.
    if (CaptionButton* button = activeButton(); button && button->command() == StdCommand::SysMenu) {
        button->doubleClick();
        return true;
    }
    // Windows reports the second of two quick presses as a double click, so on other buttons it
    // counts as an ordinary press.
    press();
    message.result = 0;
    return true;
}

bool FrameObjectHost::handleMouseMessage(tk::Message& message)
{
    // wParam is a hit-test code only in the non-client button and move messages; in WM_MOUSEMOVE
    // it holds key flags, so that case does not use this value.
    const bool onObject = message.wParam == static_cast<WPARAM>(hit::Object);
    switch (message.msg) {
    case WM_NCMOUSEMOVE: {
        m_controller.callOldWindowProc(message);
        const tk::Point point = cursorInFrame(*m_controller.form());
        track(&point);
        if (CaptionButton* button = activeButton())
            button->mouseMove(point.x, point.y);
        return true;
    }
    case WM_MOUSEMOVE:
        // While the window holds the capture, moves arrive as client messages even over the frame,
        // so the pressed button is followed here.
        if (m_captureButton >= 0) {
            const tk::Point point = cursorInFrame(*m_controller.form());
            track(&point);
        }
        m_controller.callOldWindowProc(message);
        return true;
    case WM_NCLBUTTONDOWN:
        if (!onObject)
            return false;
        press();
        message.result = 0;
        return true;
    case WM_NCLBUTTONDBLCLK:
        return onObject && doubleClick(message);
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
        // A release is taken only if press captured a button before; otherwise it is not handled
        // here.
        if (m_captureButton < 0)
            return false;
        release();
        return true;
    case WM_CAPTURECHANGED:
        // The capture went elsewhere: the pressed button comes up without running.
        if (m_captureButton >= 0 && reinterpret_cast<HWND>(message.lParam) != m_controller.form()->handle()) {
            CaptionButton& button = *m_buttons[static_cast<size_t>(m_captureButton)];
            m_captureButton = -1;
            button.reset();
            drawSkinObject(button);
        }
        return false;
    default:
        return false;
    }
}

} // namespace skin
