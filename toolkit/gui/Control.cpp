/*
 * Keeps a control's place, look and parent link, and turns window messages into virtual handler
 * calls and events. Setters store the new value first and then notify through perform(), so a
 * replaced window procedure sees the change and derived classes react in their cm handlers.
 * Geometry goes through setBounds(), which applies the constraints, repaints the old and new
 * areas, asks the parent to align and then reports the resize. Handlers may delete the control in
 * the middle of a call, so code that still needs it afterwards holds a ComponentWatch and tests it
 * before touching a member.
 */
#include "toolkit/gui/Control.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/ColorProperty.h"
#include "toolkit/gui/ComponentReference.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/ControlFont.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/GuiNames.h"
#include "toolkit/gui/PopupMenu.h"
#include "toolkit/gui/WinControl.h"

#include <windowsx.h>

namespace tk {

namespace {

// The start and extent along one axis for a parent extent grown by `growth`.
std::pair<int, int> anchoredSpan(int start, int extent, int growth, bool nearEdge, bool farEdge)
{
    // With a start of 10, an extent of 50 and a growth of 20, both edges give 10 and 70, the far
    // edge alone 30 and 50, neither edge 20 and 50, and the near edge alone 10 and 50. A parent
    // that shrinks by more than the extent leaves 0, not a negative size.
    if (nearEdge && farEdge)
        return { start, std::max(0, extent + growth) };
    if (farEdge)
        return { start + growth, extent };
    // Anchored to neither side, the span takes half of the growth, so it keeps its relative
    // distance from both edges.
    if (!nearEdge)
        return { start + growth / 2, extent };
    return { start, extent };
}

} // namespace

// The table is built once, on the first call, and names Component's table as its base. The default
// values match the member initialisers in the header, such as 0 for Left and true for ParentFont,
// so a change to one needs the same change in the other. Colour, font and ShowHint use a condition
// instead: they count as stored while the matching parent setting is off.
const ClassInfo& Control::staticClassInfo()
{
    static const ClassInfo info("TControl", &Component::staticClassInfo(),
        {
            property<Control>("Left", &Control::left, &Control::setLeft).defaultValue(0),
            property<Control>("Top", &Control::top, &Control::setTop).defaultValue(0),
            property<Control>("Width", &Control::width, &Control::setWidth),
            property<Control>("Height", &Control::height, &Control::setHeight),
            enumProperty<Control>("Align", &Control::align, &Control::setAlign, guiNames().align).defaultValue(0),
            setProperty<Control>("Anchors", &Control::anchors, &Control::setAnchors, guiNames().anchor)
                .defaultValue(defaultAnchors),
            property<Control>(
                "Caption", [](const Control& c) { return fromWide(c.text()); },
                [](Control& c, std::string text) { c.setText(toWide(text)); }),
            colorProperty<Control>("Color", &Control::color, &Control::setColor)
                .stored([](const Control& c) { return !c.parentColor(); }),
            property<Control>("ParentColor", &Control::parentColor, &Control::setParentColor).defaultValue(false),
            objectProperty<Control>("Font", [](const Control& c) { return &c.font(); })
                .stored([](const Control& c) { return !c.parentFont(); }),
            property<Control>("ParentFont", &Control::parentFont, &Control::setParentFont).defaultValue(true),
            objectProperty<Control>("Constraints", [](const Control& c) { return &c.constraints(); }),
            property<Control>("Enabled", &Control::enabled, &Control::setEnabled).defaultValue(true),
            property<Control>(
                "Hint", [](const Control& c) { return fromWide(c.hint()); },
                [](Control& c, std::string text) { c.setHint(toWide(text)); }),
            property<Control>("ShowHint", &Control::showHint, &Control::setShowHint)
                .stored([](const Control& c) { return !c.parentShowHint(); }),
            property<Control>("ParentShowHint", &Control::parentShowHint, &Control::setParentShowHint).defaultValue(true),
            enumProperty<Control>("Cursor", &Control::cursor, &Control::setCursor, guiNames().cursor).defaultValue(0),
            componentProperty<Control>("PopupMenu", &Control::popupMenu, &Control::setPopupMenu),
            property<Control>("Visible", &Control::visible, &Control::setVisible).defaultValue(true),
            eventProperty<Control>("OnClick", &Control::onClick),
            eventProperty<Control>("OnDblClick", &Control::onDblClick),
            eventProperty<Control>("OnResize", &Control::onResize),
            eventProperty<Control>("OnMouseEnter", &Control::onMouseEnter),
            eventProperty<Control>("OnMouseLeave", &Control::onMouseLeave),
            eventProperty<Control>("OnMouseDown", &Control::onMouseDown),
            eventProperty<Control>("OnMouseUp", &Control::onMouseUp),
            eventProperty<Control>("OnMouseMove", &Control::onMouseMove),
            eventProperty<Control>("OnMouseWheel", &Control::onMouseWheel),
        });
    return info;
}

// The window procedure calls the virtual wndProc() through a lambda, so an override in a derived
// class is reached once that class is constructed.
Control::Control(Component* owner)
    : Component(owner)
    , m_font(std::make_unique<ControlFont>())
    , m_windowProc([this](Message& message) { wndProc(message); })
{
    // A change to the font from outside makes it the control's own and ends following the parent.
    // The flag, set by cmParentFontChanged(), marks the one change that must not do so.
    m_font->onChange = [this](GdiObject&) {
        if (!m_adoptingParentFont)
            m_parentFont = false;
        perform(cm::FontChanged);
    };
    // New limits are applied by setting the present bounds again; setBounds() fits the size and
    // returns at once if that alters nothing.
    m_constraints.onChange = [this] { setBounds(m_left, m_top, m_width, m_height); };
}

Control::~Control()
{
    // The application is told while the control still has its parent link; the parent lets go of
    // it after that.
    application().controlDestroyed(this);
    leaveParent();
}

void Control::leaveParent()
{
    if (WinControl* previous = m_parent) {
        // The link is cleared before the parent is called, so anything that runs during the
        // removal finds a control without a parent.
        m_parent = nullptr;
        previous->removeControl(this);
    }
}

// Detaches from the old parent, attaches to the new one, and then takes over its inherited colour
// and font before asking for alignment. A null parent just detaches: parentChanged() still runs,
// and the rest is skipped.
void Control::setParent(WinControl* parent)
{
    if (parent == m_parent)
        return;
    if (parent == this)
        throw Exception("A control cannot be its own parent");
    // A focused control loses the focus with its window, and its OnExit may delete it or the
    // parent it moves to; the new parent's colour and font, and its alignment, may size it
    // anew, and its OnResize may delete it: the move ends there.
    const ComponentWatch<Control> alive(this);
    const ComponentWatch<WinControl> target(parent);
    if (m_parent) {
        // Must come before the link is cleared, because invalidate() reaches the window to repaint
        // through m_parent.
        invalidate();
        WinControl* previous = m_parent;
        m_parent = nullptr;
        previous->removeControl(this);
        if (!alive || (parent && !target))
            return;
    }
    if (parent) {
        parent->insertControl(this);
        m_parent = parent;
        // Needs the new m_parent, since the anchors measure from that parent's client size.
        captureAnchorOrigin();
    }
    parentChanged();
    // An override of parentChanged() may have deleted the control or taken it out of its parent
    // again; neither leaves anything to inherit or align.
    if (!alive || !m_parent)
        return;
    if (m_parentColor)
        perform(cm::ParentColorChanged);
    if (alive && m_parentFont)
        perform(cm::ParentFontChanged);
    if (alive)
        requestAlign();
    if (alive)
        invalidate();
}

Component* Control::parentComponent() const { return m_parent; }

void Control::setParentComponent(Component* parent)
{
    // A component that is not a windowed control, null included, is ignored and the present parent
    // stays.
    if (auto* windowed = dynamic_cast<WinControl*>(parent))
        setParent(windowed);
}

Form* Control::parentForm() const
{
    // The search begins with the control itself, so a form answers itself, and a form nested in
    // another form answers the inner one.
    const Control* control = this;
    while (control) {
        if (auto* form = dynamic_cast<Form*>(const_cast<Control*>(control)))
            return form;
        control = control->m_parent;
    }
    return nullptr;
}

// Negative sizes become 0 after the constraints are applied. Comparing the fitted values, not the
// requested ones, means that a request the limits turn back into the present bounds causes no
// repaint, alignment or event.
void Control::setBounds(int left, int top, int width, int height)
{
    width = std::max(m_constraints.fitWidth(width), 0);
    height = std::max(m_constraints.fitHeight(height), 0);
    if (left == m_left && top == m_top && width == m_width && height == m_height)
        return;
    const bool resized = width != m_width || height != m_height;
    // Marks the old rectangle for repainting while the members still hold it; boundsChanged() does
    // the same for the new one.
    invalidate();
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    // A move by the parent's own layout keeps the old origin, so anchors go on measuring from the
    // bounds last set otherwise. Measuring afresh at each step would lose halves: two growths of 1
    // would give 1 / 2 = 0 twice, while a total growth of 2 gives 1. The capture comes before
    // boundsChanged(), whose alignment may already read it.
    if (!m_parent || !m_parent->hasControlState(ControlState::Aligning))
        captureAnchorOrigin();
    boundsChanged(resized);
}

void Control::setAnchors(Anchors anchors)
{
    m_anchors = anchors & allAnchors;
    // The present bounds become the new starting point, so changing the anchors does not itself
    // move the control.
    captureAnchorOrigin();
}

void Control::captureAnchorOrigin()
{
    m_anchorBounds = boundsRect();
    // Without a parent the size is zero, which applyAnchors() takes as not measured yet.
    m_anchorParentSize = m_parent ? SIZE { m_parent->clientWidth(), m_parent->clientHeight() } : SIZE {};
}

// Works from the captured bounds and the total growth since then, not from the present position.
// Aligned controls and those with the default anchors are left where they are.
void Control::applyAnchors(int parentWidth, int parentHeight)
{
    if (m_align != Align::None || m_anchors == defaultAnchors || !m_parent)
        return;
    if (m_anchorParentSize.cx <= 0 && m_anchorParentSize.cy <= 0) {
        // Placed before the parent had a size: measure from the parent's first size.
        captureAnchorOrigin();
        return;
    }
    const RECT& from = m_anchorBounds;
    const auto [x, w] = anchoredSpan(from.left, from.right - from.left, parentWidth - m_anchorParentSize.cx,
        hasAnchor(Anchor::Left), hasAnchor(Anchor::Right));
    const auto [y, h] = anchoredSpan(from.top, from.bottom - from.top, parentHeight - m_anchorParentSize.cy,
        hasAnchor(Anchor::Top), hasAnchor(Anchor::Bottom));
    setBounds(x, y, w, h);
}

// The parent aligns first, so onResize runs after the layout has settled this control's bounds.
void Control::boundsChanged(bool resized)
{
    invalidate();
    // Aligning the parent runs handlers that may delete this control.
    const ComponentWatch<Control> alive(this);
    requestAlign();
    if (resized && alive)
        resize();
}

// Goes past the constraints, the repaint, the alignment and the resize event, unlike setBounds().
void Control::storeBounds(int left, int top, int width, int height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
}

int Control::clientWidth() const
{
    const RECT r = clientRect();
    return r.right - r.left;
}

int Control::clientHeight() const
{
    const RECT r = clientRect();
    return r.bottom - r.top;
}

void Control::setClientSize(int width, int height)
{
    // Adds the missing client size to the outer size, which keeps the frame's share: an outer
    // width of 200 with a client width of 184 becomes 316 when 300 is asked for. The constraints
    // may still alter the result.
    setBounds(m_left, m_top, m_width + width - clientWidth(), m_height + height - clientHeight());
}

// Adds up positions along the chain of parents: a control at 10, 20 in a parent whose origin is
// 100, 50 answers 110, 70. Without a parent its own position counts as screen coordinates.
POINT Control::clientOrigin() const
{
    if (!m_parent)
        return { m_left, m_top };
    const POINT origin = m_parent->clientOrigin();
    return { origin.x + m_left, origin.y + m_top };
}

POINT Control::clientToScreen(POINT point) const
{
    const POINT origin = clientOrigin();
    return { point.x + origin.x, point.y + origin.y };
}

POINT Control::screenToClient(POINT point) const
{
    const POINT origin = clientOrigin();
    return { point.x - origin.x, point.y - origin.y };
}

void Control::setAlign(Align align)
{
    if (align == m_align)
        return;
    m_align = align;
    requestAlign();
}

void Control::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    // Moving the focus away and the change run handlers that may delete the control.
    const ComponentWatch<Control> alive(this);
    visibleChanging();
    if (!alive)
        return;
    // invalidate() does nothing for a hidden control, so it is called on both sides of the change:
    // this call repaints the area when hiding, the later one when showing.
    invalidate();
    m_visible = visible;
    perform(cm::VisibleChanged, visible);
    if (!alive)
        return;
    invalidate();
    requestAlign();
}

bool Control::showing() const { return m_visible && (!m_parent || m_parent->showing()); }

void Control::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    perform(cm::EnabledChanged);
}

void Control::setText(const std::wstring& text)
{
    if (text == m_text)
        return;
    m_text = text;
    perform(cm::TextChanged);
}

void Control::setColor(Color color)
{
    // Setting a colour ends following the parent even when the colour is the one already in use.
    m_parentColor = false;
    if (color == m_color)
        return;
    m_color = color;
    perform(cm::ColorChanged);
}

void Control::setParentColor(bool parentColor)
{
    if (parentColor == m_parentColor)
        return;
    m_parentColor = parentColor;
    // Turning this on takes the parent's colour at once; turning it off keeps the colour last
    // taken.
    if (m_parentColor && m_parent)
        perform(cm::ParentColorChanged);
}

void Control::cmParentColorChanged(Message& message)
{
    if (m_parentColor && m_parent && m_parent->effectiveColor() != m_color) {
        // Stores the parent's resolved colour, so a parent left at the default hands down its
        // actual background. Writing the member directly keeps parentColor on, which setColor()
        // would turn off.
        m_color = m_parent->effectiveColor();
        perform(cm::ColorChanged);
    }
    defaultHandler(message);
}

Color Control::textColor() const
{
    // The disabled grey wins over a colour set in the font.
    if (!m_enabled)
        return colors::GrayText;
    return m_font->color() == colors::Default ? colors::WindowText : m_font->color();
}

void Control::setFont(const Font& font)
{
    // Assigning an equal font changes nothing, so a control that follows its parent's font goes on
    // doing so.
    if (!m_font->sameAs(font))
        m_font->assign(font);
}

void Control::setParentFont(bool parentFont)
{
    if (parentFont == m_parentFont)
        return;
    m_parentFont = parentFont;
    if (m_parentFont && m_parent)
        perform(cm::ParentFontChanged);
}

void Control::cmParentFontChanged(Message& message)
{
    if (m_parentFont && m_parent && !m_font->sameAs(m_parent->font())) {
        // The font's change notification repaints, and may size the control anew, whose
        // OnResize may delete it; following the parent keeps parentFont on.
        const ComponentWatch<Control> alive(this);
        m_adoptingParentFont = true;
        try {
            m_font->assign(static_cast<const Font&>(m_parent->font()));
        } catch (...) {
            // The flag is a member, so it can be reset only while the control exists. Left on, it
            // would make a later font change of the control's own look inherited.
            if (alive)
                m_adoptingParentFont = false;
            throw;
        }
        if (!alive)
            return;
        m_adoptingParentFont = false;
    }
    defaultHandler(message);
}

void Control::setShowHint(bool showHint)
{
    // An explicit setting ends following the parent, or effectiveShowHint() would go on ignoring
    // it.
    m_parentShowHint = false;
    m_showHint = showHint;
}

void Control::setParentShowHint(bool parentShowHint) { m_parentShowHint = parentShowHint; }

bool Control::effectiveShowHint() const
{
    // The question climbs until a control has its own setting or no parent.
    if (m_parentShowHint && m_parent)
        return m_parent->effectiveShowHint();
    return m_showHint;
}

void Control::setCursor(Cursor cursor)
{
    if (cursor == m_cursor)
        return;
    m_cursor = cursor;
    perform(cm::CursorChanged);
}

void Control::setPopupMenu(PopupMenu* menu)
{
    // Moves the free notification along with the pointer, which lets notification() clear it when
    // the menu is deleted.
    replaceReference(*this, m_popupMenu, menu);
}

void Control::notification(Component* component, Operation operation)
{
    Component::notification(component, operation);
    // Without this the control would keep a pointer to a deleted menu and use it at the next
    // context menu message.
    if (operation == Operation::Remove && component == m_popupMenu)
        m_popupMenu = nullptr;
}

void Control::setStyle(ControlStyle style, bool on)
{
    if (on)
        m_style |= static_cast<unsigned>(style);
    else
        m_style &= ~static_cast<unsigned>(style);
}

void Control::setControlState(ControlState state, bool on)
{
    if (on)
        m_controlState |= static_cast<unsigned>(state);
    else
        m_controlState &= ~static_cast<unsigned>(state);
}

// Runs synchronously and through the replaceable procedure, not straight into wndProc(). The
// result is 0 unless a handler sets it.
LRESULT Control::perform(UINT msg, WPARAM wParam, LPARAM lParam)
{
    Message message { msg, wParam, lParam, 0 };
    m_windowProc(message);
    return message.result;
}

void Control::wndProc(Message& message)
{
    // Button and move messages take this way, which calls dispatch() itself at the end; returning
    // here keeps them from being dispatched twice.
    if ((message.msg >= WM_MOUSEMOVE && message.msg <= WM_MBUTTONDBLCLK && message.msg != WM_MOUSEWHEEL)) {
        handleMouseMessage(message);
        return;
    }
    // A wheel message is routed once, where it arrives: a control that does not use it
    // passes it on to its parent window, which must not offer it to the form again.
    static thread_local bool wheelRouted = false;
    if (message.msg == WM_MOUSEWHEEL && !wheelRouted) {
        // A wheel message carries screen coordinates, unlike the other mouse messages, which are
        // relative to the client area. The macros keep the sign, needed for monitors to the left
        // of or above the primary one.
        const POINT point { GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam) };
        if (routeMouseWheel(mouseShiftState(GET_KEYSTATE_WPARAM(message.wParam)), GET_WHEEL_DELTA_WPARAM(message.wParam), point)) {
            message.result = 1;
            return;
        }
        // Set around dispatch(), so a wheel message passed on from inside it goes straight to the
        // next control's dispatch(). It is cleared on an exception too, or later wheel messages on
        // this thread would skip the handlers.
        wheelRouted = true;
        try {
            dispatch(message);
        } catch (...) {
            wheelRouted = false;
            throw;
        }
        wheelRouted = false;
        return;
    }
    dispatch(message);
}

// Offers the wheel to the form, then to this control and its parents in turn, and stops at the
// first that handles it. The form is left out of the climb, having been asked already. When the
// control is the form itself, it is asked last.
bool Control::routeMouseWheel(ShiftState shift, int delta, POINT screenPoint)
{
    Form* form = parentForm();
    // Each handler may delete this control, or the form or a parent with it, or move this
    // control out of a parent and delete that one: the wheel ends there, handled.
    const ComponentWatch<Control> alive(this);
    if ((form && form != this && form->mouseWheel(shift, delta, screenPoint)) || !alive)
        return true;
    for (Control* control = this; control; control = control->m_parent) {
        const ComponentWatch<Control> offered(control);
        // The watch on the control just asked guards the loop's step, which reads that control's
        // m_parent.
        if ((control != form && control->mouseWheel(shift, delta, screenPoint)) || !alive || !offered)
            return true;
    }
    return (form == this && mouseWheel(shift, delta, screenPoint)) || !alive;
}

// Calls the typed handlers first and passes the message to dispatch() afterwards, if the control
// is still there. A disabled control still gets the press and release calls, but a press does not
// arm a click.
void Control::handleMouseMessage(Message& message)
{
    // The handlers run the application's code, which may delete this control: its handling
    // of the message ends there.
    const ComponentWatch<Control> alive(this);
    const int x = GET_X_LPARAM(message.lParam);
    const int y = GET_Y_LPARAM(message.lParam);
    const ShiftState shift = mouseShiftState(message.wParam);
    const bool clickable = m_enabled;
    switch (message.msg) {
    case WM_MOUSEMOVE:
        mouseMove(shift, x, y);
        break;
    case WM_LBUTTONDOWN:
        // The press arms the click and the release completes it, so a release whose press went
        // elsewhere does not click.
        if (clickable && hasStyle(ControlStyle::ClickEvents))
            setControlState(ControlState::Clicked, true);
        setControlState(ControlState::LButtonDown, true);
        mouseDown(MouseButton::Left, shift, x, y);
        break;
    case WM_LBUTTONDBLCLK:
        // Windows sends a second press as this message in place of a button-down. It does not arm
        // a click, so a double-click gives one click, from the first press, and one dblClick.
        if (hasStyle(ControlStyle::DoubleClicks)) {
            dblClick();
            if (alive)
                mouseDown(MouseButton::Left, shift | Shift::Double, x, y);
        } else {
            mouseDown(MouseButton::Left, shift, x, y);
        }
        break;
    case WM_LBUTTONUP: {
        // Read and cleared before mouseUp(), whose handler may delete the control or start a
        // nested message loop.
        const bool clicked = hasControlState(ControlState::Clicked);
        setControlState(ControlState::Clicked, false);
        setControlState(ControlState::LButtonDown, false);
        mouseUp(MouseButton::Left, shift, x, y);
        // The release must fall inside the control: at a width of 75, an x of 74 clicks and 75
        // does not. Dragging off before letting go thus cancels the click.
        if (alive && clicked && x >= 0 && y >= 0 && x < m_width && y < m_height)
            click();
        break;
    }
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        mouseDown(MouseButton::Right, shift, x, y);
        break;
    case WM_RBUTTONUP:
        mouseUp(MouseButton::Right, shift, x, y);
        break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        mouseDown(MouseButton::Middle, shift, x, y);
        break;
    case WM_MBUTTONUP:
        mouseUp(MouseButton::Middle, shift, x, y);
        break;
    default:
        break;
    }
    if (alive)
        dispatch(message);
}

// Maps a message number to its virtual handler. An override should pass what it does not treat
// itself to this one, or those handlers are no longer called.
void Control::dispatch(Message& message)
{
    switch (message.msg) {
    case WM_PAINT:
        return wmPaint(message);
    case WM_ERASEBKGND:
        return wmEraseBackground(message);
    case WM_SIZE:
        return wmSize(message);
    case WM_MOVE:
        return wmMove(message);
    case WM_SETCURSOR:
        return wmSetCursor(message);
    case WM_TIMER:
        return wmTimer(message);
    case WM_NCHITTEST:
        return wmNcHitTest(message);
    case WM_NCCALCSIZE:
        return wmNcCalcSize(message);
    case WM_NCPAINT:
        return wmNcPaint(message);
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCLBUTTONDBLCLK:
        return wmNcMouse(message);
    case WM_SETFOCUS:
        return wmSetFocus(message);
    case WM_KILLFOCUS:
        return wmKillFocus(message);
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        return wmKey(message);
    case WM_GETDLGCODE:
        return wmGetDlgCode(message);
    case WM_CONTEXTMENU:
        return wmContextMenu(message);
    case WM_DESTROY:
        return wmDestroy(message);
    case WM_COMMAND:
        return wmCommand(message);
    case cm::MouseEnter:
        return cmMouseEnter(message);
    case cm::MouseLeave:
        return cmMouseLeave(message);
    case cm::EnabledChanged:
        return cmEnabledChanged(message);
    case cm::TextChanged:
        return cmTextChanged(message);
    case cm::ColorChanged:
        return cmColorChanged(message);
    case cm::FontChanged:
        return cmFontChanged(message);
    case cm::ParentColorChanged:
        return cmParentColorChanged(message);
    case cm::ParentFontChanged:
        return cmParentFontChanged(message);
    case cm::VisibleChanged:
        return cmVisibleChanged(message);
    case cm::HitTest:
        return cmHitTest(message);
    case cm::DialogKey:
        return cmDialogKey(message);
    case cm::DialogChar:
        return cmDialogChar(message);
    case cm::FocusChanged:
        return cmFocusChanged(message);
    case cm::CancelMode:
        return cmCancelMode(message);
    case cm::WantSpecialKey:
        return cmWantSpecialKey(message);
    case cn::Command:
        return cnCommand(message);
    case cn::Notify:
        return cnNotify(message);
    default:
        // The colour requests form one contiguous range of numbers and share a handler, which can
        // tell them apart by message.msg.
        if (message.msg >= cn::CtlColorMsgBox && message.msg <= cn::CtlColorStatic)
            return cnCtlColor(message);
        return defaultHandler(message);
    }
}

void Control::defaultHandler(Message& message)
{
    // Counts UTF-16 units without the terminating null. Other messages leave the result as it was.
    if (message.msg == WM_GETTEXTLENGTH)
        message.result = static_cast<LRESULT>(m_text.size());
}

void Control::cmMouseEnter(Message& message)
{
    // Set before the event, so a handler that asks mouseInside() gets the new state.
    m_mouseInside = true;
    // The handler may delete the control.
    const ComponentWatch<Control> alive(this);
    onMouseEnter(this);
    if (alive)
        defaultHandler(message);
}

void Control::cmMouseLeave(Message& message)
{
    m_mouseInside = false;
    const ComponentWatch<Control> alive(this);
    onMouseLeave(this);
    if (alive)
        defaultHandler(message);
}

// Answers 1 for any point; a control with see-through areas can override this.
void Control::cmHitTest(Message& message) { message.result = 1; }

void Control::wmContextMenu(Message& message)
{
    if (!m_popupMenu || !m_popupMenu->autoPopup()) {
        defaultHandler(message);
        return;
    }
    POINT point { GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam) };
    // Windows sends -1, -1 when the menu is opened from the keyboard; it then appears at the
    // control's top left corner.
    if (point.x == -1 && point.y == -1)
        point = clientToScreen({ 0, 0 });
    // Set before the menu opens, so its handlers can tell which control it was opened for. After
    // popup() only the message is touched, not the control, which a menu handler may have deleted.
    m_popupMenu->setPopupComponent(this);
    m_popupMenu->popup(point.x, point.y);
    message.result = 1;
}

void Control::invalidate()
{
    // The area belongs to the parent's window, so a hidden control, or a parent without a window
    // yet, has nothing to repaint.
    if (m_parent && m_visible && m_parent->handleAllocated())
        m_parent->invalidateRect(boundsRect());
}

void Control::update()
{
    if (m_parent)
        m_parent->update();
}

void Control::repaint()
{
    invalidate();
    update();
}

void Control::bringToFront()
{
    // The last child is the front one and index 0 the back one.
    if (m_parent)
        m_parent->moveControl(this, m_parent->controlCount() - 1);
}

void Control::sendToBack()
{
    if (m_parent)
        m_parent->moveControl(this, 0);
}

void Control::click() { onClick(this); }

void Control::dblClick() { onDblClick(this); }

void Control::resize() { onResize(this); }

void Control::mouseDown(MouseButton button, ShiftState shift, int x, int y) { onMouseDown(this, button, shift, x, y); }

void Control::mouseUp(MouseButton button, ShiftState shift, int x, int y) { onMouseUp(this, button, shift, x, y); }

void Control::mouseMove(ShiftState shift, int x, int y) { onMouseMove(this, shift, x, y); }

bool Control::mouseWheel(ShiftState shift, int delta, POINT screenPoint)
{
    bool handled = false;
    // The handler reports through the last argument; left at false, the wheel goes on to the next
    // control in routeMouseWheel().
    onMouseWheel(this, shift, delta, screenPoint, handled);
    return handled;
}

void Control::requestAlign()
{
    // The layout moves controls through setBounds(), which comes back here; without this test each
    // move would start another layout inside the running one.
    if (m_parent && !m_parent->hasControlState(ControlState::Aligning))
        m_parent->realign();
}

} // namespace tk
