#include "toolkit/gui/WinControl.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"
#include "toolkit/gui/AlignLayout.h"
#include "toolkit/gui/Application.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/ControlFont.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/SavedDC.h"
#include "toolkit/gui/WindowClass.h"
#include "toolkit/gui/WindowEntry.h"

#include <algorithm>

#include <windowsx.h>

namespace tk {

namespace {

// Moves the DC's origin by (x, y) and clips it to the width and height from there.
void moveOrigin(HDC dc, int x, int y, int width, int height)
{
    POINT origin {};
    GetViewportOrgEx(dc, &origin);
    SetViewportOrgEx(dc, origin.x + x, origin.y + y, nullptr);
    IntersectClipRect(dc, 0, 0, width, height);
}

// Watches the windowed ones among a control's children, for a walk over them whose calls run
// handlers that may delete some of them.
ComponentWatchList<Control> watchWindowed(const std::vector<Control*>& controls)
{
    return ComponentWatchList<Control>(
        controls, [](const Control* control) { return dynamic_cast<const WinControl*>(control) != nullptr; });
}

} // namespace

const ClassInfo& WinControl::staticClassInfo()
{
    static const ClassInfo info("TWinControl", &Control::staticClassInfo(),
        {
            property<WinControl>("TabStop", &WinControl::tabStop, &WinControl::setTabStop).defaultValue(false),
            property<WinControl>("TabOrder", &WinControl::tabOrder, &WinControl::setTabOrder)
                .stored([](const WinControl& c) { return c.parent() != nullptr; }),
            eventProperty<WinControl>("OnKeyDown", &WinControl::onKeyDown),
            eventProperty<WinControl>("OnKeyUp", &WinControl::onKeyUp),
            eventProperty<WinControl>("OnKeyPress", &WinControl::onKeyPress),
            eventProperty<WinControl>("OnEnter", &WinControl::onEnter),
            eventProperty<WinControl>("OnExit", &WinControl::onExit),
        });
    return info;
}

WinControl::WinControl(Component* owner)
    : Control(owner)
{
    setStyle(ControlStyle::AcceptsControls, true);
}

WinControl::~WinControl()
{
    setState(ComponentState::Destroying, true);
    while (!m_controls.empty()) {
        Control* last = m_controls.back();
        // A child whose own deletion is under way (its window, going, handed the focus back to
        // this control's, whose OnEnter deleted this control) is let go of, to end on its own.
        if (auto* going = dynamic_cast<WinControl*>(last); going && going->hasState(ComponentState::Destroying)) {
            going->leaveParent();
            continue;
        }
        delete last;
    }
    if (m_handle) {
        HWND window = m_handle;
        detachHandle();
        // A top-level window destroys the menu it shows, but that menu is a main menu's, which
        // other forms may show too and which frees it itself. The window lets go of it once its
        // messages no longer reach this control: the frame measured anew runs no handler.
        if (!(GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) && GetMenu(window))
            SetMenu(window, nullptr);
        DestroyWindow(window);
    }
    if (m_brush)
        DeleteObject(m_brush);
}

HWND WinControl::handle()
{
    if (!m_handle) {
        // The windows made lay out their children, whose OnResize may delete this control:
        // it has no window then.
        const ComponentWatch<WinControl> alive(this);
        if (parent())
            parent()->handle();
        if (alive && !m_handle)
            createWnd();
        if (!alive)
            return nullptr;
    }
    return m_handle;
}

void WinControl::createParams(CreateParams& params)
{
    params.caption = text();
    params.style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    if (visible())
        params.style |= WS_VISIBLE;
    if (!enabled())
        params.style |= WS_DISABLED;
    if (m_tabStop)
        params.style |= WS_TABSTOP;
    params.x = left();
    params.y = top();
    params.width = width();
    params.height = height();
    params.parent = parent() ? parent()->handle() : nullptr;
    params.className = L"tk." + std::wstring(className().begin(), className().end());
}

void WinControl::createWnd()
{
    CreateParams params;
    createParams(params);
    if (!params.parent && (params.style & WS_CHILD))
        throw Exception("Control '" + name() + "' has no parent window");
    // The new window's first messages run handlers, which may delete this control.
    const ComponentWatch<WinControl> alive(this);
    setControlState(ControlState::Creating, true);
    m_systemClass = params.systemClass;
    HWND window = nullptr;
    if (params.systemClass) {
        window = CreateWindowExW(params.exStyle, params.className.c_str(), params.caption.c_str(), params.style,
            params.x, params.y, params.width, params.height, params.parent, nullptr, GetModuleHandleW(nullptr), nullptr);
        if (window) {
            attachHandle(window);
            m_defaultProc = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowEntry::procedure)));
        }
    } else {
        registerWindowClass(params);
        m_defaultProc = DefWindowProcW;
        WindowEntry::Creating creating(this);
        window = CreateWindowExW(params.exStyle, params.className.c_str(), params.caption.c_str(), params.style,
            params.x, params.y, params.width, params.height, params.parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    if (!alive)
        return;
    setControlState(ControlState::Creating, false);
    if (!window) {
        const std::uint32_t code = lastSystemError();
        throw OsError("Cannot create the window of '" + name() + "': " + systemErrorMessage(code), code);
    }
    if (params.style & WS_CHILD) {
        // Restacking the window erases what it uncovers of the parent at once, and the
        // parent's paint may delete this control.
        stackAmongSiblings();
        if (!alive)
            return;
    }
    createHandle();
}

void WinControl::stackAmongSiblings()
{
    // The system puts a new child window below its siblings; the parent's controls lie in
    // their list's order, later ones over earlier ones. The window goes just below the
    // first later sibling that has one, or on top.
    HWND insertAfter = HWND_TOP;
    if (WinControl* container = parent()) {
        const auto self = std::find(container->m_controls.begin(), container->m_controls.end(), this);
        for (auto it = self == container->m_controls.end() ? self : std::next(self); it != container->m_controls.end(); ++it) {
            if (auto* sibling = dynamic_cast<WinControl*>(*it); sibling && sibling->m_handle) {
                insertAfter = sibling->m_handle;
                break;
            }
        }
    }
    SetWindowPos(m_handle, insertAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void WinControl::attachHandle(HWND window)
{
    m_handle = window;
    WindowEntry::bind(window, this);
}

void WinControl::detachHandle()
{
    if (!m_handle)
        return;
    if (m_defaultProc && m_defaultProc != DefWindowProcW)
        SetWindowLongPtrW(m_handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_defaultProc));
    WindowEntry::unbind(m_handle);
    m_handle = nullptr;
    m_trackingMouse = false;
}

void WinControl::createHandle()
{
    SendMessageW(m_handle, WM_SETFONT, reinterpret_cast<WPARAM>(font().handle()), FALSE);
    // A child's new window lays out the child's own children, whose OnResize may delete
    // children of this control or this control itself: each step goes on with what is left.
    const ComponentWatch<WinControl> alive(this);
    const ComponentWatchList<Control> children = watchWindowed(m_controls);
    for (size_t i = 0; i < children.size() && alive; ++i) {
        auto* child = static_cast<WinControl*>(children[i]);
        if (!child)
            continue;
        if (child->handleAllocated())
            SetParent(child->m_handle, m_handle);
        else
            child->createWnd();
    }
    if (alive)
        realign();
}

void WinControl::destroyWnd()
{
    if (!m_handle)
        return;
    // The window's last messages run handlers (a form's deactivation), which may delete it.
    const ComponentWatch<WinControl> alive(this);
    DestroyWindow(m_handle);
    if (alive)
        detachHandle();
}

bool WinControl::recreateWnd()
{
    if (!m_handle)
        return true;
    // Parking the children takes the focus from a focused one, the old window's last messages
    // and the new one's first run handlers, all of which may delete this control: the change
    // ends there.
    const ComponentWatch<WinControl> alive(this);
    // Children move to the application window meanwhile, so that they survive.
    HWND parking = application().handle();
    const ComponentWatchList<Control> children = watchWindowed(m_controls);
    for (size_t i = 0; i < children.size() && alive; ++i)
        if (auto* child = static_cast<WinControl*>(children[i]); child && child->m_handle)
            SetParent(child->m_handle, parking);
    if (!alive)
        return false;
    destroyWnd();
    if (!alive)
        return false;
    createWnd();
    if (!alive)
        return false;
    // A form's window is created hidden and shown by its visibility: a new window for a form
    // that shows must show too, or the form would vanish from the screen.
    if (visible() && !IsWindowVisible(m_handle))
        ShowWindow(m_handle, SW_SHOWNA);
    return static_cast<bool>(alive);
}

void WinControl::insertControl(Control* control)
{
    m_controls.push_back(control);
    if (auto* windowed = dynamic_cast<WinControl*>(control))
        m_tabOrder.push_back(windowed);
}

void WinControl::removeControl(Control* control)
{
    std::erase(m_controls, control);
    if (auto* windowed = dynamic_cast<WinControl*>(control)) {
        std::erase(m_tabOrder, windowed);
        if (windowed->m_handle && !hasState(ComponentState::Destroying) && !windowed->hasState(ComponentState::Destroying)) {
            // The child's window takes the focus with it as it goes, and its OnExit may delete
            // this control.
            const ComponentWatch<WinControl> alive(this);
            windowed->destroyWnd();
            if (!alive)
                return;
        }
    }
    if (m_mouseCaptureControl == control)
        m_mouseCaptureControl = nullptr;
    if (!hasState(ComponentState::Destroying))
        realign();
}

void WinControl::moveControl(Control* control, int index)
{
    const auto position = std::find(m_controls.begin(), m_controls.end(), control);
    if (position == m_controls.end())
        return;
    m_controls.erase(position);
    index = std::clamp(index, 0, static_cast<int>(m_controls.size()));
    m_controls.insert(m_controls.begin() + index, control);
    if (auto* windowed = dynamic_cast<WinControl*>(control); windowed && windowed->m_handle)
        SetWindowPos(windowed->m_handle, index == 0 ? HWND_BOTTOM : HWND_TOP, 0, 0, 0, 0,
            SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    control->invalidate();
}

Control* WinControl::controlAtPos(POINT point, bool allowDisabled) const
{
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it) {
        Control* control = *it;
        const RECT r = control->boundsRect();
        if (!control->visible() || (!allowDisabled && !control->enabled()))
            continue;
        if (point.x < r.left || point.y < r.top || point.x >= r.right || point.y >= r.bottom)
            continue;
        if (control->perform(cm::HitTest, 0, MAKELPARAM(point.x - r.left, point.y - r.top)) != 0)
            return control;
    }
    return nullptr;
}

void WinControl::getChildren(const std::function<void(Component*)>& proc, Component* root)
{
    for (Control* control : m_controls)
        if (control->owner() == root)
            proc(control);
}

void WinControl::setChildOrder(Component* child, int order)
{
    if (auto* control = dynamic_cast<Control*>(child))
        moveControl(control, order);
}

void WinControl::parentChanged()
{
    if (!m_handle)
        return;
    if (parent() && parent()->handleAllocated())
        SetParent(m_handle, parent()->handle());
    else if (!parent())
        destroyWnd();
}

void WinControl::boundsChanged(bool resized)
{
    // Moving the window, aligning the children and the parent run handlers that may delete
    // this control.
    const ComponentWatch<WinControl> alive(this);
    updateWindowPos();
    if (resized && alive)
        realign();
    if (alive)
        requestAlign();
    if (resized && alive)
        resize();
}

void WinControl::updateWindowPos()
{
    if (m_handle)
        SetWindowPos(m_handle, nullptr, left(), top(), width(), height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT WinControl::clientRect() const
{
    if (!m_handle)
        return Control::clientRect();
    RECT r {};
    GetClientRect(m_handle, &r);
    return r;
}

POINT WinControl::clientOrigin() const
{
    if (!m_handle)
        return Control::clientOrigin();
    POINT origin { 0, 0 };
    ClientToScreen(m_handle, &origin);
    return origin;
}

void WinControl::adjustClientRect(RECT&) const {}

void WinControl::realign()
{
    if (m_alignDisabled > 0 || hasControlState(ControlState::Aligning) || hasState(ComponentState::Loading)
        || hasState(ComponentState::Destroying))
        return;
    RECT r = clientRect();
    adjustClientRect(r);
    const ComponentWatch<WinControl> alive(this);
    setControlState(ControlState::Aligning, true);
    try {
        alignControls(r);
    } catch (...) {
        if (alive)
            setControlState(ControlState::Aligning, false);
        throw;
    }
    if (alive)
        setControlState(ControlState::Aligning, false);
}

void WinControl::scrollBy(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    // The system moves the child windows with the pixels; the bounds of every child follow.
    // A child's move realigns this control, and the resize handlers of the children it sizes
    // may delete any child, or this control with all of them: the steps go on with the children
    // still there, none once this control went.
    const ComponentWatchList<Control> children(m_controls);
    if (m_handle)
        ScrollWindowEx(m_handle, dx, dy, nullptr, nullptr, nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    for (size_t i = 0; i < children.size(); ++i) {
        Control* control = children[i];
        if (!control)
            continue;
        auto* windowed = dynamic_cast<WinControl*>(control);
        if (windowed && windowed->m_handle)
            windowed->syncBoundsFromWindow();
        else
            control->setBounds(control->left() + dx, control->top() + dy, control->width(), control->height());
    }
}

void WinControl::enableAlign()
{
    if (m_alignDisabled > 0 && --m_alignDisabled == 0)
        realign();
}

void WinControl::alignControls(RECT& rect)
{
    std::vector<AlignItem> items;
    std::vector<Control*> aligned;
    for (Control* control : m_controls)
        if (control->visible() && control->align() != Align::None) {
            items.push_back({ control->align(), control->boundsRect() });
            aligned.push_back(control);
        }
    const std::vector<RECT> placed = alignRects(rect, items);
    // A child's resize handler may delete this control or any of its children: each step
    // goes on only with what is still there.
    const ComponentWatch<WinControl> alive(this);
    const ComponentWatchList<Control> placing(aligned);
    for (size_t i = 0; i < placing.size() && alive; ++i)
        if (Control* control = placing[i]) {
            const RECT& r = placed[i];
            control->setBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
        }
    if (!alive)
        return;
    const ComponentWatchList<Control> anchored(m_controls);
    for (size_t i = 0; i < anchored.size() && alive; ++i)
        if (Control* control = anchored[i])
            control->applyAnchors(clientWidth(), clientHeight());
}

bool WinControl::focused() const { return m_handle && GetFocus() == m_handle; }

bool WinControl::canFocus() const
{
    for (const Control* control = this; control; control = control->parent())
        if (!control->visible() || !control->enabled())
            return false;
    return true;
}

void WinControl::setFocus()
{
    if (!canFocus())
        throw Exception("Cannot focus a disabled or invisible window");
    SetFocus(handle());
}

void WinControl::setTabStop(bool tabStop)
{
    if (tabStop == m_tabStop)
        return;
    m_tabStop = tabStop;
    if (m_handle) {
        const LONG_PTR style = GetWindowLongPtrW(m_handle, GWL_STYLE);
        SetWindowLongPtrW(m_handle, GWL_STYLE, tabStop ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
    }
}

int WinControl::tabOrder() const
{
    if (!parent())
        return -1;
    const auto& list = parent()->m_tabOrder;
    const auto position = std::find(list.begin(), list.end(), this);
    return position == list.end() ? -1 : static_cast<int>(position - list.begin());
}

void WinControl::setTabOrder(int order)
{
    if (!parent())
        return;
    auto& list = parent()->m_tabOrder;
    std::erase(list, this);
    order = std::clamp(order, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + order, this);
}

std::vector<WinControl*> WinControl::tabList() const
{
    std::vector<WinControl*> result;
    for (WinControl* child : m_tabOrder) {
        if (!child->canFocus())
            continue;
        if (child->m_tabStop)
            result.push_back(child);
        const std::vector<WinControl*> inner = child->tabList();
        result.insert(result.end(), inner.begin(), inner.end());
    }
    return result;
}

void WinControl::invalidate()
{
    if (m_handle)
        InvalidateRect(m_handle, nullptr, TRUE);
}

void WinControl::invalidateRect(const RECT& rect)
{
    if (m_handle)
        InvalidateRect(m_handle, &rect, TRUE);
}

void WinControl::update()
{
    if (m_handle)
        UpdateWindow(m_handle);
}

void WinControl::paintTo(HDC dc, int x, int y)
{
    // The painting runs handlers (a form's OnPaint) that may delete this control: the picture
    // ends there.
    const ComponentWatch<WinControl> alive(this);
    {
        SavedDC saved(dc);
        moveOrigin(dc, x, y, width(), height());
        setControlState(ControlState::PaintCopy, true);
        try {
            perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
            perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
        } catch (...) {
            if (alive)
                setControlState(ControlState::PaintCopy, false);
            throw;
        }
        if (!alive)
            return;
        setControlState(ControlState::PaintCopy, false);
    }
    // A child's painting runs handlers that may delete children of this control or this
    // control itself: the picture goes on with what is left.
    const ComponentWatchList<Control> children = watchWindowed(m_controls);
    for (size_t i = 0; i < children.size() && alive; ++i)
        if (auto* child = static_cast<WinControl*>(children[i]); child && child->visible())
            child->paintTo(dc, x + child->left(), y + child->top());
}

void WinControl::paintControls(HDC dc)
{
    // A control's painting may run handlers that delete controls, this one among them. Only
    // the windowless children are painted here, so only they are watched.
    const ComponentWatch<WinControl> alive(this);
    const ComponentWatchList<Control> controls(
        m_controls, [](const Control* control) { return !dynamic_cast<const WinControl*>(control); });
    for (size_t i = 0; i < controls.size() && alive; ++i) {
        Control* control = controls[i];
        if (!control || !control->visible())
            continue;
        SavedDC saved(dc);
        moveOrigin(dc, control->left(), control->top(), control->width(), control->height());
        control->perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    }
}

void WinControl::paintWindow(HDC dc)
{
    // A system control draws itself into the DC it is given. The toolkit's own windows
    // have nothing to draw beyond their erased background, and the plain default procedure
    // must not see WM_PAINT here: it would begin and end a paint of its own, which releases
    // the DC the caller is still painting the windowless children on.
    if (!m_systemClass)
        return;
    Message message { WM_PAINT, reinterpret_cast<WPARAM>(dc), 0, 0 };
    defaultHandler(message);
}

bool WinControl::hasGraphicChildren() const
{
    return std::any_of(m_controls.begin(), m_controls.end(),
        [](Control* control) { return dynamic_cast<WinControl*>(control) == nullptr; });
}

void WinControl::wmPaint(Message& message)
{
    // The painting may run handlers that delete this control: its window ends the paint.
    const ComponentWatch<WinControl> alive(this);
    if (message.wParam) {
        paintWindow(reinterpret_cast<HDC>(message.wParam));
        if (alive)
            paintControls(reinterpret_cast<HDC>(message.wParam));
        return;
    }
    if (!paintsItself() && !hasGraphicChildren()) {
        defaultHandler(message);
        return;
    }
    HWND window = m_handle;
    PAINTSTRUCT paint {};
    // Beginning the paint erases the background, which a replaced window procedure may follow
    // by deleting this control.
    HDC dc = BeginPaint(window, &paint);
    try {
        if (alive)
            paintWindow(dc);
        if (alive)
            paintControls(dc);
    } catch (...) {
        EndPaint(window, &paint);
        throw;
    }
    EndPaint(window, &paint);
}

void WinControl::wmEraseBackground(Message& message)
{
    if (m_systemClass) {
        defaultHandler(message);
        return;
    }
    RECT r {};
    GetClipBox(reinterpret_cast<HDC>(message.wParam), &r);
    FillRect(reinterpret_cast<HDC>(message.wParam), &r, backgroundBrush());
    message.result = 1;
}

HBRUSH WinControl::backgroundBrush()
{
    // Keyed by the RGB value, so that a system colour that a colour source redirects is
    // followed when the source or its colours change.
    const Color color = colorToRgb(effectiveColor());
    if (!m_brush || m_brushColor != color) {
        if (m_brush)
            DeleteObject(m_brush);
        m_brushColor = color;
        m_brush = CreateSolidBrush(static_cast<COLORREF>(color));
    }
    return m_brush;
}

void WinControl::wmSize(Message& message)
{
    // A system control sizes itself again within (a combo box to its list's height), and the
    // size it takes runs handlers that may delete it.
    const ComponentWatch<WinControl> alive(this);
    defaultHandler(message);
    if (alive)
        syncBoundsFromWindow();
}

void WinControl::wmMove(Message& message)
{
    defaultHandler(message);
    syncBoundsFromWindow();
}

void WinControl::syncBoundsFromWindow()
{
    if (!m_handle || IsIconic(m_handle))
        return;
    RECT r {};
    GetWindowRect(m_handle, &r);
    if (HWND parentWindow = GetParent(m_handle); parentWindow && (GetWindowLongPtrW(m_handle, GWL_STYLE) & WS_CHILD))
        MapWindowPoints(HWND_DESKTOP, parentWindow, reinterpret_cast<POINT*>(&r), 2);
    if (r.left == left() && r.top == top() && r.right - r.left == width() && r.bottom - r.top == height())
        return;
    const bool resized = r.right - r.left != width() || r.bottom - r.top != height();
    storeBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    const ComponentWatch<WinControl> alive(this);
    if (resized) {
        realign();
        if (alive)
            resize();
    }
    if (alive)
        requestAlign();
}

void WinControl::wmSetCursor(Message& message)
{
    if (LOWORD(message.lParam) == HTCLIENT && reinterpret_cast<HWND>(message.wParam) == m_handle) {
        Cursor cursor = application().screenCursor();
        if (cursor == Cursor::Default) {
            POINT point {};
            GetCursorPos(&point);
            ScreenToClient(m_handle, &point);
            Control* child = controlAtPos(point);
            cursor = child ? child->cursor() : this->cursor();
            if (cursor == Cursor::Default && child)
                cursor = this->cursor();
        }
        if (cursor != Cursor::Default) {
            SetCursor(cursorHandle(cursor));
            message.result = TRUE;
            return;
        }
    }
    defaultHandler(message);
}

void WinControl::wmSetFocus(Message& message)
{
    defaultHandler(message);
    focusReceived();
}

void WinControl::focusReceived()
{
    // A control being deleted takes the focus back as its focused child's window goes first: it
    // tells nobody.
    if (hasState(ComponentState::Destroying))
        return;
    // The form's notice of the new focus reaches its controls, whose repaints run handlers that
    // may delete this control.
    const ComponentWatch<WinControl> alive(this);
    if (Form* form = parentForm(); form && form != this)
        form->perform(cm::FocusChanged, 0, reinterpret_cast<LPARAM>(this));
    if (alive)
        doEnter();
}

void WinControl::cmFocusChanged(Message& message)
{
    broadcast(message);
    message.result = 0;
}

void WinControl::wmKillFocus(Message& message)
{
    defaultHandler(message);
    doExit();
}

void WinControl::wmKey(Message& message)
{
    // The key handlers run the application's code, which may delete this control: its
    // handling of the key ends there.
    const ComponentWatch<WinControl> alive(this);
    switch (message.msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        WORD key = static_cast<WORD>(message.wParam);
        if (Form* form = previewForm())
            form->keyDown(key, keyboardShiftState());
        if (key != 0 && alive)
            keyDown(key, keyboardShiftState());
        if (key == 0 || !alive)
            return;
        message.wParam = key;
        break;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        WORD key = static_cast<WORD>(message.wParam);
        if (Form* form = previewForm())
            form->keyUp(key, keyboardShiftState());
        if (key != 0 && alive)
            keyUp(key, keyboardShiftState());
        if (key == 0 || !alive)
            return;
        message.wParam = key;
        break;
    }
    case WM_CHAR: {
        wchar_t key = static_cast<wchar_t>(message.wParam);
        if (Form* form = previewForm())
            form->keyPress(key);
        if (key != 0 && alive)
            keyPress(key);
        if (key == 0 || !alive)
            return;
        message.wParam = key;
        break;
    }
    default:
        break;
    }
    defaultHandler(message);
}

Form* WinControl::previewForm() const
{
    Form* form = parentForm();
    return form && form != this && form->keyPreview() ? form : nullptr;
}

void WinControl::keyDown(WORD& key, ShiftState shift) { onKeyDown(this, key, shift); }

void WinControl::keyUp(WORD& key, ShiftState shift) { onKeyUp(this, key, shift); }

void WinControl::keyPress(wchar_t& key) { onKeyPress(this, key); }

void WinControl::wmCommand(Message& message) { defaultHandler(message); }

void WinControl::wmDestroy(Message& message) { defaultHandler(message); }

void WinControl::cmEnabledChanged(Message& message)
{
    // A disabled window loses the focus, and OnExit may delete this control.
    const ComponentWatch<WinControl> alive(this);
    if (m_handle)
        EnableWindow(m_handle, enabled());
    if (alive)
        defaultHandler(message);
}

void WinControl::cmTextChanged(Message& message)
{
    // The window repaints its caption with the new text, whose handlers (a skinned frame's) may
    // delete this control.
    const ComponentWatch<WinControl> alive(this);
    if (m_handle)
        SetWindowTextW(m_handle, text().c_str());
    if (alive)
        defaultHandler(message);
}

void WinControl::cmColorChanged(Message& message)
{
    Message parentColor { cm::ParentColorChanged, 0, 0, 0 };
    if (!broadcast(parentColor))
        return;
    invalidate();
    defaultHandler(message);
}

void WinControl::cmFontChanged(Message& message)
{
    if (m_handle)
        SendMessageW(m_handle, WM_SETFONT, reinterpret_cast<WPARAM>(font().handle()), TRUE);
    Message parentFont { cm::ParentFontChanged, 0, 0, 0 };
    if (!broadcast(parentFont))
        return;
    invalidate();
    defaultHandler(message);
}

void WinControl::cmVisibleChanged(Message& message)
{
    if (m_handle) {
        // A window shown erases at once, and its paint's handlers may delete this control.
        const ComponentWatch<WinControl> alive(this);
        ShowWindow(m_handle, visible() ? SW_SHOWNA : SW_HIDE);
        if (!alive)
            return;
    }
    defaultHandler(message);
}

void WinControl::visibleChanging()
{
    if (visible() && m_handle && GetFocus() && (GetFocus() == m_handle || IsChild(m_handle, GetFocus())))
        if (HWND parentWindow = GetParent(m_handle))
            SetFocus(parentWindow);
}

void WinControl::cmDialogKey(Message& message)
{
    if (broadcast(message) && message.result == 0)
        defaultHandler(message);
}

void WinControl::cmDialogChar(Message& message)
{
    if (broadcast(message) && message.result == 0)
        defaultHandler(message);
}

bool WinControl::broadcast(Message& message)
{
    // Each child's handling may run handlers that delete later children or this control (and
    // every child with it): the walk goes on over the children left.
    const ComponentWatch<WinControl> alive(this);
    const ComponentWatchList<Control> children(m_controls);
    for (size_t i = 0; i < children.size(); ++i) {
        Control* control = children[i];
        if (!control)
            continue;
        control->windowProc()(message);
        if (message.result != 0)
            break;
    }
    return static_cast<bool>(alive);
}

void WinControl::cnCtlColor(Message& message)
{
    HDC dc = reinterpret_cast<HDC>(message.wParam);
    SetTextColor(dc, static_cast<COLORREF>(colorToRgb(textColor())));
    SetBkColor(dc, static_cast<COLORREF>(colorToRgb(effectiveColor())));
    message.result = reinterpret_cast<LRESULT>(backgroundBrush());
}

void WinControl::reflect(Message& message, HWND childWindow)
{
    WinControl* child = WindowEntry::find(childWindow);
    if (child && child != this) {
        message.result = child->perform(cn::ReflectBase + message.msg, message.wParam, message.lParam);
        return;
    }
    Control::wndProc(message);
}

void WinControl::routeMouseToChild(Message& message)
{
    POINT point { GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam) };
    // Only windowless children take their mouse messages through the parent: a windowed child
    // gets its own from the system, and a parent's window sees one over it only while it holds
    // the mouse for a press on itself, which its release must reach.
    Control* target = m_mouseCaptureControl ? m_mouseCaptureControl : controlAtPos(point);
    if (target != m_mouseCaptureControl && dynamic_cast<WinControl*>(target))
        target = nullptr;
    if (message.msg == WM_MOUSEMOVE) {
        // The mouse leave and enter handlers may delete this control or the child: the move
        // ends with either.
        const ComponentWatch<WinControl> alive(this);
        const ComponentWatch<Control> targetAlive(target);
        application().setMouseControl(target ? target : this);
        if (!alive || (target && !targetAlive))
            return;
    }
    if (!target) {
        if (message.msg == WM_LBUTTONDOWN && hasStyle(ControlStyle::CaptureMouse))
            SetCapture(m_handle);
        // The control's mouse handlers may delete it, and its window with the capture.
        const ComponentWatch<WinControl> alive(this);
        Control::wndProc(message);
        // Released only once the window has handled the button going up: a system control
        // (a button) takes the capture itself and treats losing it first as a cancelled click.
        if (alive && message.msg == WM_LBUTTONUP && GetCapture() == m_handle)
            ReleaseCapture();
        return;
    }
    const bool buttonDown = message.msg == WM_LBUTTONDOWN || message.msg == WM_RBUTTONDOWN
        || message.msg == WM_MBUTTONDOWN || message.msg == WM_LBUTTONDBLCLK;
    const bool buttonUp = message.msg == WM_LBUTTONUP || message.msg == WM_RBUTTONUP || message.msg == WM_MBUTTONUP;
    if (buttonDown && target->hasStyle(ControlStyle::CaptureMouse)) {
        m_mouseCaptureControl = target;
        SetCapture(m_handle);
    }
    const LPARAM childPoint = MAKELPARAM(point.x - target->left(), point.y - target->top());
    if (buttonUp && m_mouseCaptureControl == target) {
        m_mouseCaptureControl = nullptr;
        if (GetCapture() == m_handle)
            ReleaseCapture();
    }
    message.result = target->perform(message.msg, message.wParam, childPoint);
}

void WinControl::trackMouse()
{
    if (m_trackingMouse || !m_handle)
        return;
    TRACKMOUSEEVENT track { sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_handle, 0 };
    m_trackingMouse = TrackMouseEvent(&track) != FALSE;
}

void WinControl::wndProc(Message& message)
{
    switch (message.msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        if (message.msg == WM_MOUSEMOVE)
            trackMouse();
        else
            application().cancelHint();
        routeMouseToChild(message);
        return;
    case WM_MOUSELEAVE: {
        m_trackingMouse = false;
        Control* current = application().mouseControl();
        if (current == this || (current && current->parent() == this && !dynamic_cast<WinControl*>(current))) {
            // OnMouseLeave may delete this control.
            const ComponentWatch<WinControl> alive(this);
            application().setMouseControl(nullptr);
            if (!alive)
                return;
        }
        break;
    }
    case WM_COMMAND:
        if (message.lParam) {
            reflect(message, reinterpret_cast<HWND>(message.lParam));
            return;
        }
        break;
    case WM_NOTIFY:
        reflect(message, reinterpret_cast<const NMHDR*>(message.lParam)->hwndFrom);
        return;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        reflect(message, reinterpret_cast<HWND>(message.lParam));
        return;
    case WM_NCDESTROY:
        Control::wndProc(message);
        detachHandle();
        return;
    default:
        break;
    }
    Control::wndProc(message);
}

void WinControl::defaultHandler(Message& message)
{
    if (m_handle && message.msg < cm::Base) {
        message.result = CallWindowProcW(m_defaultProc ? m_defaultProc : DefWindowProcW, m_handle, message.msg,
            message.wParam, message.lParam);
        return;
    }
    Control::defaultHandler(message);
}

} // namespace tk
