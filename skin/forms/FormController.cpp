#include "skin/forms/FormController.h"

#include "skin/forms/FormsNames.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/LayerManager.h"
#include "skin/graphics/SkinMessages.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/PropertyInfo.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/Timer.h"

#include <algorithm>

#include <windowsx.h>

namespace skin {

namespace {

// The answer to the skin-support query of a form whose frame the controller paints.
constexpr LRESULT skinnableFormAnswer = 0x3235;
constexpr int mouseTimerInterval = 50;
// Five morph steps of 25 ms take an object from its normal to its hot look.
constexpr int morphTimerInterval = 25;

tk::Form* formOwner(tk::Component* owner)
{
    auto* form = dynamic_cast<tk::Form*>(owner);
    if (!form)
        throw tk::Exception("A form controller must be owned by a form");
    return form;
}

void setDefaultCaptionFont(tk::Font& font, tk::Color color)
{
    font.setName(L"Tahoma");
    font.setStyle({ tk::FontStyle::Bold });
    font.setHeight(13);
    font.setColor(color);
}

} // namespace

const tk::ClassInfo& FormController::staticClassInfo()
{
    static const tk::ClassInfo info("TbsSkinForm", &tk::Component::staticClassInfo(),
        {
            tk::setProperty<FormController>("BorderIcons", &FormController::borderIcons,
                &FormController::setBorderIcons, formsNames().borderIcon),
            tk::property<FormController>("ShowIcon", &FormController::showIcon, &FormController::setShowIcon),
            tk::property<FormController>("HideCaptionButtons", &FormController::hideCaptionButtons,
                &FormController::setHideCaptionButtons),
            tk::property<FormController>("HideCloseButton", &FormController::hideCloseButton,
                &FormController::setHideCloseButton),
            tk::property<FormController>("DisableSystemMenu", &FormController::disableSystemMenu,
                &FormController::setDisableSystemMenu),
            tk::property<FormController>("AlwaysResize", &FormController::alwaysResize,
                &FormController::setAlwaysResize),
            tk::property<FormController>("MinWidth", &FormController::minWidth, &FormController::setMinWidth),
            tk::property<FormController>("MinHeight", &FormController::minHeight, &FormController::setMinHeight),
            tk::property<FormController>("MaxWidth", &FormController::maxWidth, &FormController::setMaxWidth),
            tk::property<FormController>("MaxHeight", &FormController::maxHeight, &FormController::setMaxHeight),
            tk::property<FormController>("MinClientWidth", &FormController::minClientWidth,
                &FormController::setMinClientWidth),
            tk::property<FormController>("MinClientHeight", &FormController::minClientHeight,
                &FormController::setMinClientHeight),
            tk::property<FormController>("MaxClientWidth", &FormController::maxClientWidth,
                &FormController::setMaxClientWidth),
            tk::property<FormController>("MaxClientHeight", &FormController::maxClientHeight,
                &FormController::setMaxClientHeight),
        },
        [](tk::Component* owner) -> tk::Persistent* { return new FormController(owner); });
    return info;
}

FormController::FormController(tk::Component* owner)
    : tk::Component(owner)
    , m_form(formOwner(owner))
{
    setDefaultCaptionFont(m_captionFont, tk::colors::BtnText);
    setDefaultCaptionFont(m_inactiveCaptionFont, tk::colors::BtnShadow);
    for (FrameButton& button : defaultFrameButtons())
        m_buttons.push_back(std::make_unique<CaptionButton>(static_cast<ObjectHost&>(*this), std::move(button)));
    updateButtonsVisibility();

    m_mouseTimer = new tk::Timer(this);
    m_mouseTimer->setEnabled(false);
    m_mouseTimer->setInterval(mouseTimerInterval);
    m_mouseTimer->onTimer = [this](tk::Persistent*) { mouseTimerTick(); };
    m_morphTimer = new tk::Timer(this);
    m_morphTimer->setEnabled(false);
    m_morphTimer->setInterval(morphTimerInterval);
    m_morphTimer->onTimer = [this](tk::Persistent*) { morphTimerTick(); };
    m_layerManager = new LayerManager(this);
    m_menuLayerManager = new LayerManager(this);

    // The system draws no caption buttons of its own: the frame's come from here.
    m_form->setBorderIcons({});
    m_oldShortCut = m_form->onShortCut;
    m_form->onShortCut = [this](tk::Persistent* sender, WORD key, tk::ShiftState shift, bool& handled) {
        onShortCut(sender, key, shift, handled);
        if (!handled)
            m_oldShortCut(sender, key, shift, handled);
    };
    m_oldWindowProc = m_form->windowProc();
    m_form->setWindowProc([this](tk::Message& message) { windowProc(message); });
    if (m_form->handleAllocated())
        SetWindowPos(m_form->handle(), nullptr, 0, 0, 0, 0,
            SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

FormController::~FormController()
{
    detach();
    if (m_icon)
        DestroyIcon(m_icon);
}

void FormController::detach()
{
    if (!m_form)
        return;
    tk::Form* form = m_form;
    m_form = nullptr;
    m_mouseTimer->setEnabled(false);
    m_morphTimer->setEnabled(false);
    m_layerManager->hide();
    m_menuLayerManager->hide();
    if (m_captureButton >= 0 && GetCapture() == (form->handleAllocated() ? form->handle() : nullptr))
        ReleaseCapture();
    form->setWindowProc(std::move(m_oldWindowProc));
    form->onShortCut = std::move(m_oldShortCut);
    // The system computes and paints its own frame again.
    if (form->handleAllocated() && IsWindow(form->handle()))
        SetWindowPos(form->handle(), nullptr, 0, 0, 0, 0,
            SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormController::notification(tk::Component* component, tk::Operation operation)
{
    tk::Component::notification(component, operation);
    if (operation == tk::Operation::Remove && component && component == m_form)
        detach();
}

void FormController::setBorderIcons(BorderIcons icons)
{
    if (m_borderIcons == icons)
        return;
    m_borderIcons = icons;
    updateButtonsVisibility();
    updateFrame();
}

void FormController::setShowIcon(bool show)
{
    if (m_showIcon == show)
        return;
    m_showIcon = show;
    updateFrame();
}

void FormController::setHideCaptionButtons(bool hide)
{
    setButtonOption(m_hideCaptionButtons, hide);
}

void FormController::setHideCloseButton(bool hide)
{
    setButtonOption(m_hideCloseButton, hide);
}

void FormController::setDisableSystemMenu(bool disable)
{
    setButtonOption(m_disableSystemMenu, disable);
}

void FormController::setButtonOption(bool& option, bool value)
{
    if (option == value)
        return;
    option = value;
    updateButtonsVisibility();
    updateFrame();
}

void FormController::updateButtonsVisibility()
{
    std::vector<FrameButton> frames;
    for (const auto& button : m_buttons)
        frames.push_back(button->frame());
    VisibilityOptions options;
    options.borderIcons = m_borderIcons;
    options.hideCaptionButtons = m_hideCaptionButtons;
    options.hideCloseButton = m_hideCloseButton;
    options.disableSystemMenu = m_disableSystemMenu;
    skin::updateButtonsVisibility(frames, options);
    for (size_t i = 0; i < frames.size(); ++i)
        m_buttons[i]->frame() = frames[i];
}

FrameStyle FormController::frameStyle() const
{
    return m_form ? static_cast<FrameStyle>(m_form->borderStyle()) : FrameStyle::Sizeable;
}

FrameState FormController::frameState() const
{
    return { frameStyle(), m_windowState == FormWindowState::Minimized, m_windowState == FormWindowState::Maximized,
        m_rolledUp };
}

tk::Size FormController::windowSize() const
{
    RECT bounds {};
    if (m_form && m_form->handleAllocated())
        GetWindowRect(m_form->handle(), &bounds);
    return { bounds.right - bounds.left, bounds.bottom - bounds.top };
}

tk::Point FormController::cursorInFrame() const
{
    POINT cursor {};
    GetCursorPos(&cursor);
    RECT bounds {};
    GetWindowRect(m_form->handle(), &bounds);
    return { cursor.x - bounds.left, cursor.y - bounds.top };
}

tk::Size FormController::minimumSize() const
{
    return defaultMinimumSize(m_limits, frameState());
}

tk::Size FormController::maximumSize() const
{
    MONITORINFO monitor {};
    monitor.cbSize = sizeof(monitor);
    tk::Size area { GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) };
    if (m_form && m_form->handleAllocated()
        && GetMonitorInfoW(MonitorFromWindow(m_form->handle(), MONITOR_DEFAULTTONEAREST), &monitor))
        area = { monitor.rcWork.right - monitor.rcWork.left, monitor.rcWork.bottom - monitor.rcWork.top };
    return defaultMaximumSize(m_limits, frameState(), area);
}

tk::Size FormController::smallIconSize() const
{
    int width = GetSystemMetrics(SM_CXSMICON);
    int height = GetSystemMetrics(SM_CYSMICON);
    if (width == 0)
        width = GetSystemMetrics(SM_CXSIZE);
    if (height == 0)
        height = GetSystemMetrics(SM_CYSIZE);
    return { width, height };
}

tk::Rect FormController::captionRect()
{
    std::vector<FrameButton> frames;
    for (const auto& button : m_buttons)
        frames.push_back(button->frame());
    const tk::Size icon = smallIconSize();
    const tk::Rect caption = layoutDefaultFrame(frames, windowSize().width, frameStyle(), m_showIcon ? &icon : nullptr);
    for (size_t i = 0; i < frames.size(); ++i)
        m_buttons[i]->frame().rect = frames[i].rect;
    return caption;
}

CaptionButton* FormController::findButton(StdCommand command) const
{
    for (const auto& button : m_buttons) {
        if (button->command() == command)
            return button.get();
    }
    return nullptr;
}

CaptionButton* FormController::activeButton() const
{
    return m_activeButton >= 0 ? m_buttons[static_cast<size_t>(m_activeButton)].get() : nullptr;
}

void FormController::paintFrame(HDC dc)
{
    if (!m_form || frameStyle() == FrameStyle::None)
        return;
    const tk::Size size = windowSize();
    const FrameStyle style = frameStyle();
    const int captionHeight = defaultCaptionHeight(style);
    const tk::Rect caption = captionRect();
    if (size.width <= 2 * defaultBorderWidth)
        return;

    // The caption band, from the left border to the right one, in band coordinates.
    Bitmap band;
    band.setSize(size.width - 2 * defaultBorderWidth, captionHeight);
    tk::Canvas& canvas = band.canvas();
    canvas.brush().setColor(tk::colors::BtnFace);
    canvas.fillRect({ 0, 0, band.width(), band.height() });
    canvas.font().assign(m_active ? m_captionFont : m_inactiveCaptionFont);
    const int length = GetWindowTextLengthW(m_form->handle());
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(m_form->handle(), text.data(), length + 1)));
    // The text is centred in the caption rectangle, between the system-menu button and the
    // first button at the right, and cut with an ellipsis where it does not fit.
    const int left = caption.left - defaultBorderWidth;
    const int room = caption.width();
    if (!text.empty() && room > 0) {
        text = fitTextToWidth(canvas, text, room);
        const tk::Size extent = canvas.textExtent(text);
        const int x = left + (room - extent.width) / 2;
        const int y = captionHeight / 2 - extent.height / 2;
        canvas.textRect({ left, 0, left + room, captionHeight }, x, y, text);
    }
    for (const auto& button : m_buttons) {
        if (button->isVisible())
            button->draw(band, true, -defaultBorderWidth, -defaultBorderWidth);
    }

    tk::Canvas target(dc);
    const int saved = SaveDC(dc);
    const tk::Rect client = defaultClientRect(size.width, size.height, style);
    ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    band.draw(target, defaultBorderWidth, defaultBorderWidth);
    // Three one-pixel rings inwards: a dark outline and two in the face colour.
    const tk::Color rings[] = { tk::colors::DarkShadow3D, tk::colors::BtnFace, tk::colors::BtnFace };
    for (int i = 0; i < 3; ++i) {
        target.brush().setColor(rings[i]);
        target.frameRect({ i, i, size.width - i, size.height - i });
    }
    target.setHandle(nullptr);
    RestoreDC(dc, saved);
}

void FormController::updateFrame()
{
    if (!m_form || !m_form->handleAllocated() || !IsWindowVisible(m_form->handle()))
        return;
    HDC dc = GetWindowDC(m_form->handle());
    paintFrame(dc);
    ReleaseDC(m_form->handle(), dc);
}

void FormController::redrawButton(CaptionButton& button)
{
    drawSkinObject(button);
}

void FormController::trackActiveButton(const tk::Point* point)
{
    int found = -1;
    if (point && m_form && m_active && !m_inSizeMove && frameStyle() != FrameStyle::None) {
        for (size_t i = 0; i < m_buttons.size(); ++i) {
            const CaptionButton& button = *m_buttons[i];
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
    if (found == m_activeButton)
        return;
    const int old = m_activeButton;
    m_activeButton = found;
    if (old >= 0)
        m_buttons[static_cast<size_t>(old)]->mouseLeave();
    if (found >= 0)
        m_buttons[static_cast<size_t>(found)]->mouseEnter();
}

void FormController::mouseTimerTick()
{
    if (!m_form || !m_active)
        return;
    POINT cursor {};
    GetCursorPos(&cursor);
    if (WindowFromPoint(cursor) != m_form->handle() || m_inSizeMove) {
        m_mouseTimer->setEnabled(false);
        if (m_captureButton < 0)
            trackActiveButton(nullptr);
        return;
    }
    const tk::Point point = cursorInFrame();
    trackActiveButton(&point);
}

void FormController::buttonMouseDown()
{
    if (m_activeButton < 0)
        return;
    SetCapture(m_form->handle());
    m_captureButton = m_activeButton;
    const tk::Point point = cursorInFrame();
    m_buttons[static_cast<size_t>(m_activeButton)]->mouseDown(point.x, point.y, MouseButton::Left);
}

void FormController::buttonMouseUp()
{
    if (m_captureButton < 0)
        return;
    CaptionButton& button = *m_buttons[static_cast<size_t>(m_captureButton)];
    m_captureButton = -1;
    ReleaseCapture();
    // The command may close and delete the form, and this controller with it.
    const tk::Point point = cursorInFrame();
    button.mouseUp(point.x, point.y, MouseButton::Left);
}

void FormController::closeForm()
{
    if (m_form)
        m_form->close();
}

void FormController::drawSmallIcon(tk::Canvas& canvas, int x, int y)
{
    const tk::Size size = smallIconSize();
    if (!m_icon) {
        HICON source = m_form && m_form->handleAllocated()
            ? reinterpret_cast<HICON>(SendMessageW(m_form->handle(), WM_GETICON, ICON_SMALL, 0))
            : nullptr;
        if (!source)
            source = LoadIconW(nullptr, IDI_APPLICATION);
        m_icon = static_cast<HICON>(CopyImage(source, IMAGE_ICON, size.width, size.height, 0));
    }
    if (m_icon)
        DrawIconEx(canvas.handle(), x, y, m_icon, size.width, size.height, 0, nullptr, DI_NORMAL);
}

void FormController::setWindowState(FormWindowState state)
{
    if (!m_form || state == m_windowState)
        return;
    HWND window = m_form->handle();
    const FormWindowState old = m_windowState;
    m_windowState = state;
    switch (state) {
    case FormWindowState::Maximized: {
        if (old == FormWindowState::Normal)
            GetWindowRect(window, &m_normalBounds);
        if (old == FormWindowState::Minimized)
            ShowWindow(window, SW_RESTORE);
        // The frame stays whole on the screen: the form takes its monitor's work area.
        MONITORINFO monitor {};
    monitor.cbSize = sizeof(monitor);
        GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
        const RECT& area = monitor.rcWork;
        SetWindowPos(window, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
            SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    }
    case FormWindowState::Minimized:
        if (old == FormWindowState::Normal)
            GetWindowRect(window, &m_normalBounds);
        ShowWindow(window, SW_MINIMIZE);
        break;
    case FormWindowState::Normal:
        if (old == FormWindowState::Minimized)
            ShowWindow(window, SW_RESTORE);
        if (!IsRectEmpty(&m_normalBounds)) {
            const RECT& bounds = m_normalBounds;
            SetWindowPos(window, nullptr, bounds.left, bounds.top, bounds.right - bounds.left,
                bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        break;
    }
    updateFrame();
}

void FormController::setRolledUp(bool rolledUp)
{
    if (!m_form || rolledUp == m_rolledUp)
        return;
    HWND window = m_form->handle();
    RECT bounds {};
    GetWindowRect(window, &bounds);
    if (rolledUp)
        m_unrolledHeight = bounds.bottom - bounds.top;
    m_rolledUp = rolledUp;
    // Rolled up, the frame keeps its caption and border; rolled down, its height again.
    const int height = rolledUp ? minimumSize().height : m_unrolledHeight;
    SetWindowPos(window, nullptr, 0, 0, bounds.right - bounds.left, height,
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    updateFrame();
}

bool FormController::doubleClickCaption()
{
    const bool sizable = canSizeFrame(frameStyle(), m_alwaysResize);
    if (sizable && m_windowState == FormWindowState::Minimized) {
        setWindowState(FormWindowState::Normal);
    } else if (sizable && m_windowState == FormWindowState::Normal && !m_rolledUp
        && m_borderIcons.contains(BorderIcon::Maximize)) {
        setWindowState(FormWindowState::Maximized);
    } else if (sizable && m_windowState == FormWindowState::Maximized && !m_rolledUp) {
        setWindowState(FormWindowState::Normal);
    } else if (m_borderIcons.contains(BorderIcon::RollUp)) {
        setRolledUp(!m_rolledUp);
    } else {
        return false;
    }
    return true;
}

void FormController::callOld(tk::Message& message)
{
    if (m_oldWindowProc)
        m_oldWindowProc(message);
}

void FormController::windowProc(tk::Message& message)
{
    const FrameStyle style = frameStyle();
    const bool framed = style != FrameStyle::None;
    switch (message.msg) {
    case WM_NCCALCSIZE: {
        if (!framed)
            return;
        auto* rect = reinterpret_cast<RECT*>(message.lParam);
        rect->left += defaultBorderWidth;
        rect->right -= defaultBorderWidth;
        rect->top += defaultCaptionHeight(style) + defaultBorderWidth;
        rect->bottom -= defaultBorderWidth;
        rect->right = std::max(rect->right, rect->left);
        rect->bottom = std::max(rect->bottom, rect->top);
        message.result = 0;
        return;
    }
    case WM_NCHITTEST: {
        RECT bounds {};
        GetWindowRect(m_form->handle(), &bounds);
        const tk::Point point { GET_X_LPARAM(message.lParam) - bounds.left, GET_Y_LPARAM(message.lParam) - bounds.top };
        const tk::Size size = windowSize();
        const CaptionButton* active = activeButton();
        HitTestInput input { size.width, size.height, style,
            canSizeFrame(style, m_alwaysResize) && m_windowState == FormWindowState::Normal && !m_rolledUp,
            active ? &active->rect() : nullptr, captionRect() };
        message.result = defaultHitTest(point, input);
        if (message.result == hit::Object && !m_mouseTimer->enabled()) {
            trackActiveButton(&point);
            m_mouseTimer->setEnabled(true);
        }
        return;
    }
    case WM_NCPAINT:
        if (framed) {
            HDC dc = GetWindowDC(m_form->handle());
            paintFrame(dc);
            ReleaseDC(m_form->handle(), dc);
        }
        message.result = 0;
        return;
    case WM_NCACTIVATE:
        // The system never paints its own caption over this one.
        m_active = message.wParam != 0;
        if (!m_active)
            trackActiveButton(nullptr);
        updateFrame();
        message.result = 1;
        return;
    case WM_ACTIVATE:
        callOld(message);
        for (const auto& button : m_buttons)
            button->reset();
        m_activeButton = -1;
        updateFrame();
        return;
    case WM_SETTEXT:
        callOld(message);
        updateFrame();
        return;
    case WM_SIZE:
        callOld(message);
        updateFrame();
        return;
    case WM_ERASEBKGND: {
        HDC dc = reinterpret_cast<HDC>(message.wParam);
        if (dc) {
            RECT client {};
            GetClientRect(m_form->handle(), &client);
            FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
        }
        message.result = 1;
        return;
    }
    case WM_GETMINMAXINFO: {
        callOld(message);
        auto* info = reinterpret_cast<MINMAXINFO*>(message.lParam);
        const tk::Size minimum = minimumSize();
        const tk::Size maximum = maximumSize();
        info->ptMinTrackSize = { minimum.width, minimum.height };
        info->ptMaxTrackSize = { maximum.width, maximum.height };
        message.result = 0;
        return;
    }
    case WM_ENTERSIZEMOVE:
        for (const auto& button : m_buttons)
            button->reset();
        m_mouseTimer->setEnabled(false);
        m_activeButton = m_captureButton = -1;
        m_inSizeMove = true;
        callOld(message);
        return;
    case WM_EXITSIZEMOVE:
        m_inSizeMove = false;
        m_mouseTimer->setEnabled(false);
        m_activeButton = m_captureButton = -1;
        callOld(message);
        updateFrame();
        return;
    case WM_NCMOUSEMOVE: {
        callOld(message);
        const tk::Point point = cursorInFrame();
        trackActiveButton(&point);
        return;
    }
    case WM_MOUSEMOVE:
        if (m_captureButton >= 0) {
            const tk::Point point = cursorInFrame();
            trackActiveButton(&point);
        }
        callOld(message);
        return;
    case WM_NCLBUTTONDOWN:
        if (message.wParam == static_cast<WPARAM>(hit::Object)) {
            const tk::Point point = cursorInFrame();
            trackActiveButton(&point);
            buttonMouseDown();
            message.result = 0;
            return;
        }
        callOld(message);
        return;
    case WM_NCLBUTTONDBLCLK:
        if (message.wParam == HTCAPTION && doubleClickCaption()) {
            message.result = 0;
            return;
        }
        if (message.wParam == static_cast<WPARAM>(hit::Object)) {
            // A double click on the system-menu button closes the form.
            if (CaptionButton* button = activeButton(); button && button->command() == StdCommand::SysMenu) {
                button->doubleClick();
                return;
            }
            const tk::Point point = cursorInFrame();
            trackActiveButton(&point);
            buttonMouseDown();
            message.result = 0;
            return;
        }
        if (message.wParam == HTCAPTION) {
            message.result = 0;
            return;
        }
        callOld(message);
        return;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
        if (m_captureButton >= 0) {
            const tk::Point point = cursorInFrame();
            trackActiveButton(&point);
            buttonMouseUp();
            return;
        }
        callOld(message);
        return;
    case WM_CAPTURECHANGED:
        // The capture went elsewhere: the pressed button comes up without running.
        if (m_captureButton >= 0 && reinterpret_cast<HWND>(message.lParam) != m_form->handle()) {
            CaptionButton& button = *m_buttons[static_cast<size_t>(m_captureButton)];
            m_captureButton = -1;
            button.reset();
            redrawButton(button);
        }
        callOld(message);
        return;
    case WM_DESTROY:
        m_mouseTimer->setEnabled(false);
        callOld(message);
        return;
    case msg::QuerySkinSupport:
        message.result = skinnableFormAnswer;
        return;
    default:
        callOld(message);
    }
}

} // namespace skin
