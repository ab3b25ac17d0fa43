#pragma once
// A control with its own window. The window is created when first needed (handle()),
// from createParams(), and recreated with its children kept when a style that only
// creation can set changes. Every window of the toolkit, its own classes and subclassed
// system controls alike, is served by one window procedure (WindowEntry) that finds the
// control from the window and calls its windowProc().
//
// A windowed control holds child controls in z-order, lays out the aligned ones, paints
// its windowless children, routes mouse input to them, and reflects WM_COMMAND and
// WM_CTLCOLOR* back to the child window they came from.

#include "toolkit/gui/Control.h"

#include <string>
#include <vector>

namespace tk {

struct CreateParams {
    std::wstring caption;
    DWORD style { 0 };
    DWORD exStyle { 0 };
    int x { 0 };
    int y { 0 };
    int width { 0 };
    int height { 0 };
    HWND parent { nullptr };
    // The window class: the toolkit registers its own ones; a system class name (EDIT,
    // BUTTON) makes a subclassed system control.
    std::wstring className;
    UINT classStyle { CS_DBLCLKS };
    HBRUSH background { nullptr };
    bool systemClass { false };
};

class WinControl : public Control {
public:
    explicit WinControl(Component* owner = nullptr);
    ~WinControl() override;

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    // The window, created on demand together with the parents' windows.
    HWND handle();
    bool handleAllocated() const { return m_handle != nullptr; }
    void handleNeeded() { handle(); }
    // Destroys and creates the window again, keeping the child windows. False when a handler
    // run meanwhile deleted the control.
    bool recreateWnd();
    // Binds an existing window handle (creation in progress) to this control.
    void attachHandle(HWND handle);

    const std::vector<Control*>& controls() const { return m_controls; }
    int controlCount() const { return static_cast<int>(m_controls.size()); }
    Control* control(int index) const { return m_controls.at(static_cast<size_t>(index)); }
    void insertControl(Control* control);
    void removeControl(Control* control);
    // Moves a child to a place in the z-order (0 is the bottom).
    void moveControl(Control* control, int index);
    // The child control whose bounds contain the client point (topmost first), visible
    // and enabled unless asked otherwise; null when none.
    Control* controlAtPos(POINT point, bool allowDisabled = false) const;
    void getChildren(const std::function<void(Component*)>& proc, Component* root) override;
    void setChildOrder(Component* child, int order) override;

    RECT clientRect() const override;
    POINT clientOrigin() const override;
    // Lays out the aligned children again.
    void realign();
    // Moves the contents, children and what is painted alike, by (dx, dy).
    void scrollBy(int dx, int dy);
    void disableAlign() { ++m_alignDisabled; }
    void enableAlign();

    bool focused() const;
    virtual bool canFocus() const;
    void setFocus();
    bool tabStop() const { return m_tabStop; }
    void setTabStop(bool tabStop);
    int tabOrder() const;
    void setTabOrder(int order);
    // The windowed children that can take the focus, in tab order, descending into containers.
    std::vector<WinControl*> tabList() const;

    void invalidate() override;
    void update() override;
    void invalidateRect(const RECT& rect);
    // Paints the control with its children into the given device context.
    void paintTo(HDC dc, int x, int y);

    KeyEvent onKeyDown;
    KeyEvent onKeyUp;
    KeyPressEvent onKeyPress;
    NotifyEvent onEnter;
    NotifyEvent onExit;

    void wndProc(Message& message) override;
    void defaultHandler(Message& message) override;

protected:
    virtual void createParams(CreateParams& params);
    virtual void createWnd();
    virtual void destroyWnd();
    // Called once the window exists: pushes the control's state into it.
    virtual void createHandle();
    // Lays out the aligned children within the rectangle.
    virtual void alignControls(RECT& rect);
    // The part of the client area aligned children share.
    virtual void adjustClientRect(RECT& rect) const;
    // Paints the windowless children onto the DC of WM_PAINT.
    void paintControls(HDC dc);
    // Paints the control itself; the DC is the one of WM_PAINT or a paint-copy target.
    virtual void paintWindow(HDC dc);
    // Whether WM_PAINT always goes through paintWindow(), as for controls that draw themselves.
    virtual bool paintsItself() const { return false; }
    bool hasGraphicChildren() const;
    // Called when the window got the focus.
    virtual void focusReceived();
    void parentChanged() override;
    void boundsChanged(bool resized) override;
    void visibleChanging() override;

    // The form that sees this control's keys first, or null.
    Form* previewForm() const;
    virtual void keyDown(WORD& key, ShiftState shift);
    virtual void keyUp(WORD& key, ShiftState shift);
    virtual void keyPress(wchar_t& key);
    virtual void doEnter() { onEnter(this); }
    virtual void doExit() { onExit(this); }

    void wmPaint(Message& message) override;
    void wmEraseBackground(Message& message) override;
    void wmSize(Message& message) override;
    void wmMove(Message& message) override;
    void wmSetCursor(Message& message) override;
    void wmSetFocus(Message& message) override;
    void wmKillFocus(Message& message) override;
    void wmKey(Message& message) override;
    void wmCommand(Message& message) override;
    void wmDestroy(Message& message) override;
    void cmEnabledChanged(Message& message) override;
    void cmTextChanged(Message& message) override;
    void cmColorChanged(Message& message) override;
    void cmFontChanged(Message& message) override;
    void cmVisibleChanged(Message& message) override;
    void cmDialogKey(Message& message) override;
    void cmDialogChar(Message& message) override;
    void cnCtlColor(Message& message) override;
    void cmFocusChanged(Message& message) override;

    // Sends a message to every child control in turn, until one answers it. The children's
    // handlers may delete children or this control: answers whether this control is still there.
    bool broadcast(Message& message);
    WNDPROC defaultWindowProc() const { return m_defaultProc; }
    HBRUSH backgroundBrush();
    // Unbinds the window from this control without destroying it.
    void detachHandle();

private:
    void stackAmongSiblings();
    friend class WindowEntry;
    void routeMouseToChild(Message& message);
    void trackMouse();
    void updateWindowPos();
    void syncBoundsFromWindow();
    void reflect(Message& message, HWND child);

    HWND m_handle { nullptr };
    WNDPROC m_defaultProc { nullptr };
    std::vector<Control*> m_controls;
    std::vector<WinControl*> m_tabOrder;
    int m_alignDisabled { 0 };
    bool m_tabStop { false };
    bool m_trackingMouse { false };
    bool m_systemClass { false };
    Control* m_mouseCaptureControl { nullptr };
    HBRUSH m_brush { nullptr };
    Color m_brushColor { 0 };
};

} // namespace tk
