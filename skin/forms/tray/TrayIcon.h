#pragma once
// A component that puts one icon into the system's notification area and keeps it there:
// it adds, updates and removes the icon, adds it again when the notification area starts
// anew (the "TaskbarCreated" broadcast), cycles its picture through an image list on a
// timer, shows balloons, turns the icon's mouse messages into click, double-click and mouse
// events (a single click only once the double-click time has passed), opens a skinned popup
// menu at the cursor, and hides the application's main form into the tray and brings it back.
//
// It listens to three windows (WindowSubclass): the application's window, which hears the
// broadcast and is kept hidden when an MDI main form starts in the tray; its owner's window
// when the owner is a windowed control: activation and showing; and the main form's window:
// minimizing, which minimizes the application and with minimizeToTray() sends the main form
// to the tray. It stops listening when it goes, wherever others stand in the windows'
// chains, so no window ever calls into a deleted icon.

#include "skin/forms/tray/TrayClicks.h"
#include "skin/forms/tray/TrayIconRecord.h"
#include "skin/forms/controller/WindowSubclass.h"
#include "toolkit/base/Component.h"
#include "toolkit/base/Event.h"
#include "toolkit/graphics/Icon.h"
#include "toolkit/gui/Types.h"

#include <memory>
#include <string>

#include <windows.h>
#include <shellapi.h>

namespace tk {
class Bitmap;
class ImageListComponent;
class Timer;
class UtilityWindow;
class WinControl;
} // namespace tk

namespace skin {

class SkinPopupMenu;

// The index the next cycle step shows.
using TrayCycleEvent = tk::Event<tk::Persistent*, int>;

class TrayIcon : public tk::Component {
public:
    explicit TrayIcon(tk::Component* owner = nullptr);
    ~TrayIcon() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // The message number of the "TaskbarCreated" broadcast.
    static UINT taskbarCreatedMessage();

    // While false the icon's mouse messages are ignored.
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    // The picture; a copy is kept and the shell's icon follows. Empty, it is the application's.
    const tk::Icon& icon() const { return m_icon; }
    void setIcon(const tk::Icon& icon);
    // Whether the icon is in the notification area: setting adds or removes it.
    bool iconVisible() const { return m_iconVisible; }
    void setIconVisible(bool visible);
    const std::wstring& hint() const { return m_hint; }
    void setHint(const std::wstring& hint);
    bool showHint() const { return m_showHint; }
    void setShowHint(bool show);
    // Opened at the cursor by a right press (a left one with popupByLeftButton); its top
    // level's first default item runs on a double click.
    SkinPopupMenu* popupMenu() const { return m_popupMenu; }
    void setPopupMenu(SkinPopupMenu* menu);
    bool popupByLeftButton() const { return m_popupByLeftButton; }
    void setPopupByLeftButton(bool byLeft) { m_popupByLeftButton = byLeft; }
    // Loaded with it, the application starts hidden in the tray.
    bool minimizedOnStart() const { return m_minimizedOnStart; }
    void setMinimizedOnStart(bool minimized) { m_minimizedOnStart = minimized; }
    // Minimizing the application hides its main form into the tray.
    bool minimizeToTray() const { return m_minimizeToTray; }
    void setMinimizeToTray(bool toTray) { m_minimizeToTray = toTray; }
    // The pictures the icon cycles through, and the one it shows.
    tk::ImageListComponent* iconList() const { return m_iconList; }
    void setIconList(tk::ImageListComponent* list);
    int iconIndex() const { return m_iconIndex; }
    void setIconIndex(int index);
    bool cycleIcons() const { return m_cycleIcons; }
    void setCycleIcons(bool cycle);
    int animateTimerInterval() const;
    void setAnimateTimerInterval(int milliseconds);
    // While designed, the icon shows in the notification area only with this on.
    bool designPreview() const { return m_designPreview; }
    void setDesignPreview(bool preview);

    // The main form back from the tray, or hidden into it; nothing without a windowed owner
    // or a main form.
    void showMainForm();
    void hideMainForm();
    // Each answers whether the shell took the update.
    bool showBalloonHint(const std::wstring& title, const std::wstring& text, BalloonIcon icon);
    bool hideBalloonHint();
    bool refresh() { return modifyTrayIcon(); }
    // Makes icon from a picture whose pixels of maskColor are transparent, at 16 x 16.
    static bool bitmapToIcon(const tk::Bitmap& bitmap, tk::Icon& icon, tk::Color maskColor);

    // Listens to its windows, again when one was made anew since (a form's window is, when
    // its frame changes); loaded() does it too, and the icon itself once a form's window it
    // listened to has gone.
    void watchWindows();

    // The window that receives the icon's messages, and its owner window when it has one.
    HWND handle() const;
    HWND windowHandle() const { return m_windowHandle; }
    // The record the shell gets at the next update, as it stands.
    const TrayIconRecord& record() const { return m_record; }
    NOTIFYICONDATAW notifyIconData() const;

    tk::NotifyEvent onClick;
    tk::NotifyEvent onDblClick;
    tk::NotifyEvent onBalloonHintClick;
    // The cursor's position on the screen, keys and buttons held as the message arrives.
    tk::MouseEvent onMouseDown;
    tk::MouseEvent onMouseUp;
    tk::MouseMoveEvent onMouseMove;
    TrayCycleEvent onCycle;

    void loaded() override;
    void notification(tk::Component* component, tk::Operation operation) override;

protected:
    // Answers true when an empty icon takes the application's.
    virtual bool loadDefaultIcon() { return true; }
    virtual bool addTrayIcon();
    virtual bool deleteTrayIcon();
    virtual bool modifyTrayIcon();
    // Hides the main form into the tray and shows the icon.
    virtual void doMinimizeToTray();

private:
    class ClickTimerAdapter;

    // Whether the shell hears of a change: at run time, while a design preview changes, and
    // for an update (not an add or delete) of a designed icon that is previewed.
    bool reachesShell(bool update) const;
    bool notify(DWORD command);
    LRESULT iconMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    void mouseMessage(UINT mouseMessage);
    void popupAtCursor();
    void clickDefaultItem();
    void cycleTick();
    void showListIcon(int index);
    tk::WinControl* windowedOwner() const;
    HWND ownerWindow() const;
    void applicationMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    void ownerMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    void mainFormMessage(UINT msg, WPARAM wParam, LPARAM lParam);

    bool m_enabled { true };
    tk::Icon m_icon;
    bool m_iconVisible { true };
    std::wstring m_hint;
    bool m_showHint { true };
    SkinPopupMenu* m_popupMenu { nullptr };
    bool m_popupByLeftButton { false };
    bool m_minimizedOnStart { false };
    bool m_minimizeToTray { true };
    tk::ImageListComponent* m_iconList { nullptr };
    int m_iconIndex { 0 };
    bool m_cycleIcons { false };
    bool m_designPreview { false };
    bool m_settingPreview { false };
    // Until the application's window is first placed after the main form exists.
    bool m_settingMdiForm { true };
    TrayIconRecord m_record;
    HWND m_windowHandle { nullptr };
    std::unique_ptr<WindowSubclass> m_applicationHook;
    std::unique_ptr<WindowSubclass> m_ownerHook;
    std::unique_ptr<WindowSubclass> m_mainFormHook;
    std::unique_ptr<tk::UtilityWindow> m_window;
    std::unique_ptr<tk::Timer> m_cycleTimer;
    std::unique_ptr<tk::Timer> m_clickTimer;
    std::unique_ptr<ClickTimerAdapter> m_clickTimerAdapter;
    std::unique_ptr<TrayClicks> m_clicks;
};

} // namespace skin
