/*
 * Keeps one icon in the notification area and turns the messages the shell sends to the icon's own
 * window into events, clicks and a popup menu. Setters store their value and then send the whole
 * record to the shell again. Input runs from iconMessage to mouseMessage, and the left button goes
 * on through TrayClicks, which tells single clicks from double ones. Listeners on the
 * application's, the owner's and the main form's windows add the icon again after a taskbar
 * restart and hide the program as it minimizes. Handlers may delete the icon, so code that goes on
 * after one checks a ComponentWatch first.
 */
#include "skin/forms/tray/TrayIcon.h"

#include "skin/controls/SkinPopupMenu.h"
#include "skin/graphics/SkinMessages.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/ComponentReference.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/ImageListComponent.h"
#include "toolkit/gui/MenuItem.h"
#include "toolkit/gui/Timer.h"
#include "toolkit/gui/UtilityWindow.h"

#include <algorithm>

#include <commctrl.h>

namespace skin {

// The record's flags go into uFlags as they are, so each must have the system's value.
static_assert(TrayIconRecord::messageFlag == NIF_MESSAGE && TrayIconRecord::iconFlag == NIF_ICON
    && TrayIconRecord::tipFlag == NIF_TIP && TrayIconRecord::infoFlag == NIF_INFO);
// notifyIconData casts the balloon's icon straight to dwInfoFlags.
static_assert(static_cast<DWORD>(BalloonIcon::Info) == NIIF_INFO
    && static_cast<DWORD>(BalloonIcon::Warning) == NIIF_WARNING && static_cast<DWORD>(BalloonIcon::Error) == NIIF_ERROR);
// notifyIconData copies the record's arrays whole; a longer one would run past the system's field.
static_assert(sizeof(NOTIFYICONDATAW::szTip) == sizeof(TrayIconRecord::tip)
    && sizeof(NOTIFYICONDATAW::szInfo) == sizeof(TrayIconRecord::info)
    && sizeof(NOTIFYICONDATAW::szInfoTitle) == sizeof(TrayIconRecord::infoTitle));

namespace {

// wchar_t is 16 bits wide on Windows, so the text can be read in place. The view borrows it and
// must not outlive the string.
std::u16string_view utf16(const std::wstring& text)
{
    return { reinterpret_cast<const char16_t*>(text.data()), text.size() };
}

// Posted to the icon's own window when a window it listens to goes: once the messages waiting
// then are handled, a window made anew in its place is there to listen to.
constexpr UINT watchAgainMessage = WM_APP;

// The index after index in a cycle through count pictures.
int nextInCycle(int index, int count)
{
    // With three pictures 0, 1 and 2 give 1, 2 and 0; a count of 0 or 1 gives 0.
    return index + 1 < count ? index + 1 : 0;
}

} // namespace

// The double-click timer of the click recognition, over a toolkit timer.
class TrayIcon::ClickTimerAdapter : public ClickTimer {
public:
    // Holds the timer by reference, so the timer must live as long as the adapter is used.
    explicit ClickTimerAdapter(tk::Timer& timer)
        : m_timer(timer)
    {
    }
    void start() override { m_timer.setEnabled(true); }
    void stop() override { m_timer.setEnabled(false); }
    bool running() const override { return m_timer.enabled(); }

private:
    tk::Timer& m_timer;
};

const tk::ClassInfo& TrayIcon::staticClassInfo()
{
    using T = TrayIcon;
    // Built once, at the first call, and shared by every icon. The hint is wide text in the icon
    // and is converted on its way in and out.
    static const tk::ClassInfo info("TbsTrayIcon", &tk::Component::staticClassInfo(),
        {
            tk::property<T>("Enabled", &T::enabled, &T::setEnabled).defaultValue(true),
            tk::property<T>("IconVisible", &T::iconVisible, &T::setIconVisible).defaultValue(true),
            tk::property<T>(
                "Hint", [](const T& t) { return tk::fromWide(t.hint()); },
                [](T& t, std::string hint) { t.setHint(tk::toWide(hint)); }),
            tk::property<T>("ShowHint", &T::showHint, &T::setShowHint).defaultValue(true),
            tk::componentProperty<T>("PopupMenu", &T::popupMenu, &T::setPopupMenu),
            tk::property<T>("PopupByLeftButton", &T::popupByLeftButton, &T::setPopupByLeftButton).defaultValue(false),
            tk::property<T>("MinimizedOnStart", &T::minimizedOnStart, &T::setMinimizedOnStart).defaultValue(false),
            // Starts true, yet stored only when true: a layout that leaves it out gets true.
            tk::property<T>("MinimizeToTray", &T::minimizeToTray, &T::setMinimizeToTray).defaultValue(false),
            tk::componentProperty<T>("IconList", &T::iconList, &T::setIconList),
            tk::property<T>("IconIndex", &T::iconIndex, &T::setIconIndex).defaultValue(0),
            tk::property<T>("CycleIcons", &T::cycleIcons, &T::setCycleIcons).defaultValue(false),
            tk::property<T>("AnimateTimerInterval", &T::animateTimerInterval, &T::setAnimateTimerInterval)
                .defaultValue(0),
            tk::property<T>("DesignPreview", &T::designPreview, &T::setDesignPreview).defaultValue(false),
            tk::eventProperty<T>("OnClick", &T::onClick),
            tk::eventProperty<T>("OnDblClick", &T::onDblClick),
            tk::eventProperty<T>("OnBalloonHintClick", &T::onBalloonHintClick),
            tk::eventProperty<T>("OnMouseDown", &T::onMouseDown),
            tk::eventProperty<T>("OnMouseUp", &T::onMouseUp),
            tk::eventProperty<T>("OnMouseMove", &T::onMouseMove),
            tk::eventProperty<T>("OnCycle", &T::onCycle),
        },
        [](tk::Component* owner) { return new TrayIcon(owner); });
    return info;
}

UINT TrayIcon::taskbarCreatedMessage()
{
    // The system gives the same number for this name throughout the session, so it is asked for
    // once. The shell broadcasts the message when it makes the taskbar.
    static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

TrayIcon::TrayIcon(tk::Component* owner)
    : tk::Component(owner)
    , m_window(std::make_unique<tk::UtilityWindow>(
          [this](UINT msg, WPARAM wParam, LPARAM lParam) { return iconMessage(msg, wParam, lParam); }))
    , m_cycleTimer(std::make_unique<tk::Timer>())
    , m_clickTimer(std::make_unique<tk::Timer>())
{
    taskbarCreatedMessage();
    // This is the parent or owner of the icon's window, not that window itself, which handle()
    // returns.
    m_windowHandle = reinterpret_cast<HWND>(GetWindowLongPtrW(m_window->handle(), GWLP_HWNDPARENT));
    m_cycleTimer->setEnabled(false);
    m_cycleTimer->setInterval(0);
    m_cycleTimer->onTimer = [this](tk::Persistent*) { cycleTick(); };
    m_clickTimer->setEnabled(false);
    // The double-click time is read once here; a later change of the system's setting does not
    // reach this icon.
    m_clickTimer->setInterval(static_cast<int>(GetDoubleClickTime()));
    // The recognition starts and stops the timer through the adapter, and the timer's event comes
    // back to it as timerTick.
    m_clickTimerAdapter = std::make_unique<ClickTimerAdapter>(*m_clickTimer);
    m_clicks = std::make_unique<TrayClicks>(*m_clickTimerAdapter);
    m_clicks->onClick = [this] { onClick(this); };
    m_clicks->onDoubleClick = [this] { onDblClick(this); };
    m_clickTimer->onTimer = [this](tk::Persistent*) { m_clicks->timerTick(); };
    // In the designer the icon takes no default picture and listens to no window.
    if (hasState(tk::ComponentState::Designing))
        return;
    // A copy of its own: the application's icon may change or go while the tray shows it.
    if (!m_icon.handle() && loadDefaultIcon())
        m_icon.setHandle(CopyIcon(tk::application().iconHandle()), true);
    // Windows that do not exist yet are picked up when loaded() calls this again.
    watchWindows();
}

// The icon leaves the shell first, while the window it is registered under still exists.
TrayIcon::~TrayIcon()
{
    if (m_iconVisible)
        deleteTrayIcon();
    // In the designer deleteTrayIcon does not reach the shell by itself, so a preview is taken
    // away by switching it off.
    if (m_designPreview)
        setDesignPreview(false);
    // The listeners call back into this object, so they go before the rest is taken apart.
    m_applicationHook.reset();
    m_ownerHook.reset();
    m_mainFormHook.reset();
    // The menu may outlive the icon and must not go on naming it.
    if (m_popupMenu && m_popupMenu->popupComponent() == this)
        m_popupMenu->setPopupComponent(nullptr);
    tk::replaceReference<SkinPopupMenu>(*this, m_popupMenu, nullptr);
    tk::replaceReference<tk::ImageListComponent>(*this, m_iconList, nullptr);
}

HWND TrayIcon::handle() const
{
    return m_window->handle();
}

void TrayIcon::loaded()
{
    tk::Component::loaded();
    // Starting in the tray needs the icon shown and the minimizing to the tray switched on,
    // whatever the layout says, as the main form stays hidden.
    if (windowedOwner() && m_minimizedOnStart && !hasState(tk::ComponentState::Designing)) {
        m_iconVisible = true;
        m_minimizeToTray = true;
        tk::application().setShowMainForm(false);
    }
    // The owner's and the main form's windows may have been made or replaced since the
    // constructor.
    watchWindows();
    // The shell refuses to change an icon it does not have, and to add one it has already. So this
    // call refreshes an icon already there, and the next one adds a missing icon.
    modifyTrayIcon();
    m_iconVisible ? addTrayIcon() : deleteTrayIcon();
}

void TrayIcon::notification(tk::Component* component, tk::Operation operation)
{
    tk::Component::notification(component, operation);
    if (operation != tk::Operation::Remove)
        return;
    // Clearing the pointer is also what lets popupAtCursor notice that the menu went while
    // messages were handled.
    if (component == m_popupMenu)
        m_popupMenu = nullptr;
    if (component == m_iconList)
        m_iconList = nullptr;
}

// Builds the shell's structure from the current state at each call. The window and the id together
// name the icon, so both must be the same for adding, changing and deleting.
NOTIFYICONDATAW TrayIcon::notifyIconData() const
{
    NOTIFYICONDATAW data {};
    data.cbSize = sizeof(NOTIFYICONDATAW);
    data.hWnd = m_window->handle();
    data.uID = TrayIconRecord::iconId;
    data.uFlags = m_record.flags;
    data.uCallbackMessage = TrayIconRecord::callbackMessage;
    data.hIcon = m_icon.handle();
    std::copy(m_record.tip.begin(), m_record.tip.end(), data.szTip);
    std::copy(m_record.info.begin(), m_record.info.end(), data.szInfo);
    std::copy(m_record.infoTitle.begin(), m_record.infoTitle.end(), data.szInfoTitle);
    data.dwInfoFlags = static_cast<DWORD>(m_record.infoIcon);
    return data;
}

bool TrayIcon::notify(DWORD command)
{
    // The tip is worked out from the hint at every call, so the setters need only store the hint
    // and its switch.
    m_record.setTip(utf16(m_hint), m_showHint);
    NOTIFYICONDATAW data = notifyIconData();
    return Shell_NotifyIconW(command, &data) != FALSE;
}

// A running program always reaches the shell. In the designer, adding and deleting reach it only
// within setDesignPreview, while changes also reach it as long as the preview shows: a new hint
// then appears at once, but setting IconVisible is only stored.
bool TrayIcon::reachesShell(bool update) const
{
    return !hasState(tk::ComponentState::Designing) || m_settingPreview || (update && m_designPreview);
}

// The visibility is stored even if the shell refuses, so a later taskbar restart tries again. The
// preview leaves it alone, as it is the property's value.
bool TrayIcon::addTrayIcon()
{
    if (!m_settingPreview)
        m_iconVisible = true;
    return reachesShell(false) && notify(NIM_ADD);
}

bool TrayIcon::deleteTrayIcon()
{
    if (!m_settingPreview)
        m_iconVisible = false;
    return reachesShell(false) && notify(NIM_DELETE);
}

bool TrayIcon::modifyTrayIcon()
{
    return reachesShell(true) && notify(NIM_MODIFY);
}

// m_settingPreview opens the way to the shell for this one call and keeps IconVisible as the user
// set it.
void TrayIcon::setDesignPreview(bool preview)
{
    m_designPreview = preview;
    m_settingPreview = true;
    preview ? addTrayIcon() : deleteTrayIcon();
    m_settingPreview = false;
}

void TrayIcon::setIcon(const tk::Icon& icon)
{
    m_icon.assign(icon);
    modifyTrayIcon();
}

void TrayIcon::setIconVisible(bool visible)
{
    visible ? addTrayIcon() : deleteTrayIcon();
}

void TrayIcon::setHint(const std::wstring& hint)
{
    m_hint = hint;
    modifyTrayIcon();
}

void TrayIcon::setShowHint(bool show)
{
    m_showHint = show;
    modifyTrayIcon();
}

void TrayIcon::setPopupMenu(SkinPopupMenu* menu)
{
    tk::replaceReference(*this, m_popupMenu, menu);
}

// The new list starts at its first picture. Without a list the index becomes 0 and the icon keeps
// the picture it had.
void TrayIcon::setIconList(tk::ImageListComponent* list)
{
    tk::replaceReference(*this, m_iconList, list);
    setIconIndex(0);
}

// Only the upper end is limited: of three pictures, index 7 shows picture 2. An empty list gives
// -1, for which showListIcon sets no picture.
void TrayIcon::setIconIndex(int index)
{
    if (m_iconList) {
        m_iconIndex = std::min(index, m_iconList->count() - 1);
        showListIcon(m_iconIndex);
    } else {
        m_iconIndex = 0;
    }
    modifyTrayIcon();
}

void TrayIcon::showListIcon(int index)
{
    // ImageList_GetIcon makes a new icon at each call, so the list may change or go while the tray
    // shows it.
    HICON picture = index >= 0 && index < m_iconList->count()
        ? ImageList_GetIcon(m_iconList->list().handle(), index, ILD_NORMAL)
        : nullptr;
    m_icon.setHandle(picture, true);
}

// Starting goes back to picture 0 before the timer runs; stopping leaves the picture that shows.
void TrayIcon::setCycleIcons(bool cycle)
{
    m_cycleIcons = cycle;
    if (cycle)
        setIconIndex(0);
    m_cycleTimer->setEnabled(cycle);
}

int TrayIcon::animateTimerInterval() const
{
    return m_cycleTimer->interval();
}

// The timer itself holds the interval; a negative value becomes 0.
void TrayIcon::setAnimateTimerInterval(int milliseconds)
{
    m_cycleTimer->setInterval(std::max(milliseconds, 0));
}

// Without a list the timer goes on ticking and no event is raised. The handler hears the next
// index before that picture shows.
void TrayIcon::cycleTick()
{
    if (!m_iconList)
        return;
    // The next picture shows at once, so that each shows for one interval.
    const int next = nextInCycle(m_iconIndex, m_iconList->count());
    tk::ComponentWatch<TrayIcon> alive(this);
    onCycle(this, next);
    // The handler may have put a shorter list in place; setIconIndex limits the index, so a next
    // of 3 with two pictures shows picture 1.
    if (alive && m_iconList)
        setIconIndex(next);
}

bool TrayIcon::showBalloonHint(const std::wstring& title, const std::wstring& text, BalloonIcon icon)
{
    // The former balloon is cleared at the shell first, so the new one does not depend on what was
    // showing.
    hideBalloonHint();
    m_record.setBalloon(utf16(title), utf16(text), icon);
    const bool shown = modifyTrayIcon();
    // The same record goes out with every later change, such as a new picture or hint, and should
    // not carry this balloon again.
    m_record.endBalloon();
    return shown;
}

bool TrayIcon::hideBalloonHint()
{
    m_record.clearBalloon();
    return modifyTrayIcon();
}

// The bitmap goes through a temporary list of 16 by 16 pictures, in which maskColor marks the
// transparent pixels; the list's picture 0 becomes the icon.
bool TrayIcon::bitmapToIcon(const tk::Bitmap& bitmap, tk::Icon& icon, tk::Color maskColor)
{
    tk::ImageList list(16, 16);
    list.addMasked(bitmap, maskColor);
    icon.setHandle(ImageList_GetIcon(list.handle(), 0, ILD_NORMAL), true);
    return true;
}

// Null for an icon without an owner or with one that is no window control; hiding and showing the
// main form then do nothing.
tk::WinControl* TrayIcon::windowedOwner() const
{
    return dynamic_cast<tk::WinControl*>(owner());
}

void TrayIcon::hideMainForm()
{
    tk::Form* main = tk::application().mainForm();
    if (!windowedOwner() || !main)
        return;
    // The form's OnHide may delete it.
    const tk::ComponentWatch<tk::Form> mainAlive(main);
    main->setVisible(false);
    if (mainAlive)
        main->setTag(msg::RestoreFromTrayTag);
}

// A minimized form comes back in its normal state. The message is posted, not sent, so the form
// handles it after this method's changes are made.
void TrayIcon::showMainForm()
{
    tk::Form* main = tk::application().mainForm();
    if (!windowedOwner() || !main)
        return;
    main->setVisible(true);
    if (main->windowState() == tk::WindowState::Minimized)
        main->setWindowState(tk::WindowState::Normal);
    main->setTag(msg::RestoreFromTrayTag);
    PostMessageW(main->handle(), msg::RestoreFromTray, 0, 0);
}

// The icon is shown even if IconVisible was off, since the hidden program would otherwise leave
// nothing to click.
void TrayIcon::doMinimizeToTray()
{
    // The main form's OnHide may delete the icon.
    const tk::ComponentWatch<TrayIcon> alive(this);
    hideMainForm();
    if (alive)
        setIconVisible(true);
}

LRESULT TrayIcon::iconMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case TrayIconRecord::callbackMessage:
        // A disabled icon stays in the tray but drops its input. lParam holds the mouse message
        // itself, as no NIM_SETVERSION asks for the newer layout.
        if (m_enabled)
            mouseMessage(static_cast<UINT>(lParam));
        return 0;
    case watchAgainMessage:
        // watchWindows takes the owner's handle without looking whether there is one, so it runs
        // only once the owner has its window, or when there is no owner.
        if (tk::WinControl* owner = windowedOwner(); !owner || owner->handleAllocated())
            watchWindows();
        return 0;
    // The icon's window lives as long as the component: nothing from outside closes it.
    case WM_DESTROY:
    case WM_CLOSE:
    case WM_QUERYENDSESSION:
    case WM_QUIT:
    case WM_USERCHANGED:
    case WM_NCDESTROY:
        // Returning here keeps DefWindowProcW from destroying the window on WM_CLOSE, and the
        // nonzero result agrees to the session's end on WM_QUERYENDSESSION.
        return 1;
    default:
        return DefWindowProcW(m_window->handle(), msg, wParam, lParam);
    }
}

void TrayIcon::mouseMessage(UINT mouseMessage)
{
    // The held mouse buttons are taken out and each event adds its own: a right press with Ctrl
    // down reports Ctrl and Right, and so does its release.
    const tk::ShiftState keys = tk::keyboardShiftState() - tk::ShiftState { tk::Shift::Left, tk::Shift::Right,
        tk::Shift::Middle };
    POINT cursor {};
    // The shell's message carries no position, so the pointer's place on the screen is asked for.
    GetCursorPos(&cursor);
    const auto with = [&keys](tk::Shift button) { return keys | tk::ShiftState { button }; };
    switch (mouseMessage) {
    case WM_MOUSEMOVE:
        onMouseMove(this, keys, cursor.x, cursor.y);
        break;
    case WM_LBUTTONDOWN: {
        // The press is recorded before the handler runs, as the handler may delete the icon and
        // the recognition with it.
        m_clicks->press();
        tk::ComponentWatch<TrayIcon> alive(this);
        onMouseDown(this, tk::MouseButton::Left, with(tk::Shift::Left), cursor.x, cursor.y);
        if (alive && m_popupByLeftButton)
            popupAtCursor();
        break;
    }
    case WM_LBUTTONUP: {
        tk::ComponentWatch<TrayIcon> alive(this);
        // A release after the double-click time raises OnClick in here, before OnMouseUp, and that
        // handler may delete the icon.
        m_clicks->release();
        if (alive)
            onMouseUp(this, tk::MouseButton::Left, with(tk::Shift::Left), cursor.x, cursor.y);
        break;
    }
    // A double click arrives as down, up, double click, up. The first release only marks a click
    // as ready, the double click clears that mark, and the last release finds no press started, so
    // OnClick stays silent.
    case WM_LBUTTONDBLCLK: {
        tk::ComponentWatch<TrayIcon> alive(this);
        m_clicks->doubleClick();
        if (alive)
            clickDefaultItem();
        break;
    }
    case WM_RBUTTONDOWN: {
        tk::ComponentWatch<TrayIcon> alive(this);
        onMouseDown(this, tk::MouseButton::Right, with(tk::Shift::Right), cursor.x, cursor.y);
        if (alive)
            popupAtCursor();
        break;
    }
    // Nothing touches the icon after this handler, so no watch is needed.
    case WM_RBUTTONUP:
        onMouseUp(this, tk::MouseButton::Right, with(tk::Shift::Right), cursor.x, cursor.y);
        break;
    case WM_MBUTTONDOWN:
        onMouseDown(this, tk::MouseButton::Middle, with(tk::Shift::Middle), cursor.x, cursor.y);
        break;
    case WM_MBUTTONUP:
        onMouseUp(this, tk::MouseButton::Middle, with(tk::Shift::Middle), cursor.x, cursor.y);
        break;
    case NIN_BALLOONUSERCLICK:
        onBalloonHintClick(this);
        break;
    default:
        break;
    }
}

// If the left button opens the menu, the press has already done so, and the default item is not
// clicked as well. Otherwise the first default item of the menu's top level is clicked.
void TrayIcon::clickDefaultItem()
{
    if (!m_popupMenu || !m_popupMenu->autoPopup() || m_popupByLeftButton)
        return;
    const auto& items = m_popupMenu->items().items();
    const auto found = std::find_if(items.begin(), items.end(), [](const tk::MenuItem* item) { return item->isDefault(); });
    if (found != items.end())
        (*found)->click();
}

void TrayIcon::popupAtCursor()
{
    POINT cursor {};
    // The pointer's place is taken before any message is handled, so the menu opens where the
    // press was even if the pointer moves on.
    if (!m_popupMenu || !m_popupMenu->autoPopup() || !GetCursorPos(&cursor))
        return;
    // The messages handled before and while the menu shows may delete this icon, its menu or
    // its owner: each is looked at again afterwards.
    tk::ComponentWatch<TrayIcon> alive(this);
    tk::application().processMessages();
    if (!alive || !m_popupMenu)
        return;
    // Watches the menu itself, not the property, which a handler may point at another menu
    // meanwhile.
    tk::ComponentWatch<SkinPopupMenu> menu(m_popupMenu);
    // The system activates the windows at once: the owner's OnActivate runs within, and may
    // delete the icon, its menu or the owner.
    SetForegroundWindow(m_window->handle());
    if (!alive || !menu)
        return;
    if (tk::WinControl* owner = windowedOwner())
        SetForegroundWindow(owner->handle());
    if (!alive || !menu)
        return;
    // Handlers of the menu can tell from this which component it opened for; the destructor takes
    // the name off again.
    menu->setPopupComponent(this);
    menu->popup(cursor.x, cursor.y);
    if (!alive)
        return;
    // The customary empty message after a tray menu. The owner is asked for anew, as its window
    // may have gone while the menu showed.
    if (tk::WinControl* owner = windowedOwner(); owner && owner->handleAllocated())
        PostMessageW(owner->handle(), WM_NULL, 0, 0);
}

// May be called at any time: a window already listened to is left alone, and a replaced one gets a
// new listener in place of the old.
void TrayIcon::watchWindows()
{
    if (hasState(tk::ComponentState::Designing))
        return;
    // Wraps a method as a listener whose exceptions go to the application's handler, as they must
    // not pass through the system's window procedure call.
    const auto guarded = [this](auto handler) {
        return [this, handler](UINT msg, WPARAM wParam, LPARAM lParam) {
            // A handler that fails may have deleted the icon, and this listener with it: the
            // exception then has no sender.
            const tk::ComponentWatch<TrayIcon> alive(this);
            try {
                (this->*handler)(msg, wParam, lParam);
            } catch (...) {
                tk::application().handleException(alive.get());
            }
        };
    };
    HWND application = tk::application().handle();
    if (!m_applicationHook || m_applicationHook->window() != application)
        m_applicationHook = std::make_unique<WindowSubclass>(application, guarded(&TrayIcon::applicationMessage));
    tk::WinControl* owner = windowedOwner();
    if (owner && (!m_ownerHook || m_ownerHook->window() != owner->handle()))
        m_ownerHook = std::make_unique<WindowSubclass>(owner->handle(), guarded(&TrayIcon::ownerMessage));
    // The application minimizes with its main form, whichever form owns the icon.
    tk::Form* main = tk::application().mainForm();
    // The main form may not be there yet, or have no window; a later call then picks it up.
    if (main && main->handleAllocated() && (!m_mainFormHook || m_mainFormHook->window() != main->handle()))
        m_mainFormHook = std::make_unique<WindowSubclass>(main->handle(), guarded(&TrayIcon::mainFormMessage));
}

// The window listened to, which is null until there is a listener; the owner itself is not asked.
HWND TrayIcon::ownerWindow() const
{
    return m_ownerHook ? m_ownerHook->window() : nullptr;
}

void TrayIcon::applicationMessage(UINT msg, WPARAM, LPARAM)
{
    // The notification area started anew and has forgotten the icon.
    if (msg == taskbarCreatedMessage() && m_iconVisible)
        addTrayIcon();
    // An application whose MDI main form starts in the tray keeps its window hidden when that
    // window is first placed: nothing but the icon shows.
    if (msg == WM_WINDOWPOSCHANGED && m_settingMdiForm) {
        if (tk::Form* main = tk::application().mainForm()) {
            if (main->formStyle() == tk::FormStyle::MdiForm && m_minimizedOnStart)
                ShowWindow(tk::application().handle(), SW_HIDE);
            // Cleared at the first placement that finds a main form, so later ones leave the
            // application's window alone.
            m_settingMdiForm = false;
        }
    }
}

// Minimizing may delete the icon and this listener with it, so nothing follows it here.
void TrayIcon::mainFormMessage(UINT msg, WPARAM wParam, LPARAM)
{
    if (msg == WM_SIZE && wParam == SIZE_MINIMIZED && m_minimizeToTray)
        doMinimizeToTray();
    else if (msg == WM_DESTROY)
        PostMessageW(m_window->handle(), watchAgainMessage, 0, 0);
}

void TrayIcon::ownerMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The high word tells whether the window is minimized, so only the low word is compared.
    if (msg == WM_ACTIVATE && (LOWORD(wParam) == WA_ACTIVE || LOWORD(wParam) == WA_CLICKACTIVE)) {
        tk::Form* active = tk::application().activeForm();
        tk::WinControl* control = active ? active->activeControl() : nullptr;
        if (!control || !control->handleAllocated())
            return;
        HWND parent = GetParent(control->handle());
        // lParam is the window losing the activation. If that is the active control's parent, or
        // the control itself when it has no parent, the focus is left where it is.
        if (reinterpret_cast<HWND>(lParam) != (parent ? parent : control->handle()))
            SetFocus(control->handle());
    } else if (msg == WM_SHOWWINDOW && wParam == TRUE && lParam == 0 && ownerWindow()) {
        // An lParam of 0 means the window was shown by a direct call, not because its parent
        // opened or another window stopped covering it.
        SetForegroundWindow(ownerWindow());
    } else if (msg == WM_DESTROY) {
        // The owner's window goes, and is made anew when its frame changes.
        PostMessageW(m_window->handle(), watchAgainMessage, 0, 0);
    }
}

} // namespace skin
