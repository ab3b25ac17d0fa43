#pragma once
// A top-level window: a form made in code, or built from its stored layout, in which
// case its components are created by class name, their properties set and their events
// bound to the handlers the form published by name (publishHandler) before loading.
//
// The first form created is the application's main form; closing it ends the message
// loop. Forms show modeless (show()) or modal (showModal(), which returns the modal
// result once it is set or the form is closed).
//
// A main form of style MdiForm holds the windows of the MdiChild forms in its client
// window (clientHandle()), in the area its aligned controls leave free. Its window menu
// lists the children, and its children's windows are made again when its own window is.

#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/ControlCanvas.h"
#include "toolkit/gui/WinControl.h"

#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace tk {

class MainMenu;
class MenuItem;
class Stream;

enum class BorderStyle { None, Single, Sizeable, Dialog, ToolWindow, SizeToolWin };
enum class BorderIcon { SystemMenu, Minimize, Maximize, Help };
using BorderIcons = FlagSet<BorderIcon>;
constexpr BorderIcons defaultBorderIcons { BorderIcon::SystemMenu, BorderIcon::Minimize, BorderIcon::Maximize };
enum class FormPosition {
    Designed,
    Default,
    DefaultPosOnly,
    DefaultSizeOnly,
    ScreenCenter,
    DesktopCenter,
    MainFormCenter,
    OwnerFormCenter
};
enum class FormStyle { Normal, MdiChild, MdiForm, StayOnTop };
enum class WindowState { Normal, Minimized, Maximized };
enum class CloseAction { None, Hide, Free, Minimize };

namespace modal {
constexpr int None = 0;
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Abort = 3;
constexpr int Retry = 4;
constexpr int Ignore = 5;
constexpr int Yes = 6;
constexpr int No = 7;
} // namespace modal

using CloseEvent = Event<Persistent*, CloseAction&>;
// Sender, virtual key, shift state, handled (set true to stop the key here).
using ShortCutEvent = Event<Persistent*, WORD, ShiftState, bool&>;
using CloseQueryEvent = Event<Persistent*, bool&>;

class Form : public WinControl {
public:
    explicit Form(Component* owner = nullptr);
    ~Form() override;

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    // Reads the layout stored as an RCDATA resource of the program under `resourceName`
    // (its text or binary component stream), then runs OnCreate.
    void loadLayout(const std::wstring& resourceName);
    // Reads a layout from a stream, then runs OnCreate.
    void loadLayout(Stream& stream);

    BorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(BorderStyle style);
    BorderIcons borderIcons() const { return m_borderIcons; }
    void setBorderIcons(BorderIcons icons);
    FormPosition position() const { return m_position; }
    void setPosition(FormPosition position) { m_position = position; }
    FormStyle formStyle() const { return m_formStyle; }
    void setFormStyle(FormStyle style);
    WindowState windowState() const;
    void setWindowState(WindowState state);
    void setClientWidth(int width);
    void setClientHeight(int height);
    RECT clientRect() const override;
    POINT clientOrigin() const override;
    MainMenu* menu() const { return m_menu; }
    void setMenu(MainMenu* menu);
    // The item of menu() under which an MdiForm's client window lists the children (after a
    // separator, the active one checked; choosing one activates it), or null. It lists them
    // while the item has items of its own, so that it is a submenu.
    MenuItem* windowMenu() const { return m_windowMenu; }
    void setWindowMenu(MenuItem* item);
    // The form's window takes its menu again, built anew, and an MdiForm's client window the
    // window menu in it.
    void showMenu();
    // With key preview on, the form's key events run before those of the focused control,
    // and a key the form swallows (sets to 0) never reaches the control.
    bool keyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool preview) { m_keyPreview = preview; }
    // Offers a key press to OnShortCut, then to the menu's item shortcuts; answers whether
    // one of them took it. The message loop asks before it dispatches a key.
    bool isShortCut(WORD key, ShiftState shift);

    // The window that holds the MDI children of an MdiForm, else null.
    HWND clientHandle() const { return m_clientHandle; }
    // The MDI children of an MdiForm, in the application's form order.
    std::vector<Form*> mdiChildren() const;
    int mdiChildCount() const { return static_cast<int>(mdiChildren().size()); }
    Form* activeMdiChild() const;
    // Activates the next MDI child.
    void next();

    // The canvas OnPaint draws on, set up with the form's font and colour.
    ControlCanvas& canvas() { return m_canvas; }

    WinControl* activeControl() const { return m_activeControl.get(); }
    void setActiveControl(WinControl* control);
    // Moves the focus to the next (or previous) control in tab order.
    void selectNext(bool forward);

    void show();
    void hide() { setVisible(false); }
    void close();
    int showModal();
    int modalResult() const { return m_modalResult; }
    void setModalResult(int result) { m_modalResult = result; }
    bool modal() const { return m_modal; }
    // Deletes the form once the messages waiting now are handled.
    void release();
    // Runs OnDestroy, then tells the owned components that the form goes; once. Deleting a form (directly, through its owner or by release())
    // runs it before any destructor, while a derived form's members still exist; a form that
    // is not deleted (a local or a member) runs it from its own destructor unless the
    // derived form's destructor calls this first.
    void beforeDestruction();
    // Deleting a form runs OnDestroy, then destroys and frees the whole form.
    void operator delete(Form* form, std::destroying_delete_t);

    void notification(Component* component, Operation operation) override;
    void loaded() override;
    // The child controls, then the owned components that have no parent (menus, timers).
    void getChildren(const std::function<void(Component*)>& proc, Component* root) override;

    NotifyEvent onCreate;
    NotifyEvent onDestroy;
    NotifyEvent onShow;
    NotifyEvent onHide;
    NotifyEvent onActivate;
    NotifyEvent onDeactivate;
    CloseEvent onClose;
    CloseQueryEvent onCloseQuery;
    ShortCutEvent onShortCut;
    // Draws on the client area after the background and before the windowless controls.
    NotifyEvent onPaint;

protected:
    void createParams(CreateParams& params) override;
    void createHandle() override;
    void destroyWnd() override;
    void alignControls(RECT& rect) override;
    void defaultHandler(Message& message) override;
    void paintWindow(HDC dc) override;
    bool paintsItself() const override { return static_cast<bool>(onPaint); }
    void wndProc(Message& message) override;
    void wmCommand(Message& message) override;
    void cmVisibleChanged(Message& message) override;
    void cmDialogKey(Message& message) override;
    void cmFocusChanged(Message& message) override;
    void boundsChanged(bool resized) override;
    virtual bool closeQuery();

private:
    DWORD windowStyle() const;
    DWORD windowExStyle() const;
    void applyPosition();
    // The client window of the MDI parent form; throws when there is none.
    HWND mdiParentClient() const;
    void showWindow();
    // The submenu of windowMenu() in menu()'s system menu, or null.
    HMENU windowMenuHandle();
    // Before an MdiForm's window goes: each child keeps the state its window has, the active
    // one is remembered, and the children's windows go. False when a handler deleted this form.
    bool keepMdiChildren();
    // Each MDI child's window goes through the client window, the active one last. False when a
    // handler deleted this form.
    bool destroyMdiChildWindows();
    // Once an MdiForm's client window exists again: every child whose window went with the
    // old one gets one back, shown in its kept state when visible, and the active one is
    // activated again.
    void rebuildMdiChildren();

    BorderStyle m_borderStyle { BorderStyle::Sizeable };
    BorderIcons m_borderIcons { defaultBorderIcons };
    FormPosition m_position { FormPosition::Designed };
    FormStyle m_formStyle { FormStyle::Normal };
    WindowState m_windowState { WindowState::Normal };
    MainMenu* m_menu { nullptr };
    MenuItem* m_windowMenu { nullptr };
    Form* m_activeChildToRebuild { nullptr };
    // An MDI child whose window went with its main form's.
    bool m_windowLost { false };
    HWND m_clientHandle { nullptr };
    ControlCanvas m_canvas { *this };
    bool m_keyPreview { false };
    bool m_destroyed { false };
    bool m_deleting { false };
    // Watched: the control may be owned by another component, or by none, and go unannounced.
    ComponentWatch<WinControl> m_activeControl;
    int m_modalResult { modal::None };
    bool m_modal { false };
    bool m_positioned { false };
    // The client size a layout asks for, applied again once the menu is known.
    int m_loadedClientWidth { -1 };
    int m_loadedClientHeight { -1 };
};

} // namespace tk
