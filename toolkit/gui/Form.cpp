/*
 * Runs a form's window from its styles and layout through showing, modal loops and closing to its
 * deletion. Handlers may delete the form in the middle of many of these steps, so code that goes
 * on afterwards holds a ComponentWatch and checks it before touching a member. Closing passes from
 * WM_CLOSE through close(), OnCloseQuery and OnClose to hiding, minimizing or release(). For an
 * MDI form, m_clientHandle is the window holding the child forms, and it decides how alignment,
 * default messages and destruction go.
 */
#include "toolkit/gui/Form.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/DestroyingDelete.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/gui/Application.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/GuiNames.h"
#include "toolkit/gui/LayoutReader.h"
#include "toolkit/gui/MainMenu.h"
#include "toolkit/gui/MenuItem.h"
#include "toolkit/gui/WindowEntry.h"

#include <algorithm>

namespace tk {

const ClassInfo& Form::staticClassInfo()
{
    static const ClassInfo info("TForm", &WinControl::staticClassInfo(),
        {
            enumProperty<Form>("BorderStyle", &Form::borderStyle, &Form::setBorderStyle, guiNames().borderStyle)
                .defaultValue(static_cast<int>(BorderStyle::Sizeable)),
            setProperty<Form>("BorderIcons", &Form::borderIcons, &Form::setBorderIcons, guiNames().borderIcon)
                .defaultValue(defaultBorderIcons),
            enumProperty<Form>("Position", &Form::position, &Form::setPosition, guiNames().formPosition).defaultValue(0),
            enumProperty<Form>("FormStyle", &Form::formStyle, &Form::setFormStyle, guiNames().formStyle).defaultValue(0),
            enumProperty<Form>("WindowState", &Form::windowState, &Form::setWindowState, guiNames().windowState)
                .defaultValue(0),
            property<Form>("ClientWidth", &Form::clientWidth, &Form::setClientWidth),
            property<Form>("ClientHeight", &Form::clientHeight, &Form::setClientHeight),
            componentProperty<Form>("Menu", &Form::menu, &Form::setMenu),
            componentProperty<Form>("WindowMenu", &Form::windowMenu, &Form::setWindowMenu),
            property<Form>("KeyPreview", &Form::keyPreview, &Form::setKeyPreview).defaultValue(false),
            eventProperty<Form>("OnCreate", &Form::onCreate),
            eventProperty<Form>("OnDestroy", &Form::onDestroy),
            eventProperty<Form>("OnShow", &Form::onShow),
            eventProperty<Form>("OnHide", &Form::onHide),
            eventProperty<Form>("OnActivate", &Form::onActivate),
            eventProperty<Form>("OnDeactivate", &Form::onDeactivate),
            eventProperty<Form>("OnClose", &Form::onClose),
            eventProperty<Form>("OnCloseQuery", &Form::onCloseQuery),
            eventProperty<Form>("OnShortCut", &Form::onShortCut),
            eventProperty<Form>("OnPaint", &Form::onPaint),
        },
        [](Component* owner) { return new Form(owner); });
    return info;
}

Form::Form(Component* owner)
    : WinControl(owner)
{
    // A form starts hidden, so that it can be set up first and gets its position and window state
    // when it is shown.
    setVisible(false);
    setBounds(0, 0, 320, 240);
    application().formCreated(this);
}

Form::~Form()
{
    // A form that is not deleted through operator delete, such as a local variable, gets its
    // OnDestroy here; otherwise m_destroyed makes this call do nothing.
    beforeDestruction();
    // The window of an MDI child has to go while the object is still a Form: from the base
    // destructor, the virtual destroyWnd() would no longer reach the override here.
    if (m_formStyle == FormStyle::MdiChild)
        destroyWnd();
    else if (m_clientHandle)
        // The children outlive this form without windows.
        destroyMdiChildWindows();
    application().formDestroyed(this);
}

void Form::operator delete(Form* form, std::destroying_delete_t)
{
    // A handler of OnDestroy that deletes its form again leaves it to the deletion under way;
    // so does the form's owner, deleted by that handler, as it deletes what it owns: the form
    // leaves the owner's list, which would otherwise never empty.
    if (!tk::startsDeletion(form, form->m_deleting))
        return;
    // This comes before any destructor, so handlers and owned components still meet the whole
    // object, derived parts included.
    form->beforeDestruction();
    tk::destroyAndFree(form);
}

void Form::beforeDestruction()
{
    if (m_destroyed)
        return;
    // Set before the handler runs, so that nothing it triggers can raise OnDestroy a second time.
    m_destroyed = true;
    onDestroy(this);
    // The components the form owns hear that it goes while it is still whole, so that those
    // that hooked into it can let go before any of its parts are destroyed. Letting go runs
    // handlers (a controller's frame paints as it goes) that may delete later ones.
    const ComponentWatchList<Component> owned(components());
    for (size_t i = 0; i < owned.size(); ++i)
        if (Component* component = owned[i])
            component->notification(this, Operation::Remove);
}

void Form::loadLayout(const std::wstring& resourceName)
{
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC resource = FindResourceW(module, resourceName.c_str(), MAKEINTRESOURCEW(10));
    if (!resource)
        throw Exception("Layout resource " + fromWide(resourceName) + " not found");
    HGLOBAL loaded = LoadResource(module, resource);
    const auto* data = static_cast<const char*>(LockResource(loaded));
    if (!data)
        throw Exception("Layout resource " + fromWide(resourceName) + " cannot be loaded");
    // The length is that of the resource, so a NUL byte within the data does not end the layout
    // early.
    MemoryStream stream(std::string_view(data, SizeofResource(module, resource)));
    stream.setName(fromWide(resourceName));
    loadLayout(stream);
}

void Form::loadLayout(Stream& stream)
{
    // The layout's properties and the realignment run handlers that may delete the form (the
    // read then fails): nothing more is done with it.
    const ComponentWatch<Form> alive(this);
    // Alignment waits until the whole layout is read, so children are not moved about for each
    // property. Both ways out below call enableAlign() to match, except when the form is gone.
    disableAlign();
    try {
        readLayout(stream, *this);
    } catch (...) {
        if (alive)
            enableAlign();
        throw;
    }
    // A form deleted during the read ends up in the catch branch, so it still exists here. The
    // realignment may delete it, hence the check before OnCreate.
    enableAlign();
    if (alive)
        onCreate(this);
}

void Form::loaded()
{
    // The base class only clears the loading state: no handler runs there.
    WinControl::loaded();
    // The remembered sizes are taken and reset to -1, which means not stored, before handlers can
    // run. A layout with only ClientWidth 400 leaves 400 and -1, so the width is set to 400 and
    // the height stays as it is.
    const int width = m_loadedClientWidth;
    const int height = m_loadedClientHeight;
    m_loadedClientWidth = -1;
    m_loadedClientHeight = -1;
    // Taking the stored size runs OnResize, which may delete the form.
    const ComponentWatch<Form> alive(this);
    if (width >= 0 || height >= 0)
        setClientSize(width >= 0 ? width : clientWidth(), height >= 0 ? height : clientHeight());
    if (alive)
        realign();
}

void Form::setClientWidth(int width)
{
    // The size is applied at once and also remembered for loaded(): properties read later, such as
    // the border style or the menu, change the frame and with it the client area.
    if (hasState(ComponentState::Loading))
        m_loadedClientWidth = width;
    setClientSize(width, clientHeight());
}

void Form::setClientHeight(int height)
{
    if (hasState(ComponentState::Loading))
        m_loadedClientHeight = height;
    setClientSize(clientWidth(), height);
}

void Form::getChildren(const std::function<void(Component*)>& proc, Component* root)
{
    WinControl::getChildren(proc, root);
    if (root != this)
        return;
    // Components that are not controls have no place among the child controls, so the form reports
    // them itself, but only as the root. One that has a parent is left out here.
    for (Component* component : components())
        if (!dynamic_cast<Control*>(component) && !component->hasParent())
            proc(component);
}

void Form::setBorderStyle(BorderStyle style)
{
    if (style == m_borderStyle)
        return;
    // Measured before the style changes, as clientRect() works with the current style when there
    // is no window.
    const int width = clientWidth();
    const int height = clientHeight();
    m_borderStyle = style;
    if (!recreateWnd())
        return;
    // Without a window the outer size has to change instead, so that the client area stays the
    // same inside the new frame.
    if (!handleAllocated())
        setClientSize(width, height);
}

void Form::setBorderIcons(BorderIcons icons)
{
    if (icons == m_borderIcons)
        return;
    m_borderIcons = icons;
    recreateWnd();
}

void Form::setFormStyle(FormStyle style)
{
    if (style == m_formStyle)
        return;
    // Going to or from an MDI style changes the window's parent or needs a client window, so the
    // window is made anew. Between the other styles only the topmost state differs, which
    // SetWindowPos can change in place.
    const bool mdiChange = style == FormStyle::MdiForm || style == FormStyle::MdiChild
        || m_formStyle == FormStyle::MdiForm || m_formStyle == FormStyle::MdiChild;
    m_formStyle = style;
    if (!handleAllocated())
        return;
    if (mdiChange)
        recreateWnd();
    else
        SetWindowPos(handle(), style == FormStyle::StayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
            SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

WindowState Form::windowState() const
{
    if (!handleAllocated())
        return m_windowState;
    HWND window = const_cast<Form*>(this)->handle();
    if (IsIconic(window))
        return WindowState::Minimized;
    if (IsZoomed(window))
        return WindowState::Maximized;
    // A hidden window is not zoomed yet even if it is to open maximized, so the stored state is
    // reported until it is shown.
    return m_windowState == WindowState::Maximized && !IsWindowVisible(window) ? m_windowState : WindowState::Normal;
}

void Form::setWindowState(WindowState state)
{
    // Kept even when nothing can be shown now; cmVisibleChanged() applies it when the form
    // appears.
    m_windowState = state;
    if (handleAllocated() && visible()) {
        // Indexed by the value of WindowState, so the order of this table must follow that of the
        // enum.
        static constexpr int commands[] = { SW_RESTORE, SW_MINIMIZE, SW_MAXIMIZE };
        ShowWindow(handle(), commands[static_cast<int>(state)]);
    }
}

DWORD Form::windowStyle() const
{
    DWORD style = WS_CLIPCHILDREN;
    switch (m_borderStyle) {
    case BorderStyle::None:
        // A form without a border returns early, so the border icons have no effect on its style.
        return style | WS_POPUP;
    case BorderStyle::Single:
    case BorderStyle::ToolWindow:
        style |= WS_CAPTION | WS_BORDER;
        break;
    case BorderStyle::Sizeable:
    case BorderStyle::SizeToolWin:
        style |= WS_CAPTION | WS_THICKFRAME;
        break;
    case BorderStyle::Dialog:
        style |= WS_CAPTION | WS_SYSMENU;
        break;
    }
    if (m_borderIcons.contains(BorderIcon::SystemMenu))
        style |= WS_SYSMENU;
    // Dialogs and tool windows get neither box, whatever the border icons say. A Sizeable form
    // with SystemMenu and Minimize ends up with a caption, a thick frame, a system menu and a
    // minimize box.
    const bool canMinMax = m_borderStyle == BorderStyle::Single || m_borderStyle == BorderStyle::Sizeable;
    if (canMinMax && m_borderIcons.contains(BorderIcon::Minimize))
        style |= WS_MINIMIZEBOX;
    if (canMinMax && m_borderIcons.contains(BorderIcon::Maximize))
        style |= WS_MAXIMIZEBOX;
    return style;
}

DWORD Form::windowExStyle() const
{
    // WS_EX_APPWINDOW gives a form its taskbar button; dialogs and tool windows lose it again
    // below, and an MDI child never has it.
    DWORD exStyle = m_formStyle == FormStyle::MdiChild ? WS_EX_MDICHILD | WS_EX_CONTROLPARENT
                                                       : WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;
    if (m_borderStyle == BorderStyle::Dialog)
        exStyle = (exStyle & ~WS_EX_APPWINDOW) | WS_EX_DLGMODALFRAME;
    if (m_borderStyle == BorderStyle::ToolWindow || m_borderStyle == BorderStyle::SizeToolWin)
        exStyle = (exStyle & ~WS_EX_APPWINDOW) | WS_EX_TOOLWINDOW;
    if (m_formStyle == FormStyle::StayOnTop)
        exStyle |= WS_EX_TOPMOST;
    if (m_borderIcons.contains(BorderIcon::Help) && m_borderStyle != BorderStyle::None)
        exStyle |= WS_EX_CONTEXTHELP;
    return exStyle;
}

void Form::createParams(CreateParams& params)
{
    WinControl::createParams(params);
    // These values replace what the base class filled in, because a form is a top-level window and
    // not a child of another control.
    params.style = windowStyle();
    params.exStyle = windowExStyle();
    params.parent = nullptr;
    params.classStyle = CS_DBLCLKS;
    if (m_formStyle == FormStyle::MdiChild) {
        // A borderless form brings WS_POPUP along, which cannot be combined with WS_CHILD.
        params.style = (params.style & ~WS_POPUP) | WS_CHILD | WS_CLIPSIBLINGS;
        params.parent = mdiParentClient();
    }
}

HWND Form::mdiParentClient() const
{
    Form* main = application().mainForm();
    if (!main || main == this || main->formStyle() != FormStyle::MdiForm)
        throw Exception("Cannot create form '" + name() + "': no MDI parent form is active");
    // The client window is made together with the main form's window, so that window must exist
    // before its handle is asked for.
    main->handleNeeded();
    return main->clientHandle();
}

void Form::createHandle()
{
    if (m_formStyle == FormStyle::MdiForm) {
        // The client window is made ahead of the base class's work because that aligns the
        // children, and alignControls() then gives it the space they leave. Until then its size is
        // 0 by 0.
        CLIENTCREATESTRUCT client {};
        client.hWindowMenu = windowMenuHandle();
        // MDI children are numbered from this id upwards, so menu commands have to stay clear of
        // that range.
        client.idFirstChild = 0xFF00;
        m_clientHandle = CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr,
            WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_HSCROLL | WS_VSCROLL, 0, 0, 0, 0, handle(), nullptr,
            GetModuleHandleW(nullptr), &client);
        if (!m_clientHandle)
            throw OsError("Cannot create the MDI client window of '" + name() + "'", lastSystemError());
    }
    // Aligning the children runs their OnResize, which may delete the form.
    const ComponentWatch<Form> alive(this);
    WinControl::createHandle();
    if (!alive)
        return;
    if (m_menu)
        SetMenu(handle(), m_menu->handle());
    if (m_clientHandle)
        rebuildMdiChildren();
}

void Form::destroyWnd()
{
    // When keepMdiChildren() answers false the method ends at once, and the form's window and menu
    // are left alone.
    if (m_clientHandle && !keepMdiChildren())
        return;
    // Cleared before the window goes, so that messages arriving meanwhile are no longer passed to
    // DefFrameProcW with a client window that is being destroyed. As a child window it is
    // destroyed with the form's window.
    m_clientHandle = nullptr;
    // A window destroys the menu it shows; the menu stays for the form's next window.
    if (m_menu && handleAllocated())
        SetMenu(handle(), nullptr);
    // If the client window is already gone there is nobody to ask, and the ordinary destruction
    // below is used.
    if (m_formStyle == FormStyle::MdiChild && handleAllocated() && IsWindow(GetParent(handle()))) {
        // The client window forgets a child only when it destroys the child itself.
        HWND window = handle();
        // The handle was saved in a local first, since the form lets go of it here and it is still
        // needed for the message.
        detachHandle();
        SendMessageW(GetParent(window), WM_MDIDESTROY, reinterpret_cast<WPARAM>(window), 0);
        return;
    }
    WinControl::destroyWnd();
}

void Form::alignControls(RECT& rect)
{
    const ComponentWatch<Form> alive(this);
    WinControl::alignControls(rect);
    // The base class leaves in rect what the aligned controls did not take. With left 0, top 30,
    // right 400 and bottom 300, the client window becomes 400 by 270.
    if (alive && m_clientHandle)
        MoveWindow(m_clientHandle, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

void Form::defaultHandler(Message& message)
{
    // MDI windows need these procedures in place of DefWindowProcW, since they carry out
    // activating and maximizing children. Messages from cm::Base upwards are the toolkit's own and
    // go to the base class.
    if (handleAllocated() && message.msg < cm::Base) {
        // The frame's default sizing would stretch the client window over the aligned
        // controls; alignControls() places it instead.
        if (m_clientHandle && message.msg != WM_SIZE) {
            message.result = DefFrameProcW(handle(), m_clientHandle, message.msg, message.wParam, message.lParam);
            return;
        }
        if (m_formStyle == FormStyle::MdiChild) {
            message.result = DefMDIChildProcW(handle(), message.msg, message.wParam, message.lParam);
            return;
        }
    }
    WinControl::defaultHandler(message);
}

void Form::paintWindow(HDC dc)
{
    if (onPaint)
        m_canvas.paintOn(dc, [this] { onPaint(this); });
}

std::vector<Form*> Form::mdiChildren() const
{
    std::vector<Form*> children;
    if (!m_clientHandle)
        return children;
    // Forms are returned in the application's order, not in stacking order. A child without a
    // window, or in another client window, is left out.
    for (Form* form : application().forms())
        if (form->m_formStyle == FormStyle::MdiChild && form->handleAllocated()
            && GetParent(const_cast<Form*>(form)->handle()) == m_clientHandle)
            children.push_back(form);
    return children;
}

Form* Form::activeMdiChild() const
{
    if (!m_clientHandle)
        return nullptr;
    // The client window knows its children by handle only; WindowEntry leads from the handle back
    // to the object.
    auto* window = reinterpret_cast<HWND>(SendMessageW(m_clientHandle, WM_MDIGETACTIVE, 0, 0));
    return dynamic_cast<Form*>(WindowEntry::find(window));
}

void Form::next()
{
    if (m_clientHandle)
        SendMessageW(m_clientHandle, WM_MDINEXT, 0, 0);
}

RECT Form::clientRect() const
{
    if (handleAllocated())
        return WinControl::clientRect();
    // Adjusting an empty rectangle yields just the frame: left -8 and right 8 make 16, so a width
    // of 320 leaves 304 for the client area. A form smaller than its frame gets 0 and not a
    // negative size.
    RECT frame {};
    AdjustWindowRectEx(&frame, windowStyle(), m_menu != nullptr, windowExStyle());
    return { 0, 0, std::max<LONG>(0, width() - (frame.right - frame.left)), std::max<LONG>(0, height() - (frame.bottom - frame.top)) };
}

POINT Form::clientOrigin() const
{
    if (handleAllocated())
        return WinControl::clientOrigin();
    RECT frame {};
    AdjustWindowRectEx(&frame, windowStyle(), m_menu != nullptr, windowExStyle());
    // The frame's left and top are negative here, so subtracting moves inwards: left 100 with a
    // frame of -8 gives 108.
    return { left() - frame.left, top() - frame.top };
}

void Form::boundsChanged(bool resized)
{
    const ComponentWatch<Form> alive(this);
    WinControl::boundsChanged(resized);
    // Without a window no WM_SIZE will arrive, so the children are realigned from here.
    if (resized && alive && !handleAllocated())
        realign();
}

void Form::setMenu(MainMenu* menu)
{
    if (menu == m_menu)
        return;
    // The form does not own the menu. It asks to be told when the menu goes, so that
    // notification() can clear the pointer, and withdraws that request from the menu it drops.
    if (m_menu)
        m_menu->removeFreeNotification(this);
    m_menu = menu;
    if (menu)
        menu->freeNotification(this);
    if (handleAllocated())
        showMenu();
}

void Form::notification(Component* component, Operation operation)
{
    WinControl::notification(component, operation);
    if (operation != Operation::Remove)
        return;
    if (component == m_menu) {
        m_menu = nullptr;
        // The window must not go on showing a menu that is being deleted; a form under destruction
        // leaves its window alone.
        if (handleAllocated() && !hasState(ComponentState::Destroying))
            SetMenu(handle(), nullptr);
    }
    if (component == m_windowMenu)
        m_windowMenu = nullptr;
    // Cleared like the other pointers, so that a child deleted before the rebuilding is not used
    // afterwards.
    if (component == m_activeChildToRebuild)
        m_activeChildToRebuild = nullptr;
}

void Form::setActiveControl(WinControl* control)
{
    if (control == m_activeControl.get())
        return;
    // Recorded before the focus moves, so that a nested call for the same control returns at once.
    // In a form not yet visible this is all that happens to the focus; WM_ACTIVATE later gives it
    // to the recorded control.
    m_activeControl.reset(control);
    if (control && handleAllocated() && visible() && control->canFocus()) {
        // The focus moving runs OnExit and OnEnter, which may delete the control or this form.
        const ComponentWatch<Form> alive(this);
        const ComponentWatch<WinControl> focused(control);
        control->setFocus();
        if (!alive || !focused)
            return;
    }
    perform(cm::FocusChanged, 0, reinterpret_cast<LPARAM>(control));
}

void Form::selectNext(bool forward)
{
    const std::vector<WinControl*> list = tabList();
    if (list.empty())
        return;
    auto current = std::find(list.begin(), list.end(), m_activeControl.get());
    size_t index = 0;
    if (current != list.end()) {
        const size_t position = static_cast<size_t>(current - list.begin());
        // Adding the size before subtracting keeps the unsigned index from wrapping below zero.
        // With three controls, going back from 0 gives (0 + 3 - 1) % 3 = 2, and going forward from
        // 2 gives 0.
        index = forward ? (position + 1) % list.size() : (position + list.size() - 1) % list.size();
    } else if (!forward) {
        // When the active control is not in the list, going back starts at the last control and
        // going forward at the first.
        index = list.size() - 1;
    }
    list[index]->setFocus();
}

void Form::cmFocusChanged(Message& message)
{
    // Focus on the form itself, or on nothing, does not replace the active control, so the form
    // remembers where to return to.
    if (auto* control = reinterpret_cast<WinControl*>(message.lParam); control && control != this)
        m_activeControl.reset(control);
    broadcast(message);
    message.result = 0;
}

void Form::cmDialogKey(Message& message)
{
    // Tab and Shift+Tab move between the controls; with Ctrl held the key is left to the base
    // class.
    if (message.wParam == VK_TAB && !keyboardShiftState().contains(Shift::Ctrl)) {
        selectNext(!keyboardShiftState().contains(Shift::Shift));
        message.result = 1;
        return;
    }
    WinControl::cmDialogKey(message);
}

void Form::show()
{
    // Showing runs the form's handlers, which may delete it.
    const ComponentWatch<Form> alive(this);
    setVisible(true);
    if (!alive || !handleAllocated())
        return;
    // A form shown comes to the front: a top-level one into the foreground, an MDI child
    // as the active child of its client window.
    if (m_formStyle == FormStyle::MdiChild)
        SendMessageW(GetParent(handle()), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(handle()), 0);
    else
        SetForegroundWindow(handle());
}

void Form::applyPosition()
{
    if (m_positioned)
        return;
    // The position is applied only at the first showing, so a form hidden and shown again stays
    // where the user moved it.
    m_positioned = true;
    RECT area {};
    switch (m_position) {
    case FormPosition::ScreenCenter:
    case FormPosition::DesktopCenter:
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        break;
    case FormPosition::MainFormCenter:
    case FormPosition::OwnerFormCenter: {
        Form* main = application().mainForm();
        // Without another visible main form to centre on, the work area of the screen is used.
        if (!main || main == this || !main->visible())
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        else
            area = main->boundsRect();
        break;
    }
    default:
        // The remaining positions keep the bounds the form already has.
        return;
    }
    // Half of the free space goes to each side: an area from 0 to 1920 and a width of 320 give
    // left 800. A form larger than the area extends past it on both sides.
    setBounds(area.left + (area.right - area.left - width()) / 2, area.top + (area.bottom - area.top - height()) / 2,
        width(), height());
}

void Form::cmVisibleChanged(Message& message)
{
    message.result = 0;
    // The window's messages run the form's handlers, which may delete it.
    const ComponentWatch<Form> alive(this);
    if (visible()) {
        // Placed before the window is shown, so that the form does not appear in one spot and jump
        // to another.
        applyPosition();
        static constexpr int commands[] = { SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED };
        HWND window = handle();
        ShowWindow(window, commands[static_cast<int>(m_windowState)]);
        if (alive && m_formStyle == FormStyle::MdiChild)
            SendMessageW(GetParent(window), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
        if (alive)
            onShow(this);
    } else if (handleAllocated()) {
        ShowWindow(handle(), SW_HIDE);
        if (alive)
            onHide(this);
    }
}

bool Form::closeQuery()
{
    // Without a handler the answer stays true. It is held in a local, so it can be returned even
    // when the handler deleted the form; callers then check their own watch.
    bool canClose = true;
    onCloseQuery(this, canClose);
    return canClose;
}

void Form::close()
{
    if (m_modal) {
        // A modal form is not closed here: the loop in showModal() sees the result, runs the close
        // handlers and hides the form.
        m_modalResult = modal::Cancel;
        return;
    }
    // The close handlers may delete the form: the close ends there.
    const ComponentWatch<Form> alive(this);
    if (!closeQuery() || !alive)
        return;
    const bool isMain = application().mainForm() == this;
    // The handler of OnClose receives this default and may replace it.
    CloseAction action = isMain ? CloseAction::Free : CloseAction::Hide;
    onClose(this, action);
    if (!alive || action == CloseAction::None)
        return;
    // For the main form any action except None ends the application, so Hide and Minimize are not
    // told apart.
    if (isMain) {
        hide();
        application().terminate();
        return;
    }
    switch (action) {
    case CloseAction::Hide:
        hide();
        break;
    case CloseAction::Minimize:
        setWindowState(WindowState::Minimized);
        break;
    case CloseAction::Free:
        release();
        break;
    default:
        break;
    }
}

int Form::showModal()
{
    if (visible() || m_modal)
        throw Exception("Cannot make a visible window modal");
    // Taken before anything is disabled or shown, since it is the window to return to afterwards.
    HWND owner = GetActiveWindow();
    std::vector<HWND> disabled;
    // Only windows that are enabled now are noted. A modal form opened over another one therefore
    // does not re-enable, on closing, what the outer one had disabled.
    for (Form* form : application().forms())
        if (form != this && form->handleAllocated() && IsWindowEnabled(form->handle())) {
            disabled.push_back(form->handle());
            EnableWindow(form->handle(), FALSE);
        }
    m_modal = true;
    m_modalResult = modal::None;
    // For a top-level window this sets the owner, which keeps the modal form above the window it
    // was opened from.
    SetWindowLongPtrW(handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
    // The form's handlers (OnShow, OnCloseQuery, OnClose, OnHide and its controls') may delete
    // it: the modal loop ends there, and what lies outside the form is restored.
    const ComponentWatch<Form> alive(this);
    // Cancel remains the result when the form is deleted before a result has been chosen.
    int result = modal::Cancel;
    auto restore = [&] {
        // The other windows are enabled before the form is hidden; otherwise the system would find
        // none of them to activate and could turn to another application.
        for (HWND window : disabled)
            if (IsWindow(window))
                EnableWindow(window, TRUE);
        if (alive) {
            m_modal = false;
            hide();
        }
        // Checked again because hide() runs OnHide, which may have deleted the form.
        if (alive)
            SetWindowLongPtrW(handle(), GWLP_HWNDPARENT, 0);
        if (owner && IsWindow(owner))
            SetActiveWindow(owner);
    };
    try {
        show();
        while (alive) {
            application().handleMessage();
            if (!alive)
                break;
            if (application().terminated()) {
                result = m_modalResult = modal::Cancel;
                break;
            }
            if (m_modalResult == modal::None)
                continue;
            // Copied out of the form before the handlers run, so the user's choice survives a form
            // that they delete.
            const int chosen = m_modalResult;
            CloseAction action = CloseAction::Hide;
            if (closeQuery() && alive)
                onClose(this, action);
            else
                action = CloseAction::None;
            if (!alive || action != CloseAction::None) {
                result = chosen;
                break;
            }
            // The close was refused, so the result is cleared and the loop waits for the next
            // choice. Left in place, it would start the closing again after the next message.
            m_modalResult = modal::None;
        }
    } catch (...) {
        // An exception from a handler must not leave the other windows disabled.
        restore();
        throw;
    }
    restore();
    return result;
}

void Form::release()
{
    // Posted and not sent, so that this call returns first and the form is deleted when the
    // message loop fetches cm::Release.
    PostMessageW(handle(), cm::Release, 0, 0);
}

void Form::wndProc(Message& message)
{
    switch (message.msg) {
    case WM_CLOSE:
        // The message is not passed on, because the default handling of WM_CLOSE would destroy the
        // window without regard to the handlers' answers.
        close();
        message.result = 0;
        return;
    case cm::TextChanged: {
        // The caption's repaint runs handlers that may delete the form.
        const ComponentWatch<Form> alive(this);
        WinControl::wndProc(message);
        // The client window lists its children by caption but does not follow their captions.
        if (alive && m_formStyle == FormStyle::MdiChild && handleAllocated())
            SendMessageW(GetParent(handle()), WM_MDIREFRESHMENU, 0, 0);
        return;
    }
    case WM_ACTIVATE: {
        // The focus given to the form or its active control runs OnEnter and OnExit, which
        // may delete the form.
        const ComponentWatch<Form> alive(this);
        WinControl::wndProc(message);
        if (!alive)
            return;
        if (LOWORD(message.wParam) != WA_INACTIVE) {
            if (m_formStyle != FormStyle::MdiChild)
                application().formActivated(this);
            // Default activation puts the focus on the window itself, so it is handed on to the
            // control that last had it, before OnActivate runs.
            if (m_activeControl && m_activeControl->canFocus())
                SetFocus(m_activeControl->handle());
            if (alive)
                onActivate(this);
        } else {
            onDeactivate(this);
        }
        return;
    }
    case WM_SIZE:
        // OnResize may delete the form within this call, so afterwards none of its members is
        // read.
        WinControl::wndProc(message);
        // The system minimizing or restoring the main form minimizes or restores the application.
        if (application().mainForm() == this)
            application().mainFormSized(message.wParam);
        return;
    case WM_GETMINMAXINFO: {
        // Sizing by the user keeps to the constraints too.
        WinControl::wndProc(message);
        auto* info = reinterpret_cast<MINMAXINFO*>(message.lParam);
        // The larger minimum wins: 136 from the system and a constraint of 200 give 200. A maximum
        // of 0 means no limit and is skipped below.
        info->ptMinTrackSize.x = std::max<LONG>(info->ptMinTrackSize.x, constraints().minWidth());
        info->ptMinTrackSize.y = std::max<LONG>(info->ptMinTrackSize.y, constraints().minHeight());
        if (constraints().maxWidth() > 0)
            info->ptMaxTrackSize.x = std::min<LONG>(info->ptMaxTrackSize.x, constraints().maxWidth());
        if (constraints().maxHeight() > 0)
            info->ptMaxTrackSize.y = std::min<LONG>(info->ptMaxTrackSize.y, constraints().maxHeight());
        message.result = 0;
        return;
    }
    case cm::Release:
        // Nothing of the form may be touched after this, so the method returns at once.
        delete this;
        return;
    default:
        WinControl::wndProc(message);
    }
}

bool Form::isShortCut(WORD key, ShiftState shift)
{
    bool handled = false;
    // A handler that deletes the form has taken the key, whatever it answered.
    const ComponentWatch<Form> alive(this);
    onShortCut(this, key, shift, handled);
    if (!alive)
        return true;
    // The form's handler is asked first, and the menu gets the key only if the handler did not
    // take it.
    return handled || (m_menu && m_menu->items().clickShortCut(makeShortCut(key, shift)));
}

void Form::wmCommand(Message& message)
{
    // Both values are zero for a command from a menu, while a control's notification carries its
    // window in lParam. An id without a menu item goes on to the base class.
    if (message.lParam == 0 && HIWORD(message.wParam) == 0) {
        if (MenuItem* item = MenuItem::findCommand(LOWORD(message.wParam))) {
            // The click may delete the form, so nothing follows it but the return.
            item->click();
            return;
        }
    }
    WinControl::wmCommand(message);
}

} // namespace tk
