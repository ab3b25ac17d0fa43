// The controller's skin data, its switch to the system's frame and back, and the messages
// its window procedure answers beyond the frame itself: the keyboard menu, the caption's
// right click, painting into a given DC, the cursor, the first show, translucency and the
// drag to the top of the screen. Windows reach it as a user gives them where it matters.

#include "ScreenPixels.h"
#include "skin/controls/FormSkin.h"
#include "skin/controls/SkinControl.h"
#include "skin/controls/SkinControlsClasses.h"
#include "skin/controls/SkinMenusSeam.h"
#include "skin/controls/SkinStatusBar.h"
#include "skin/data/SkinData.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/FormsClasses.h"
#include "skin/forms/controller/FrameObjectHost.h"
#include "skin/forms/controller/FramePlacement.h"
#include "skin/graphics/SkinMessages.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/ObjectText.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/GuiClasses.h"
#include "toolkit/gui/PopupMenu.h"

#include "FormScreen.h"
#include "GuiTestSupport.h"
#include "RussianAlphabet.h"
#include "ScreenInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace skin {
namespace {

using test::windowRect;
using testsupport::russianAlphabet;
using testsupport::screenPixel;
using tk::test::pumpFor;
using tk::test::pumpUntil;

// The bounding box of the window's region, or nothing when it has none.
std::optional<RECT> regionBox(HWND window)
{
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    std::optional<RECT> box;
    if (GetWindowRgn(window, region) != ERROR) {
        RECT rect {};
        GetRgnBox(region, &rect);
        box = rect;
    }
    DeleteObject(region);
    return box;
}

void send(std::vector<INPUT> inputs)
{
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Menus that record what the controller asks of them.
struct CallRecordingMenus : SkinMenus {
    std::vector<std::string>* calls;
    tk::Point* systemMenuAt;
    bool mainMenuMode = false;

    CallRecordingMenus(std::vector<std::string>* calls, tk::Point* at) : calls(calls), systemMenuAt(at) {}
    void popupSystemMenu(tk::Form&, tk::Point point) override
    {
        calls->push_back("system menu");
        *systemMenuAt = point;
    }
    void closeSkinMenu(tk::Form&) override { calls->push_back("close"); }
    bool inMainMenu(const tk::Form&) const override { return mainMenuMode; }
    void enterMainMenu(tk::Form&) override { calls->push_back("enter"); }
    void exitMainMenu(tk::Form&) override { calls->push_back("exit"); }
};

// A form whose previous window procedure, the one the controller passes messages on to,
// records what reaches it.
class ControlledForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerSkinFormsClasses();
        form = std::make_unique<tk::Form>();
        form->setBounds(60, 60, 500, 300);
        form->setText(russianAlphabet);
        tk::Control::WindowProc original = form->windowProc();
        form->setWindowProc([this, original](tk::Message& message) {
            reached.push_back(message.msg);
            original(message);
        });
        controller = new FormController(form.get());
        auto menus = std::make_unique<CallRecordingMenus>(&menuCalls, &systemMenuAt);
        this->menus = menus.get();
        setSkinMenus(std::move(menus));
    }
    void TearDown() override
    {
        send({ testsupport::screenMouseInput({ 2, 2 }) });
        form.reset();
        setSkinMenus(nullptr);
        pumpFor(50);
    }
    void showForm()
    {
        form->show();
        testsupport::bringToFront(form->handle());
        pumpFor(150);
        window = form->handle();
    }
    bool reachedOld(UINT message) const { return std::ranges::find(reached, message) != reached.end(); }

    std::unique_ptr<tk::Form> form;
    FormController* controller { nullptr };
    CallRecordingMenus* menus { nullptr };
    std::vector<std::string> menuCalls;
    tk::Point systemMenuAt { -1, -1 };
    std::vector<UINT> reached;
    HWND window { nullptr };
};

TEST_F(ControlledForm, NullSkinDataSetsUpTheDefaultFrame)
{
    showForm();
    SetWindowPos(window, nullptr, 0, 0, 60, 15, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    int changes = 0;
    controller->onChangeSkinData = [&](tk::Persistent* sender) {
        EXPECT_EQ(sender, controller);
        ++changes;
    };
    controller->setSkinData(nullptr);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(controller->skinSupport());
    EXPECT_TRUE(controller->skinnableForm());
    EXPECT_TRUE(form->borderIcons().empty());
    // The form grew to the smallest frame that holds a caption, and its shape is the window.
    const RECT bounds = windowRect(window);
    EXPECT_EQ(bounds.right - bounds.left, 120);
    EXPECT_EQ(bounds.bottom - bounds.top, 25);
    const std::optional<RECT> box = regionBox(window);
    ASSERT_TRUE(box);
    EXPECT_EQ(*box, (RECT { 0, 0, 120, 25 }));
    EXPECT_EQ(controller->placement().cachedSize(), (tk::Size { 120, 25 }));

    // The controller's client size comes back with the skin.
    controller->setClientWidth(300);
    controller->setClientHeight(150);
    controller->setSkinData(nullptr);
    RECT client {};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 150);
    EXPECT_EQ(*regionBox(window), (RECT { 0, 0, 306, 175 }));
}

TEST_F(ControlledForm, RemovedComponentsLeaveNoReference)
{
    // One store used as the frame's and the menus' skin: its removal clears both.
    auto* store = new SkinData(form.get());
    controller->setSkinData(store);
    controller->setMenusSkinData(store);
    // The form's controls find the store through the controller.
    EXPECT_EQ(formSkinData(form.get()), store);
    delete store;
    EXPECT_EQ(controller->skinData(), nullptr);
    EXPECT_EQ(controller->menusSkinData(), nullptr);
    EXPECT_EQ(formSkinData(form.get()), nullptr);

    // A store that leaves one of its two places is still watched for the other.
    auto* shared = new SkinData(form.get());
    auto* other = new SkinData(form.get());
    controller->setSkinData(shared);
    controller->setMenusSkinData(shared);
    controller->setSkinData(other);
    delete shared;
    EXPECT_EQ(controller->menusSkinData(), nullptr);
    EXPECT_EQ(controller->skinData(), other);

    // Stores and menus owned elsewhere, gone before the form.
    auto elsewhere = std::make_unique<SkinData>();
    auto menu = std::make_unique<tk::PopupMenu>();
    controller->setMenusSkinData(elsewhere.get());
    controller->setSystemMenu(menu.get());
    elsewhere.reset();
    menu.reset();
    EXPECT_EQ(controller->menusSkinData(), nullptr);
    EXPECT_EQ(controller->systemMenu(), nullptr);
}

// A skinned control that counts the skin changes it follows.
class CountingControl : public SkinControl {
public:
    using SkinControl::SkinControl;
    void beforeChangeSkinData() override
    {
        ++before;
        SkinControl::beforeChangeSkinData();
    }
    void changeSkinData() override
    {
        ++changes;
        SkinControl::changeSkinData();
    }
    int before = 0;
    int changes = 0;
};

TEST_F(ControlledForm, FollowsItsOwnStoreAndReskinsControlsOfAny)
{
    SkinData mine;
    SkinData other;
    auto* onMine = new CountingControl(form.get());
    onMine->setParent(form.get());
    onMine->setSkinData(&mine);
    auto* onOther = new CountingControl(form.get());
    onOther->setParent(form.get());
    onOther->setSkinData(&other);
    showForm();
    controller->setSkinData(&mine);

    std::vector<std::string> events;
    controller->onBeforeChangeSkinData = [&](tk::Persistent*) { events.push_back("before"); };
    controller->onChangeSkinData = [&](tk::Persistent*) { events.push_back("change"); };
    controller->onAfterChangeSkinData = [&](tk::Persistent*) { events.push_back("after"); };

    mine.clearSkin();
    EXPECT_EQ(events, (std::vector<std::string> { "before", "change", "after" }));
    EXPECT_EQ(onMine->before, 1);
    EXPECT_EQ(onMine->changes, 1);
    EXPECT_EQ(onOther->changes, 0);
    EXPECT_TRUE(reachedOld(msg::ChangeSkinData));

    // Another store's change does not rebuild the frame but re-skins the controls using it.
    events.clear();
    other.clearSkin();
    EXPECT_EQ(events, (std::vector<std::string> { "after" }));
    EXPECT_EQ(onOther->before, 1);
    EXPECT_EQ(onOther->changes, 1);
    EXPECT_EQ(onMine->changes, 1);

    // A change that names no store re-skins every control, and leaves the frame as it is.
    events.clear();
    SendMessageW(window, msg::BeforeChangeSkinData, 0, 0);
    SendMessageW(window, msg::ChangeSkinData, 0, 0);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(onMine->before, 2);
    EXPECT_EQ(onMine->changes, 2);
    EXPECT_EQ(onOther->before, 2);
    EXPECT_EQ(onOther->changes, 2);

    // A store that turns its frames off leaves the form the system's frame.
    mine.setSkinnableForm(false);
    EXPECT_FALSE(controller->skinnableForm());
    mine.setSkinnableForm(true);
    EXPECT_TRUE(controller->skinnableForm());
    controller->setSkinData(nullptr);
}

TEST_F(ControlledForm, SwitchesToTheSystemFrameAndBack)
{
    showForm();
    const auto clientInset = [&] {
        POINT origin {};
        ClientToScreen(window, &origin);
        const RECT bounds = windowRect(window);
        return POINT { origin.x - bounds.left, origin.y - bounds.top };
    };
    ASSERT_EQ(clientInset().y, 22);
    controller->setBorderIcons({ BorderIcon::SystemMenu, BorderIcon::Minimize });

    controller->setSkinnableForm(false);
    pumpFor(50);
    // The form made its window anew for the system's buttons.
    window = form->handle();
    EXPECT_FALSE(controller->skinnableForm());
    // The system's frame, with the system's buttons the controller's icons allow.
    EXPECT_NE(clientInset().y, 22);
    EXPECT_EQ(form->borderIcons(), (tk::BorderIcons { tk::BorderIcon::SystemMenu, tk::BorderIcon::Minimize }));
    EXPECT_FALSE(regionBox(window));
    EXPECT_EQ(SendMessageW(window, msg::QuerySkinSupport, 0, 0), msg::SkinNotSupported);
    // The controller still paints the client background.
    reached.clear();
    HDC dc = GetDC(window);
    EXPECT_EQ(SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
    ReleaseDC(window, dc);
    EXPECT_FALSE(reachedOld(WM_ERASEBKGND));

    controller->setSkinnableForm(true);
    pumpFor(50);
    window = form->handle();
    EXPECT_EQ(clientInset().y, 22);
    EXPECT_TRUE(form->borderIcons().empty());
    EXPECT_TRUE(regionBox(window));
    EXPECT_EQ(SendMessageW(window, msg::QuerySkinSupport, 0, 0), msg::SkinSupported);
}

TEST_F(ControlledForm, TheRegionFollowsTheWindowAndGoesWithTheController)
{
    showForm();
    for (int width : { 400, 650, 300 }) {
        SetWindowPos(window, nullptr, 0, 0, width, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The region the system holds is the window's, each time: none was deleted under it.
        const std::optional<RECT> box = regionBox(window);
        ASSERT_TRUE(box);
        EXPECT_EQ(*box, (RECT { 0, 0, width, 200 }));
    }
    delete controller;
    EXPECT_FALSE(regionBox(window));
}

TEST_F(ControlledForm, TheKeyboardMenuGoesToTheMenusNeverToTheSystem)
{
    showForm();
    reached.clear();
    menuCalls.clear();
    EXPECT_EQ(SendMessageW(window, WM_SYSCOMMAND, SC_KEYMENU, 0), 0);
    EXPECT_EQ(menuCalls, (std::vector<std::string> { "close", "enter" }));
    menus->mainMenuMode = true;
    menuCalls.clear();
    SendMessageW(window, WM_SYSCOMMAND, SC_KEYMENU, VK_MENU);
    EXPECT_EQ(menuCalls, (std::vector<std::string> { "exit" }));
    EXPECT_FALSE(reachedOld(WM_SYSCOMMAND));

    // F10 pressed as a user does reaches the menus the same way.
    menus->mainMenuMode = false;
    menuCalls.clear();
    testsupport::pressKey(VK_F10);
    EXPECT_TRUE(pumpUntil([&] { return std::ranges::find(menuCalls, "enter") != menuCalls.end(); }, 2000));
}

TEST_F(ControlledForm, ARightClickOnTheCaptionOpensTheSystemMenu)
{
    showForm();
    const RECT bounds = windowRect(window);
    const POINT caption { bounds.left + 200, bounds.top + 10 };
    const auto rightClick = [&](POINT at) {
        send({ testsupport::screenMouseInput(at), testsupport::screenMouseInput(at, MOUSEEVENTF_RIGHTDOWN), testsupport::screenMouseInput(at, MOUSEEVENTF_RIGHTUP) });
        pumpFor(200);
    };
    rightClick(caption);
    EXPECT_EQ(std::ranges::count(menuCalls, "system menu"), 1);
    EXPECT_EQ(systemMenuAt, (tk::Point { caption.x, caption.y }));

    // Not in the client area, and not when the system menu is disabled.
    menuCalls.clear();
    rightClick({ bounds.left + 200, bounds.top + 150 });
    controller->setDisableSystemMenu(true);
    rightClick(caption);
    EXPECT_EQ(std::ranges::count(menuCalls, "system menu"), 0);
}

// Window states that count the tray requests.
struct CountingStates : FormWindowStates {
    int* toTray;
    explicit CountingStates(int* toTray) : toTray(toTray) {}
    void minimizeToTray() override { ++*toTray; }
};

TEST_F(ControlledForm, TheSystemMenuAndTrayButtonsCallTheirLibraries)
{
    int toTray = 0;
    controller->setWindowStates(std::make_unique<CountingStates>(&toTray));
    controller->setBorderIcons({ BorderIcon::SystemMenu, BorderIcon::MinimizeToTray });
    showForm();
    const RECT bounds = windowRect(window);
    const auto clickButton = [&](StdCommand command) {
        controller->objects().captionRect();
        const tk::Rect rect = controller->objects().findButton(command)->rect();
        POINT point { bounds.left + (rect.left + rect.right) / 2, bounds.top + (rect.top + rect.bottom) / 2 };
        ScreenToClient(window, &point);
        testsupport::clickAt(window, point);
        pumpFor(300);
        return rect;
    };
    const tk::Rect menuButton = clickButton(StdCommand::SysMenu);
    ASSERT_EQ(std::ranges::count(menuCalls, "system menu"), 1);
    EXPECT_EQ(systemMenuAt, (tk::Point { bounds.left + menuButton.left, bounds.top + menuButton.bottom }));
    clickButton(StdCommand::MinimizeToTray);
    EXPECT_EQ(toTray, 1);
    EXPECT_TRUE(IsWindowVisible(window));
}

TEST_F(ControlledForm, PaintsItsFrameIntoAGivenDc)
{
    showForm();
    reached.clear();
    // No DC: nothing painted, nothing answered, nothing passed on.
    EXPECT_EQ(SendMessageW(window, msg::PaintIntoDc, 0, 0), 0);
    EXPECT_FALSE(reachedOld(msg::PaintIntoDc));

    tk::Bitmap picture;
    picture.setSize(500, 300);
    picture.canvas().brush().setColor(tk::Color(0x00FF00));
    picture.canvas().fillRect({ 0, 0, 500, 300 });
    HDC dc = picture.canvas().handle();
    EXPECT_EQ(SendMessageW(window, msg::PaintIntoDc, reinterpret_cast<WPARAM>(dc), 0), msg::PaintedIntoDc);
    EXPECT_EQ(GetPixel(dc, 0, 150), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(GetPixel(dc, 1, 150), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetPixel(dc, 250, 3), GetSysColor(COLOR_BTNFACE));
    // The client area is left as it was.
    EXPECT_EQ(GetPixel(dc, 250, 150), 0x00FF00u);

    EXPECT_EQ(SendMessageW(window, msg::PaintIntoDc2, reinterpret_cast<WPARAM>(dc), msg::PaintIntoDc2Key),
        msg::PaintIntoDc2Key);
    EXPECT_EQ(SendMessageW(window, msg::PaintIntoDc2, reinterpret_cast<WPARAM>(dc), 0), 0);
    EXPECT_TRUE(reachedOld(msg::PaintIntoDc2));
}

TEST_F(ControlledForm, TheFormsCursorOverTheCaptionWhenAsked)
{
    showForm();
    form->setCursor(tk::Cursor::Cross);
    const LPARAM overCaption = MAKELPARAM(HTCAPTION, WM_MOUSEMOVE);
    SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), overCaption);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
    controller->setUseFormCursorInNcArea(true);
    EXPECT_TRUE(SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), overCaption));
    EXPECT_EQ(GetCursor(), tk::cursorHandle(tk::Cursor::Cross));
    // The sizing edges keep the system's cursors.
    SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTLEFT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_SIZEWE));
}

TEST_F(ControlledForm, TheFirstShowCentresTheForm)
{
    controller->setPositionInMonitor(PositionInMonitor::ScreenCenter);
    showForm();
    const RECT bounds = windowRect(window);
    EXPECT_EQ(bounds.left, GetSystemMetrics(SM_CXSCREEN) / 2 - 250);
    EXPECT_EQ(bounds.top, GetSystemMetrics(SM_CYSCREEN) / 2 - 150);
    // Later shows leave the form where it is.
    SetWindowPos(window, nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    form->hide();
    form->show();
    pumpFor(50);
    EXPECT_EQ(windowRect(window).left, 30);
    EXPECT_EQ(windowRect(window).top, 40);
}

TEST_F(ControlledForm, DraggedAboveTheScreenItMaximizes)
{
    showForm();
    bool maximized = false;
    controller->onMaximize = [&](tk::Persistent*) { maximized = true; };
    const RECT bounds = windowRect(window);
    std::thread dragger = testsupport::dragLater({ bounds.left + 200, bounds.top + 12 }, { bounds.left + 240, 0 });
    pumpUntil([&] { return maximized; }, 3000);
    dragger.join();
    ASSERT_TRUE(maximized);
    EXPECT_EQ(controller->windowState(), FormWindowState::Maximized);
    EXPECT_EQ(windowRect(window), test::maximizedArea());
}

TEST_F(ControlledForm, TranslucentAndFadingIn)
{
    controller->setAlphaBlend(true);
    controller->setAlphaBlendValue(200);
    showForm();
    const auto opacity = [&] {
        BYTE alpha = 0;
        DWORD flags = 0;
        if (!(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED)
            || !GetLayeredWindowAttributes(window, nullptr, &alpha, &flags))
            return -1;
        return static_cast<int>(alpha);
    };
    EXPECT_TRUE(pumpUntil([&] { return opacity() == 200; }, 2000));
    controller->setAlphaBlendValue(120);
    EXPECT_EQ(opacity(), 120);
    controller->setAlphaBlend(false);
    EXPECT_EQ(opacity(), -1);

    // A fade-in ends opaque, without the layered style.
    form->hide();
    controller->setAlphaBlendAnimation(true);
    form->show();
    EXPECT_EQ(opacity(), 0);
    EXPECT_TRUE(pumpUntil([&] { return opacity() == -1; }, 3000));
}

TEST_F(ControlledForm, TheCaptionAndTheLogoPaintAsTheirOwnersSay)
{
    // A caption handler paints its rectangle red instead of the text.
    tk::Rect painted;
    controller->onCaptionPaint = [&](tk::Canvas& canvas, tk::Rect rect, bool) {
        painted = rect;
        canvas.brush().setColor(tk::Color(0x0000FF));
        canvas.fillRect(rect);
    };
    tk::Bitmap& logo = controller->logoBitmap();
    logo.setSize(40, 20);
    logo.canvas().brush().setColor(tk::Color(0xFF0000));
    logo.canvas().fillRect({ 0, 0, 40, 20 });
    showForm();
    const RECT bounds = windowRect(window);
    const tk::Rect caption = controller->objects().captionRect();
    EXPECT_EQ(painted.width(), caption.width());
    EXPECT_EQ(screenPixel(bounds.left + (caption.left + caption.right) / 2, bounds.top + 10), 0x0000FFu);
    POINT centre = testsupport::clientCentre(window);
    ClientToScreen(window, &centre);
    EXPECT_EQ(screenPixel(centre.x, centre.y), 0xFF0000u);
    EXPECT_EQ(screenPixel(centre.x - 25, centre.y), GetSysColor(COLOR_BTNFACE));
}

TEST_F(ControlledForm, ACaptionFontChangeShowsAtOnce)
{
    showForm();
    const RECT bounds = windowRect(window);
    const tk::Rect caption = controller->objects().captionRect();
    // Smoothed text has few pixels of the pure colour: any strongly red one counts. The caption
    // is copied from the screen in one piece, so that a loaded machine reads it within the wait.
    const auto redPixels = [&] {
        tk::Bitmap copy;
        copy.setSize(caption.width(), caption.height());
        testsupport::copyScreen(bounds.left + caption.left, bounds.top + caption.top, caption.width(), caption.height(),
                                copy.canvas().handle());
        int count = 0;
        for (int y = 0; y < caption.height(); ++y) {
            for (int x = 0; x < caption.width(); ++x) {
                const auto pixel = static_cast<COLORREF>(copy.pixel(x, y));
                count += GetRValue(pixel) > 150 && GetGValue(pixel) < 100 && GetBValue(pixel) < 100;
            }
        }
        return count;
    };
    ASSERT_TRUE(controller->isFormActive());
    ASSERT_EQ(redPixels(), 0);
    // No other change asks for a repaint; the screen shows the window's drawing shortly after.
    controller->captionFont().setColor(tk::Color(0x0000FF));
    EXPECT_TRUE(pumpUntil([&] { return redPixels() > 20; }));
}

TEST_F(ControlledForm, AMagneticFormSticksToTheScreensEdge)
{
    controller->setMagnetic(true);
    showForm();
    const RECT bounds = windowRect(window);
    // Dragged so that its left edge would end 3 pixels from the screen's.
    const POINT from { bounds.left + 200, bounds.top + 12 };
    test::dragFromTo(from, { from.x - bounds.left + 3, from.y + 20 });
    EXPECT_EQ(windowRect(window).left, 0);
    EXPECT_EQ(windowRect(window).top, bounds.top + 20);
}

TEST_F(ControlledForm, BackFromTheTrayTheFormLosesItsMark)
{
    showForm();
    form->setTag(msg::RestoreFromTrayTag);
    SendMessageW(window, msg::RestoreFromTray, 0, 0);
    EXPECT_EQ(form->tag(), 0);
    EXPECT_TRUE(reachedOld(msg::RestoreFromTray));
    form->setTag(5);
    SendMessageW(window, msg::RestoreFromTray, 0, 0);
    EXPECT_EQ(form->tag(), 5);
}

TEST_F(ControlledForm, ActivationChangesAreReported)
{
    std::vector<std::string> events;
    controller->onActivate = [&](tk::Persistent*) { events.push_back("activate"); };
    controller->onDeactivate = [&](tk::Persistent*) { events.push_back("deactivate"); };
    showForm();
    events.clear();
    SendMessageW(window, WM_NCACTIVATE, FALSE, 0);
    SendMessageW(window, WM_NCACTIVATE, FALSE, 0);
    SendMessageW(window, WM_NCACTIVATE, TRUE, 0);
    EXPECT_EQ(events, (std::vector<std::string> { "deactivate", "activate" }));
    EXPECT_FALSE(reachedOld(WM_NCACTIVATE));
}

TEST(FormControllerMdi, AnMdiFormKnowsWhetherAChildIsMaximized)
{
    registerSkinFormsClasses();
    tk::Form plain;
    new FormController(&plain);
    tk::Form mdi;
    mdi.setFormStyle(tk::FormStyle::MdiForm);
    auto* controller = new FormController(&mdi);
    std::vector<std::string> ribbonCalls;
    struct RecordingRibbon : FormRibbon {
        std::vector<std::string>* calls;
        explicit RecordingRibbon(std::vector<std::string>* calls) : calls(calls) {}
        void mdiChildMaximized() override { calls->push_back("maximized"); }
        void mdiChildRestored() override { calls->push_back("restored"); }
    };
    controller->setRibbon(std::make_unique<RecordingRibbon>(&ribbonCalls));
    HWND window = mdi.handle();
    EXPECT_EQ(SendMessageW(window, msg::MdiIsChildMaximized, 0, 0), 0);
    SendMessageW(window, msg::MdiChildMaximized, 0, 0);
    EXPECT_TRUE(controller->mdiChildMaximized());
    // Restored, and no child of its own is maximized.
    SendMessageW(window, msg::MdiChildRestored, 0, 0);
    EXPECT_FALSE(controller->mdiChildMaximized());
    EXPECT_EQ(ribbonCalls, (std::vector<std::string> { "maximized", "restored" }));
    // Told of a maximized child that is not there (it went without being restored), the form
    // sees for itself before it answers, and tells the ribbon the child is restored.
    SendMessageW(window, msg::MdiChildMaximized, 0, 0);
    EXPECT_EQ(SendMessageW(window, msg::MdiIsChildMaximized, 0, 0), 0);
    EXPECT_FALSE(controller->mdiChildMaximized());
    EXPECT_EQ(ribbonCalls, (std::vector<std::string> { "maximized", "restored", "maximized", "restored" }));
    // A form that is no MDI form never has a maximized child.
    SendMessageW(plain.handle(), msg::MdiChildMaximized, 0, 0);
    EXPECT_EQ(SendMessageW(plain.handle(), msg::MdiIsChildMaximized, 0, 0), 0);
}

// A form and its controller read from a layout, with the controller's stored names.
constexpr const char* skinnedLayout = R"(object SkinnedForm: TForm
  Left = 40
  Top = 40
  Width = 400
  Height = 250
  Caption = 'Форма'
  object Store: TbsSkinData
  end
  object Controller: TbsSkinForm
    SkinData = Store
    MenusSkinData = Store
    BorderIcons = [biSystemMenu, biMinimizeToTray]
    WindowState = wsNormal
    PositionInMonitor = bspDesktopCenter
    ClientInActiveEffect = True
    ClientInActiveEffectType = bsieBlur
    AlphaBlendValue = 180
    MagneticSize = 8
    DefCaptionFont.Height = 15
    MenusAlphaBlendValue = 150
    MaxMenuItemsInWindow = -3
    UseDefaultObjectHint = False
    OnMaximize = Maximized
  end
end
)";

TEST(FormControllerLayout, ReadsItsStoredNames)
{
    tk::registerGuiClasses();
    registerSkinFormsClasses();
    tk::Form form;
    int maximized = 0;
    form.publishHandler("Maximized", tk::NotifyEvent::Function([&](tk::Persistent*) { ++maximized; }));
    tk::MemoryStream stream(skinnedLayout);
    stream.setName("skinned layout");
    form.loadLayout(stream);
    auto* controller = FormController::ofForm(&form);
    ASSERT_NE(controller, nullptr);
    auto* store = dynamic_cast<SkinData*>(form.findComponent("Store"));
    EXPECT_EQ(controller->skinData(), store);
    EXPECT_EQ(controller->menusSkinData(), store);
    EXPECT_EQ(controller->borderIcons(), (BorderIcons { BorderIcon::SystemMenu, BorderIcon::MinimizeToTray }));
    EXPECT_EQ(controller->positionInMonitor(), PositionInMonitor::DesktopCenter);
    EXPECT_TRUE(controller->clientInactiveEffect());
    EXPECT_EQ(controller->clientInactiveEffectType(), ClientInactiveEffect::Blur);
    EXPECT_EQ(controller->alphaBlendValue(), 180);
    EXPECT_EQ(controller->magneticSize(), 8);
    EXPECT_EQ(controller->captionFont().height(), 15);
    EXPECT_EQ(controller->menuSettings().alphaBlendValue, 150);
    // A negative item count is ignored.
    EXPECT_EQ(controller->menuSettings().maxItemsInWindow, 0);
    EXPECT_FALSE(controller->useDefaultObjectHint());
    controller->onMaximize(controller);
    EXPECT_EQ(maximized, 1);
    // The form draws no caption buttons of its own.
    EXPECT_TRUE(form.borderIcons().empty());
}

// The status bar a layout gives the controller: stored as written, its size grip hidden while
// the form is maximized and shown again when it is restored, and forgotten when it goes.
TEST(FormControllerLayout, KeepsItsStatusBarWhoseGripHidesWhileMaximized)
{
    tk::registerGuiClasses();
    registerSkinFormsClasses();
    registerSkinControlsClasses();
    constexpr const char* layout = R"(object StatusForm: TForm
  Left = 40
  Top = 40
  Width = 400
  Height = 250
  Caption = 'Строка состояния'
  object Status: TbsSkinStatusBar
    SizeGrip = True
  end
  object Controller: TbsSkinForm
    StatusBar = Status
  end
end
)";
    tk::Form form;
    tk::MemoryStream stream(layout);
    stream.setName("status layout");
    form.loadLayout(stream);
    auto* controller = FormController::ofForm(&form);
    ASSERT_NE(controller, nullptr);
    auto* status = dynamic_cast<SkinStatusBar*>(form.findComponent("Status"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(controller->statusBar(), status);
    EXPECT_NE(tk::componentToText(form).find("StatusBar = Status"), std::string::npos);

    form.show();
    tk::test::pumpFor(100);
    controller->setWindowState(FormWindowState::Maximized);
    EXPECT_FALSE(status->showGrip());
    controller->setWindowState(FormWindowState::Normal);
    EXPECT_TRUE(status->showGrip());
    // Without a size grip the bar is left as it is.
    status->setSizeGrip(false);
    status->setShowGrip(false);
    controller->setWindowState(FormWindowState::Maximized);
    controller->setWindowState(FormWindowState::Normal);
    EXPECT_FALSE(status->showGrip());

    delete status;
    EXPECT_EQ(controller->statusBar(), nullptr);
    controller->setWindowState(FormWindowState::Maximized);
    controller->setWindowState(FormWindowState::Normal);
}

} // namespace
} // namespace skin
