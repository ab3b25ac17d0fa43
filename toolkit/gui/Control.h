#pragma once
// The base of every visible element: a rectangle in its parent's client area with
// alignment, visibility, enabled state, text, colour, hint and cursor, that turns mouse
// messages into typed events.
//
// Every message for a control goes through windowProc(), which code can replace per
// control (keeping the old one to chain to); the default, wndProc(), handles the input
// messages and hands the rest to dispatch(), which calls the virtual handler for the
// message or defaultHandler().

#include "toolkit/base/Component.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/gui/Messages.h"
#include "toolkit/gui/SizeConstraints.h"
#include "toolkit/gui/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tk {

class ControlFont;
class Font;
class WinControl;
class Form;
class PopupMenu;

enum class ControlStyle : unsigned {
    AcceptsControls = 1,
    CaptureMouse = 2,
    ClickEvents = 4,
    Opaque = 8,
    DoubleClicks = 16,
    Framed = 32,
    ParentBackground = 64,
};

enum class ControlState : unsigned {
    LButtonDown = 1,
    Clicked = 2,
    Creating = 4,
    PaintCopy = 8,
    Aligning = 16,
};

class Control : public Component {
public:
    using WindowProc = std::function<void(Message&)>;

    explicit Control(Component* owner = nullptr);
    ~Control() override;

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    WinControl* parent() const { return m_parent; }
    virtual void setParent(WinControl* parent);
    Component* parentComponent() const override;
    void setParentComponent(Component* parent) override;
    // The form this control sits on, or null.
    Form* parentForm() const;

    int left() const { return m_left; }
    int top() const { return m_top; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    void setLeft(int left) { setBounds(left, m_top, m_width, m_height); }
    void setTop(int top) { setBounds(m_left, top, m_width, m_height); }
    void setWidth(int width) { setBounds(m_left, m_top, width, m_height); }
    void setHeight(int height) { setBounds(m_left, m_top, m_width, height); }
    RECT boundsRect() const { return { m_left, m_top, m_left + m_width, m_top + m_height }; }
    virtual void setBounds(int left, int top, int width, int height);
    virtual RECT clientRect() const { return { 0, 0, m_width, m_height }; }
    int clientWidth() const;
    int clientHeight() const;
    void setClientSize(int width, int height);
    POINT clientToScreen(POINT point) const;
    POINT screenToClient(POINT point) const;
    // The client origin of this control in screen coordinates.
    virtual POINT clientOrigin() const;

    // Limits that every change of the size keeps to.
    SizeConstraints& constraints() { return m_constraints; }
    const SizeConstraints& constraints() const { return m_constraints; }

    Align align() const { return m_align; }
    void setAlign(Align align);
    // An unaligned control follows the anchored edges of its parent.
    Anchors anchors() const { return m_anchors; }
    void setAnchors(Anchors anchors);
    bool hasAnchor(Anchor anchor) const { return m_anchors.contains(anchor); }
    // Moves and sizes the control for its parent's new client size by its anchors.
    void applyAnchors(int parentWidth, int parentHeight);
    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    // Visible here and in every parent.
    bool showing() const;
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    const std::wstring& text() const { return m_text; }
    void setText(const std::wstring& text);
    // The caption is the same text; a form or a label shows it as its title or content.
    const std::wstring& caption() const { return text(); }
    void setCaption(const std::wstring& caption) { setText(caption); }

    Color color() const { return m_color; }
    void setColor(Color color);
    // The colour to paint the background with: the stored colour, or for clDefault the
    // colour this kind of control has by default.
    Color effectiveColor() const { return m_color == colors::Default ? defaultColor() : m_color; }
    // The colour to draw the caption with: the font's (clDefault meaning window text), grey
    // while the control is disabled.
    Color textColor() const;
    bool parentColor() const { return m_parentColor; }
    void setParentColor(bool parentColor);

    ControlFont& font() const { return *m_font; }
    void setFont(const Font& font);
    bool parentFont() const { return m_parentFont; }
    void setParentFont(bool parentFont);

    const std::wstring& hint() const { return m_hint; }
    void setHint(const std::wstring& hint) { m_hint = hint; }
    bool showHint() const { return m_showHint; }
    void setShowHint(bool showHint);
    bool parentShowHint() const { return m_parentShowHint; }
    void setParentShowHint(bool parentShowHint);
    // The hint setting in force: the parent's while parentShowHint is on.
    bool effectiveShowHint() const;
    Cursor cursor() const { return m_cursor; }
    void setCursor(Cursor cursor);
    PopupMenu* popupMenu() const { return m_popupMenu; }
    void setPopupMenu(PopupMenu* menu);

    bool hasStyle(ControlStyle style) const { return (m_style & static_cast<unsigned>(style)) != 0; }
    void setStyle(ControlStyle style, bool on);
    bool hasControlState(ControlState state) const { return (m_controlState & static_cast<unsigned>(state)) != 0; }
    void setControlState(ControlState state, bool on);
    bool mouseInside() const { return m_mouseInside; }

    // Sends a message through this control's window procedure and answers its result.
    LRESULT perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    const WindowProc& windowProc() const { return m_windowProc; }
    void setWindowProc(WindowProc proc) { m_windowProc = std::move(proc); }
    // The control's own window procedure: input messages, then dispatch().
    virtual void wndProc(Message& message);
    // Calls the handler for the message, or defaultHandler().
    virtual void dispatch(Message& message);
    virtual void defaultHandler(Message& message);

    virtual void invalidate();
    virtual void update();
    void repaint();
    void bringToFront();
    void sendToBack();

    virtual void click();
    void notification(Component* component, Operation operation) override;

    NotifyEvent onClick;
    NotifyEvent onDblClick;
    NotifyEvent onResize;
    NotifyEvent onMouseEnter;
    NotifyEvent onMouseLeave;
    MouseEvent onMouseDown;
    MouseEvent onMouseUp;
    MouseMoveEvent onMouseMove;
    MouseWheelEvent onMouseWheel;

protected:
    virtual Color defaultColor() const { return colors::BtnFace; }
    virtual void mouseDown(MouseButton button, ShiftState shift, int x, int y);
    virtual void mouseUp(MouseButton button, ShiftState shift, int x, int y);
    virtual void mouseMove(ShiftState shift, int x, int y);
    virtual void dblClick();
    // Asks the form first, then this control and its parents; true when someone handled it.
    virtual bool mouseWheel(ShiftState shift, int delta, POINT screenPoint);
    virtual void resize();
    // Called after setBounds() stored new bounds.
    virtual void boundsChanged(bool resized);
    // Stores bounds the window already has, without moving anything.
    void storeBounds(int left, int top, int width, int height);
    bool routeMouseWheel(ShiftState shift, int delta, POINT screenPoint);
    // Called after the parent changed, with the handle (if any) in place.
    virtual void parentChanged() {}
    // Leaves the parent's children as a control does that is being deleted: nothing else of
    // the move happens.
    void leaveParent();

    // Message handlers dispatch() calls; each default passes to defaultHandler().
    virtual void wmPaint(Message& message) { defaultHandler(message); }
    virtual void wmEraseBackground(Message& message) { defaultHandler(message); }
    virtual void wmSize(Message& message) { defaultHandler(message); }
    virtual void wmMove(Message& message) { defaultHandler(message); }
    virtual void wmSetCursor(Message& message) { defaultHandler(message); }
    virtual void wmTimer(Message& message) { defaultHandler(message); }
    virtual void wmNcHitTest(Message& message) { defaultHandler(message); }
    virtual void wmNcCalcSize(Message& message) { defaultHandler(message); }
    virtual void wmNcPaint(Message& message) { defaultHandler(message); }
    virtual void wmNcMouse(Message& message) { defaultHandler(message); }
    virtual void wmSetFocus(Message& message) { defaultHandler(message); }
    virtual void wmKillFocus(Message& message) { defaultHandler(message); }
    virtual void wmKey(Message& message) { defaultHandler(message); }
    virtual void wmGetDlgCode(Message& message) { defaultHandler(message); }
    virtual void wmContextMenu(Message& message);
    virtual void wmDestroy(Message& message) { defaultHandler(message); }
    virtual void wmCommand(Message& message) { defaultHandler(message); }
    virtual void cmMouseEnter(Message& message);
    virtual void cmMouseLeave(Message& message);
    virtual void cmEnabledChanged(Message& message) { defaultHandler(message); }
    virtual void cmTextChanged(Message& message) { defaultHandler(message); }
    virtual void cmColorChanged(Message& message) { defaultHandler(message); }
    virtual void cmFontChanged(Message& message) { defaultHandler(message); }
    virtual void cmParentColorChanged(Message& message);
    virtual void cmParentFontChanged(Message& message);
    virtual void cmVisibleChanged(Message& message) { defaultHandler(message); }
    virtual void cmHitTest(Message& message);
    virtual void cmDialogKey(Message& message) { defaultHandler(message); }
    virtual void cmDialogChar(Message& message) { defaultHandler(message); }
    virtual void cmFocusChanged(Message& message) { defaultHandler(message); }
    virtual void cmCancelMode(Message& message) { defaultHandler(message); }
    virtual void cmWantSpecialKey(Message& message) { defaultHandler(message); }
    virtual void cnCommand(Message& message) { defaultHandler(message); }
    virtual void cnNotify(Message& message) { defaultHandler(message); }
    virtual void cnCtlColor(Message& message) { defaultHandler(message); }

    // Asks the parent to lay out its aligned controls again.
    void requestAlign();
    virtual void visibleChanging() {}
    // Stores the text a window already shows, without telling anyone.
    void storeText(const std::wstring& text) { m_text = text; }

private:
    void handleMouseMessage(Message& message);
    // Takes the current bounds and parent size as what the anchors keep.
    void captureAnchorOrigin();

    WinControl* m_parent { nullptr };
    int m_left { 0 };
    int m_top { 0 };
    int m_width { 0 };
    int m_height { 0 };
    Align m_align { Align::None };
    Anchors m_anchors { defaultAnchors };
    SizeConstraints m_constraints;
    // The bounds and the parent's client size the anchors measure from.
    RECT m_anchorBounds {};
    SIZE m_anchorParentSize {};
    bool m_visible { true };
    bool m_enabled { true };
    std::wstring m_text;
    Color m_color { colors::BtnFace };
    bool m_parentColor { false };
    std::unique_ptr<ControlFont> m_font;
    bool m_parentFont { true };
    bool m_adoptingParentFont { false };
    std::wstring m_hint;
    bool m_showHint { false };
    bool m_parentShowHint { true };
    Cursor m_cursor { Cursor::Default };
    PopupMenu* m_popupMenu { nullptr };
    unsigned m_style { static_cast<unsigned>(ControlStyle::CaptureMouse) | static_cast<unsigned>(ControlStyle::ClickEvents)
        | static_cast<unsigned>(ControlStyle::DoubleClicks) };
    unsigned m_controlState { 0 };
    bool m_mouseInside { false };
    WindowProc m_windowProc;
};

} // namespace tk
