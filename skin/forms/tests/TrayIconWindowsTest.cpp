// The tray icon under Wine: the record the shell gets, the icon added, removed and added again
// when the notification area starts anew, clicks on it from the screen, its menu, its picture
// cycle, and the form controller's round trip through the tray. Wine's explorer shows the
// icons of a display without a system tray of its own in a small window of its own, which
// real input reaches.

#include "skin/controls/SkinPopupMenu.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/FormsClasses.h"
#include "skin/forms/controller/FrameMenus.h"
#include "skin/forms/menus/SkinMenu.h"
#include "skin/forms/menus/SkinPopupWindow.h"
#include "skin/forms/tray/TrayIcon.h"
#include "skin/graphics/SkinMessages.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/ImageListComponent.h"
#include "toolkit/gui/MenuItem.h"
#include "toolkit/gui/UtilityWindow.h"

#include "FormScreen.h"
#include "GuiTestSupport.h"
#include "IconHandles.h"
#include "RussianAlphabet.h"
#include "ScreenInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace skin {
namespace {

using testsupport::russianAlphabet;
using tk::test::pumpFor;
using tk::test::pumpUntil;

// Whether the notification area holds the icon: it takes an update only of an icon it has.
bool inTray(const TrayIcon& tray)
{
    NOTIFYICONDATAW data = tray.notifyIconData();
    return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

// Takes the icon out of the notification area behind the component's back, as a notification
// area that starts anew has forgotten it.
void forget(const TrayIcon& tray)
{
    NOTIFYICONDATAW data = tray.notifyIconData();
    Shell_NotifyIconW(NIM_DELETE, &data);
}

void broadcastTaskbarCreated()
{
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, TrayIcon::taskbarCreatedMessage(), 0, 0, SMTO_ABORTIFHUNG, 2000, &result);
    pumpFor(100);
}

// The icon's window on the screen in Wine's own notification-area window, or null.
HWND iconWindowOnScreen()
{
    HWND area = FindWindowW(L"__winex11_standalone_tray", nullptr);
    return area ? FindWindowExW(area, nullptr, L"__winex11_tray_icon", nullptr) : nullptr;
}

// Sends the icon's window the mouse message the notification area sends for an input.
void trayInput(TrayIcon& tray, UINT mouseMessage)
{
    SendMessageW(tray.handle(), TrayIconRecord::callbackMessage, TrayIconRecord::iconId, mouseMessage);
}

class TrayIconTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerSkinFormsClasses();
        form = std::make_unique<tk::Form>();
        form->setBounds(300, 200, 400, 300);
        form->setText(russianAlphabet);
        ASSERT_EQ(tk::application().mainForm(), form.get());
    }
    void TearDown() override
    {
        testsupport::parkMouse();
        form.reset();
        pumpFor(50);
    }
    TrayIcon& makeTray()
    {
        tray = new TrayIcon(form.get());
        tray->onClick = [this](tk::Persistent*) { events.push_back("click"); };
        tray->onDblClick = [this](tk::Persistent*) { events.push_back("double"); };
        return *tray;
    }

    std::unique_ptr<tk::Form> form;
    TrayIcon* tray { nullptr };
    std::vector<std::string> events;
};

TEST_F(TrayIconTest, TheShellGetsThePlatformsRecordWithItsTextsCut)
{
    TrayIcon& icon = makeTray();
    std::wstring hint;
    while (hint.size() < 200)
        hint += russianAlphabet;
    hint.resize(200);
    icon.setHint(hint);
    icon.showBalloonHint(std::wstring(100, L'Ж'), std::wstring(300, L'ъ'), BalloonIcon::Error);

    const NOTIFYICONDATAW data = icon.notifyIconData();
    EXPECT_EQ(data.cbSize, 976u);
    EXPECT_EQ(data.hWnd, icon.handle());
    EXPECT_EQ(data.uID, 1u);
    EXPECT_EQ(data.uCallbackMessage, 0x800u);
    EXPECT_EQ(data.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
    EXPECT_NE(data.hIcon, nullptr) << "an empty icon is the application's";
    EXPECT_EQ(std::wstring(data.szTip), hint.substr(0, 127));
    EXPECT_EQ(std::wstring(data.szInfo), std::wstring(255, L'ъ'));
    EXPECT_EQ(std::wstring(data.szInfoTitle), std::wstring(63, L'Ж'));
    EXPECT_EQ(data.dwInfoFlags, static_cast<DWORD>(NIIF_ERROR));

    icon.setShowHint(false);
    EXPECT_EQ(std::wstring(icon.notifyIconData().szTip), L"");
    // Hidden, every later update carries the empty balloon text.
    icon.hideBalloonHint();
    EXPECT_EQ(icon.notifyIconData().uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_INFO));
    EXPECT_EQ(std::wstring(icon.notifyIconData().szInfo), L"");
}

TEST_F(TrayIconTest, KeepsItsOwnCopyOfTheApplicationsIcon)
{
    tk::application().setIcon(test::makeColorIcon(32, 255), true);
    TrayIcon& icon = makeTray();
    const HICON shown = icon.icon().handle();
    ASSERT_TRUE(test::iconAlive(shown));
    // The application's icon changes, and the one it had is destroyed: the tray's stays.
    tk::application().setIcon(nullptr, false);
    EXPECT_TRUE(test::iconAlive(shown));
    EXPECT_EQ(icon.notifyIconData().hIcon, shown);
    EXPECT_EQ(tk::greenOf(icon.icon().toPixels().pixel(16, 16)), 0xC0) << "the application's picture";
}

TEST_F(TrayIconTest, IsAddedAndAddedAgainWhenTheNotificationAreaStartsAnew)
{
    TrayIcon& icon = makeTray();
    EXPECT_FALSE(inTray(icon)) << "not added before it is loaded";
    icon.loaded();
    ASSERT_TRUE(inTray(icon)) << "Wine's explorer took no icon";

    forget(icon);
    ASSERT_FALSE(inTray(icon));
    broadcastTaskbarCreated();
    EXPECT_TRUE(inTray(icon)) << "a visible icon comes back";

    icon.setIconVisible(false);
    EXPECT_FALSE(inTray(icon));
    broadcastTaskbarCreated();
    EXPECT_FALSE(inTray(icon)) << "a hidden icon stays hidden";

    icon.setIconVisible(true);
    const NOTIFYICONDATAW data = icon.notifyIconData();
    delete tray;
    NOTIFYICONDATAW copy = data;
    EXPECT_FALSE(Shell_NotifyIconW(NIM_MODIFY, &copy)) << "deleted, it leaves the notification area";
}

TEST_F(TrayIconTest, ReportsAClickAndADoubleClickFromTheScreen)
{
    TrayIcon& icon = makeTray();
    icon.loaded();
    HWND onScreen = nullptr;
    pumpUntil([&] { return (onScreen = iconWindowOnScreen()) != nullptr; }, 3000);
    if (!onScreen)
        GTEST_SKIP() << "no icon window of Wine's explorer on this display";
    const POINT centre = testsupport::clientCentre(onScreen);

    testsupport::clickAt(onScreen, centre);
    pumpFor(200);
    EXPECT_TRUE(events.empty()) << "a single click waits for the double-click time";
    ASSERT_TRUE(pumpUntil([&] { return !events.empty(); }, 3000));
    pumpFor(static_cast<int>(GetDoubleClickTime()) + 100);
    EXPECT_EQ(events, (std::vector<std::string> { "click" }));

    events.clear();
    testsupport::clickAt(onScreen, centre, 2);
    pumpFor(static_cast<int>(GetDoubleClickTime()) * 2 + 200);
    EXPECT_EQ(events, (std::vector<std::string> { "double" }));
}

TEST_F(TrayIconTest, ADoubleClickRunsTheMenusDefaultItemUnlessTheLeftButtonOpensTheMenu)
{
    TrayIcon& icon = makeTray();
    auto* menu = new SkinPopupMenu(form.get());
    int ran = 0;
    for (const bool isDefault : { false, true, true }) {
        auto* item = new tk::MenuItem(menu);
        item->setCaption(russianAlphabet);
        item->setDefault(isDefault);
        item->onClick = [&ran, isDefault](tk::Persistent*) { ran += isDefault ? 1 : 100; };
        menu->items().add(item);
    }
    icon.setPopupMenu(menu);
    trayInput(icon, WM_LBUTTONDBLCLK);
    EXPECT_EQ(ran, 1) << "the first default item, once";
    EXPECT_EQ(events, (std::vector<std::string> { "double" }));

    icon.setPopupByLeftButton(true);
    trayInput(icon, WM_LBUTTONDBLCLK);
    EXPECT_EQ(ran, 1);
    delete menu;
    EXPECT_EQ(icon.popupMenu(), nullptr) << "a deleted menu is forgotten";
}

TEST_F(TrayIconTest, TheMenuAtTheCursorSurvivesWhatTheMessagesBeforeItDelete)
{
    form->show();
    pumpFor(100);
    FormController* controller = new FormController(form.get());
    for (const bool deleteIcon : { false, true }) {
        TrayIcon& icon = makeTray();
        auto* menu = new SkinPopupMenu(form.get());
        auto* item = new tk::MenuItem(menu);
        item->setCaption(russianAlphabet);
        menu->items().add(item);
        icon.setPopupMenu(menu);
        // A message waiting in the queue deletes the icon or its menu: the icon handles the
        // waiting messages before the menu shows.
        tk::UtilityWindow deleter([&](UINT msg, WPARAM, LPARAM) -> LRESULT {
            if (msg == WM_APP) {
                if (deleteIcon)
                    delete tray;
                else
                    delete menu;
            }
            return 0;
        });
        PostMessageW(deleter.handle(), WM_APP, 0, 0);
        trayInput(icon, WM_RBUTTONDOWN);
        EXPECT_FALSE(controller->menus().skinMenu().visible()) << (deleteIcon ? "icon deleted" : "menu deleted");
        if (deleteIcon)
            delete menu;
        else
            delete tray;
    }

    // Undisturbed, the menu shows at the cursor and a command that deletes the icon is safe.
    TrayIcon& icon = makeTray();
    auto* menu = new SkinPopupMenu(form.get());
    auto* item = new tk::MenuItem(menu);
    item->setCaption(russianAlphabet);
    item->onClick = [this](tk::Persistent*) { delete tray; };
    menu->items().add(item);
    icon.setPopupMenu(menu);
    trayInput(icon, WM_RBUTTONDOWN);
    ASSERT_TRUE(controller->menus().skinMenu().visible());
    EXPECT_EQ(menu->popupComponent(), &icon);
    testsupport::pressKey(VK_RETURN);
    EXPECT_TRUE(pumpUntil([&] { return !controller->menus().skinMenu().visible(); }, 3000));
    pumpFor(100);
    EXPECT_EQ(menu->popupComponent(), nullptr) << "the deleted icon is not left in the menu";
}

TEST_F(TrayIconTest, CyclesItsPicturesThroughTheImageList)
{
    TrayIcon& icon = makeTray();
    EXPECT_EQ(icon.iconIndex(), 0);
    icon.setIconIndex(4);
    EXPECT_EQ(icon.iconIndex(), 0) << "without a list";

    auto* list = new tk::ImageListComponent(form.get());
    icon.setIconList(list);
    EXPECT_EQ(icon.iconIndex(), -1) << "an empty list";
    EXPECT_EQ(icon.icon().handle(), nullptr);
    tk::Bitmap strip;
    strip.setSize(48, 16);
    for (int i = 0; i < 3; ++i) {
        strip.canvas().brush().setColor(tk::Color(0x0000FF << (8 * i)));
        strip.canvas().fillRect({ 16 * i, 0, 16 * i + 16, 16 });
    }
    list->list().add(strip);
    icon.setIconIndex(5);
    EXPECT_EQ(icon.iconIndex(), 2) << "past the end: the last";
    EXPECT_NE(icon.icon().handle(), nullptr);
    tk::Icon fromBitmap;
    EXPECT_TRUE(TrayIcon::bitmapToIcon(strip, fromBitmap, tk::Color(0)));
    EXPECT_EQ(fromBitmap.width(), 16);

    // The picture shown, by its colour: 0 red, 1 green, 2 blue.
    const auto shown = [&icon] {
        const tk::Color centre = icon.icon().toPixels().pixel(8, 8);
        return tk::redOf(centre) > 128 ? 0 : tk::greenOf(centre) > 128 ? 1 : tk::blueOf(centre) > 128 ? 2 : -1;
    };
    std::vector<std::pair<int, int>> ticks; // index shown, next index reported
    std::vector<int> pictures;
    icon.onCycle = [&](tk::Persistent*, int next) {
        ticks.emplace_back(icon.iconIndex(), next);
        pictures.push_back(shown());
    };
    icon.setAnimateTimerInterval(30);
    icon.setCycleIcons(true);
    EXPECT_EQ(icon.iconIndex(), 0);
    ASSERT_TRUE(pumpUntil([&] { return ticks.size() >= 4; }, 5000));
    icon.setCycleIcons(false);
    EXPECT_EQ(shown(), ticks.back().second) << "a tick shows the next picture at once";
    ticks.resize(4);
    EXPECT_EQ(ticks, (std::vector<std::pair<int, int>> { { 0, 1 }, { 1, 2 }, { 2, 0 }, { 0, 1 } }));
    pictures.resize(4);
    EXPECT_EQ(pictures, (std::vector<int> { 0, 1, 2, 0 })) << "each picture shows for one interval";
    delete list;
    EXPECT_EQ(icon.iconList(), nullptr);
}

TEST_F(TrayIconTest, TheControllerSendsTheMainFormToTheTrayAndBack)
{
    form->show();
    pumpFor(100);
    // The icon comes first: the controller makes the form's window anew after it.
    tray = new TrayIcon(form.get());
    tray->loaded();
    ASSERT_TRUE(inTray(*tray));
    auto* controller = new FormController(form.get());
    HWND window = form->handle();
    int toTray = 0;
    int fromTray = 0;
    controller->onMinimizeToTray = [&](tk::Persistent*) { ++toTray; };
    controller->onRestoreFromTray = [&](tk::Persistent*) { ++fromTray; };
    controller->setTrayIcon(tray);
    EXPECT_FALSE(inTray(*tray)) << "assigned, the icon hides";
    EXPECT_FALSE(tray->minimizeToTray());
    EXPECT_EQ(tray->popupMenu(), &controller->menus().trayMenu());
    EXPECT_TRUE(static_cast<bool>(tray->onDblClick));

    controller->minimizeToTray();
    pumpFor(200);
    EXPECT_EQ(toTray, 1);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_TRUE(inTray(*tray));
    EXPECT_EQ(form->tag(), msg::RestoreFromTrayTag);

    // A double click on the icon brings the form back.
    trayInput(*tray, WM_LBUTTONDBLCLK);
    pumpFor(200);
    EXPECT_EQ(fromTray, 1);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(IsIconic(window));
    EXPECT_FALSE(tk::application().minimized());
    EXPECT_FALSE(inTray(*tray)) << "back, the icon hides";
    EXPECT_EQ(form->tag(), 0) << "the form heard it is back";

    // Minimizing the application as a whole goes to the tray only on the command.
    controller->setAlwaysShowInTray(true);
    controller->minimizeToTray();
    pumpFor(200);
    controller->restoreFromTray();
    pumpFor(200);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(inTray(*tray)) << "always shown in the tray";
    tk::application().minimize();
    pumpFor(200);
    EXPECT_TRUE(IsIconic(window)) << "a plain minimize stays on the screen";
    tk::application().restore();
    pumpFor(100);

    delete tray;
    EXPECT_EQ(controller->trayIcon(), nullptr);
    controller->minimizeToTray();
    EXPECT_EQ(toTray, 2) << "nothing without a tray icon";
}

TEST_F(TrayIconTest, AnotherFormsControllerSendsTheApplicationToTheTrayAndBack)
{
    form->show();
    auto other = std::make_unique<tk::Form>();
    other->setBounds(100, 100, 300, 200);
    other->show();
    pumpFor(100);
    auto* controller = new FormController(other.get());
    tray = new TrayIcon(other.get());
    controller->setTrayIcon(tray);

    controller->minimizeToTray();
    pumpFor(200);
    EXPECT_FALSE(IsWindowVisible(form->handle()));
    EXPECT_FALSE(IsWindowVisible(other->handle()));
    EXPECT_TRUE(inTray(*tray)) << "the icon shows while the application is in the tray";

    controller->restoreFromTray();
    pumpFor(200);
    EXPECT_TRUE(IsWindowVisible(form->handle()));
    EXPECT_FALSE(IsIconic(form->handle()));
    EXPECT_TRUE(IsWindowVisible(other->handle()));
    EXPECT_FALSE(inTray(*tray));
}

TEST_F(TrayIconTest, MinimizingTheApplicationSendsTheMainFormToTheTray)
{
    form->show();
    pumpFor(100);
    TrayIcon& icon = makeTray();
    // The second time the form's window was made anew (its frame changed) since the icon came.
    for (const bool windowMadeAnew : { false, true }) {
        if (windowMadeAnew) {
            form->setBorderStyle(tk::BorderStyle::Single);
            pumpFor(100);
        }
        HWND window = form->handle();
        icon.setIconVisible(false);
        tk::application().minimize();
        pumpFor(200);
        EXPECT_FALSE(IsWindowVisible(window)) << windowMadeAnew;
        EXPECT_TRUE(inTray(icon)) << windowMadeAnew;
        EXPECT_EQ(form->tag(), msg::RestoreFromTrayTag) << windowMadeAnew;

        icon.showMainForm();
        tk::application().restore();
        pumpFor(200);
        EXPECT_TRUE(IsWindowVisible(window)) << windowMadeAnew;
        EXPECT_FALSE(IsIconic(window)) << windowMadeAnew;
    }
}

// The main form's OnHide, run as the icon hides the minimized form, deletes the icon and then
// fails: the failure reaches the program's exception handler once, without the icon as sender.
TEST_F(TrayIconTest, AHideHandlerFailingAfterDeletingTheIconReachesTheExceptionHandlerWithoutIt)
{
    form->show();
    pumpFor(100);
    makeTray();
    tk::test::ExceptionRecorder exceptions;
    form->onHide = [this](tk::Persistent*) {
        delete std::exchange(tray, nullptr);
        throw std::runtime_error("hide failed");
    };
    tk::application().minimize();
    pumpFor(200);
    form->onHide = nullptr;
    EXPECT_EQ(tray, nullptr);
    EXPECT_EQ(exceptions.messages, std::vector<std::string> { "hide failed" });
    EXPECT_EQ(exceptions.senders, std::vector<std::string> { "" });
    tk::application().restore();
}

// The main form's OnHide, run as the icon hides the minimized form, deletes the form and the
// icon it owns: the trip to the tray ends there, touching neither.
TEST_F(TrayIconTest, AHideHandlerDeletingTheMainFormEndsTheTripToTheTray)
{
    form->show();
    pumpFor(100);
    const tk::ComponentWatch<TrayIcon> icon(&makeTray());
    form->onHide = [this](tk::Persistent*) { form.reset(); };
    tk::application().minimize();
    pumpFor(200);
    EXPECT_EQ(form, nullptr);
    EXPECT_FALSE(icon);
    tk::application().restore();
}

TEST_F(TrayIconTest, StartsTheApplicationInTheTray)
{
    TrayIcon& icon = makeTray();
    icon.setMinimizedOnStart(true);
    icon.setMinimizeToTray(false);
    icon.setIconVisible(false);
    icon.loaded();
    EXPECT_FALSE(tk::application().showMainForm());
    tk::application().setShowMainForm(true);
    EXPECT_TRUE(icon.minimizeToTray());
    EXPECT_TRUE(inTray(icon));
}

// An MDI main form that starts in the tray keeps the application's window hidden when that
// window is first placed; later placings, and a plain main form, leave it as they make it.
TEST_F(TrayIconTest, AnMdiMainFormStartingInTheTrayKeepsTheApplicationsWindowHidden)
{
    const HWND application = tk::application().handle();
    const auto place = [application] {
        SetWindowPos(application, nullptr, 0, 0, 0, 0,
            SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        return IsWindowVisible(application) != FALSE;
    };
    for (const bool mdi : { false, true }) {
        form->setFormStyle(mdi ? tk::FormStyle::MdiForm : tk::FormStyle::Normal);
        auto* icon = new TrayIcon(form.get());
        icon->setMinimizedOnStart(true);
        icon->loaded();
        EXPECT_EQ(place(), !mdi) << mdi;
        EXPECT_TRUE(place()) << mdi;
        ShowWindow(application, SW_HIDE);
        delete icon;
    }
    tk::application().setShowMainForm(true);
}

TEST_F(TrayIconTest, TheTrayMenuOpenedOnTheScreenRestoresTheForm)
{
    form->show();
    pumpFor(100);
    auto* controller = new FormController(form.get());
    HWND window = form->handle();
    tray = new TrayIcon(form.get());
    controller->setTrayIcon(tray);
    controller->minimizeToTray();
    pumpFor(200);
    ASSERT_FALSE(IsWindowVisible(window));
    HWND onScreen = nullptr;
    pumpUntil([&] { return (onScreen = iconWindowOnScreen()) != nullptr; }, 3000);
    if (!onScreen)
        GTEST_SKIP() << "no icon window of Wine's explorer on this display";

    POINT centre = testsupport::clientCentre(onScreen);
    ClientToScreen(onScreen, &centre);
    testsupport::moveMouseTo(onScreen, testsupport::clientCentre(onScreen));
    pumpFor(100);
    testsupport::mouseButton(testsupport::MouseButton::Right, true);
    testsupport::mouseButton(testsupport::MouseButton::Right, false);
    SkinMenu& engine = controller->menus().skinMenu();
    ASSERT_TRUE(pumpUntil([&] { return engine.visible(); }, 3000)) << "the tray menu did not open";
    const SkinPopupWindow& level = engine.level(0);
    EXPECT_EQ(level.screenOrigin().x, centre.x) << "at the cursor";
    ASSERT_GE(level.itemCount(), 1);
    const tk::Rect& restoreItem = level.layout().itemRect(0);
    const POINT at { level.screenOrigin().x + (restoreItem.left + restoreItem.right) / 2,
        level.screenOrigin().y + (restoreItem.top + restoreItem.bottom) / 2 };
    skin::test::mouseAt(at);
    pumpFor(100);
    testsupport::leftButton(true);
    testsupport::leftButton(false);
    EXPECT_TRUE(pumpUntil([&] { return IsWindowVisible(window) != FALSE; }, 3000));
    EXPECT_FALSE(engine.visible());
    EXPECT_FALSE(inTray(*tray));
}

// A procedure another party put in front of the owner's window after the icon: the icon can
// go first without leaving anything of it in the window's chain.
WNDPROC laterProcedure = nullptr;
int laterCalls = 0;
LRESULT CALLBACK laterSubclasser(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    ++laterCalls;
    return CallWindowProcW(laterProcedure, window, msg, wParam, lParam);
}

TEST_F(TrayIconTest, LeavesTheOwnersWindowWhenAnotherProcedureCameLater)
{
    form->show();
    pumpFor(100);
    HWND window = form->handle();
    makeTray();
    laterCalls = 0;
    laterProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&laterSubclasser)));
    delete tray;

    // Messages that the icon would act on pass through the chain to the form.
    SendMessageW(window, WM_SIZE, SIZE_MINIMIZED, 0);
    SendMessageW(window, WM_SHOWWINDOW, TRUE, 0);
    SetWindowTextW(window, L"Щука");
    wchar_t text[32] {};
    GetWindowTextW(window, text, 32);
    EXPECT_EQ(std::wstring(text), L"Щука");
    EXPECT_GE(laterCalls, 3);

    // The later party leaves too: the window's own procedure takes the messages again.
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(laterProcedure));
    laterCalls = 0;
    SetWindowTextW(window, russianAlphabet.c_str());
    GetWindowTextW(window, text, 32);
    EXPECT_EQ(std::wstring(text), russianAlphabet.substr(0, 31));
    EXPECT_EQ(laterCalls, 0);
}

} // namespace
} // namespace skin
