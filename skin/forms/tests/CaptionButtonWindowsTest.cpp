// The default caption buttons of a form controller as a user meets them: pressed and restore
// looks read back from the screen, the system menu opened by the press, the tray commands and
// the object events, with mouse input sent to the screen.

#include "ScreenPixels.h"
#include "skin/controls/SkinMenusSeam.h"
#include "skin/data/ResourceStrings.h"
#include "skin/data/SkinData.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/FormsClasses.h"
#include "skin/forms/controller/FrameObjectHost.h"
#include "skin/graphics/CaptionGlyphs.h"
#include "toolkit/base/StringList.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/Form.h"

#include "GuiTestSupport.h"
#include "ScreenInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace skin {
namespace {

// What the controller asked of the menus and the window states.
struct Requests {
    // Menu requests, tray requests and the mouse enter and leave events all land in this one list,
    // so a test can check their order as well as their presence.
    std::vector<std::string> calls;
    // In screen coordinates, and overwritten by each system menu request.
    tk::Rect menuRect;
};

// Stands in for the menus by noting the request and answering true, so the controller takes a menu
// as opened although none appears. Nothing will close it either: a test has to report the closing
// itself.
class RecordingMenus : public SkinMenus {
public:
    explicit RecordingMenus(Requests& requests) : m_requests(requests) { }
    bool popupSystemMenuUnder(tk::Form&, const tk::Rect& screen) override
    {
        m_requests.calls.push_back("system menu");
        m_requests.menuRect = screen;
        return true;
    }

private:
    Requests& m_requests;
};

// Notes the tray request and leaves the window as it is, so a test can still look at the form
// afterwards.
class RecordingStates : public FormWindowStates {
public:
    explicit RecordingStates(Requests& requests) : m_requests(requests) { }
    void minimizeToTray() override { m_requests.calls.push_back("tray"); }

private:
    Requests& m_requests;
};

class CaptionButtons : public ::testing::Test {
protected:
    // The menus, window states and event handlers are in place before the form is shown, so that
    // no request or event of the visible form goes unrecorded.
    void SetUp() override
    {
        registerSkinFormsClasses();
        form = std::make_unique<tk::Form>();
        form->setBounds(50, 60, 640, 240);
        form->setText(L"Кнопки заголовка: АаБбВвГгДдЕеЁёЖжЗзИиЙйКкЛлМмНнОоПпРрСсТтУуФфХхЦцЧчШшЩщЪъЫыЬьЭэЮюЯя");
        // The fixture keeps a plain pointer and never deletes the controller: the form is its
        // owner, and resetting the form ends both.
        controller = new FormController(form.get());
        // This setting is not tied to the controller, so it would outlast the test; TearDown takes
        // it back.
        setSkinMenus(std::make_unique<RecordingMenus>(requests));
        controller->setWindowStates(std::make_unique<RecordingStates>(requests));
        controller->onMouseEnterEvent = [this](const std::string& name) { requests.calls.push_back("enter " + name); };
        controller->onMouseLeaveEvent = [this](const std::string& name) { requests.calls.push_back("leave " + name); };
        form->show();
        testsupport::bringToFront(form->handle());
        tk::test::pumpFor(200);
    }
    // A failed ASSERT leaves a test early, perhaps with the mouse button still held. The input is
    // real and shared with the whole desktop, so the button is let go and the pointer moved away
    // before anything is destroyed.
    void TearDown() override
    {
        testsupport::leftButton(false);
        testsupport::parkMouse();
        form.reset();
        // Comes after the form is gone and before the fixture's members go, since the recorder
        // holds a reference to requests.
        setSkinMenus(nullptr);
        tk::test::pumpFor(50);
    }
    HWND window() const { return form->handle(); }
    // Looks the button up anew on each call, after captionRect() has run for its effect on the
    // objects; its result is not used. The tests call this again after a change of state instead
    // of keeping a reference.
    CaptionButton& button(StdCommand command)
    {
        controller->objects().captionRect();
        return *controller->objects().findButton(command);
    }
    // A point of the frame (window coordinates) in the window's client coordinates.
    POINT clientPoint(tk::Point frame) const
    {
        // The window rectangle is read at each call, so the result stays right after maximizing.
        // With the window at (50, 60), frame point (200, 150) is screen point (250, 210), from
        // which the client origin is then taken. Points in the caption lie above the client area
        // and get a negative y.
        RECT bounds {};
        GetWindowRect(window(), &bounds);
        POINT point { bounds.left + frame.x, bounds.top + frame.y };
        ScreenToClient(window(), &point);
        return point;
    }
    static tk::Point middle(const tk::Rect& rect) { return { (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 }; }
    void pointAt(tk::Point frame) { testsupport::moveMouseTo(window(), clientPoint(frame)); }
    void clickOn(StdCommand command, int clicks = 1)
    {
        testsupport::clickAt(window(), clientPoint(middle(button(command).rect())), clicks);
    }
    COLORREF pixelAt(tk::Point frame) const { return testsupport::framePixel(window(), frame.x, frame.y); }
    // The pixels of the button's glyph colour on the screen, as offsets from its top-left.
    std::vector<tk::Point> inkOf(const tk::Rect& rect) const
    {
        // Scans row by row with the right and bottom edges left out, the same order as glyphInk,
        // so the two lists can be compared directly. Only an exact match of the colour counts.
        std::vector<tk::Point> ink;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                if (pixelAt({ x, y }) == GetSysColor(COLOR_BTNTEXT))
                    ink.push_back({ x - rect.left, y - rect.top });
        return ink;
    }

    Requests requests;
    std::unique_ptr<tk::Form> form;
    FormController* controller { nullptr };
};

// The pixels a glyph routine draws for a button of the given size.
std::vector<tk::Point> glyphInk(void (*glyph)(tk::Canvas&, int, int, tk::Color), int width, int height)
{
    tk::Bitmap look;
    look.setSize(width, height);
    look.canvas().brush().setColor(tk::colors::White);
    // The white ground leaves the glyph's own black as the only pixels that read as 0 below.
    look.canvas().fillRect({ 0, 0, width, height });
    // The glyph's origin for a button of this size: 21 x 20 gives 10 - 5 = 5 and 10 - 4 = 6. The
    // comparison with the screen holds only while the button places its glyph by the same rule.
    glyph(look.canvas(), width / 2 - 5, height / 2 - 4, tk::colors::Black);
    std::vector<tk::Point> ink;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (tk::colorToRgb(look.canvas().pixel(x, y)) == 0)
                ink.push_back({ x, y });
    return ink;
}

TEST_F(CaptionButtons, APressShowsThePressedLookUntilTheMouseLeaves)
{
    const tk::Rect close = button(StdCommand::Close).rect();
    int moves = 0;
    controller->onMouseMoveEvent = [&](const std::string& name, int x, int y, tk::Rect rect) {
        // Adds 1 only when the name, the rectangle and the point all fit. The point has to lie
        // inside the button's frame rectangle, so the event must report frame coordinates, not an
        // offset from the button.
        moves += name == "closebutton" && rect == close && rect.contains({ x, y });
    };
    pointAt(middle(close));
    // Waits for the hot state and for a move event, so the press that follows meets a button that
    // already knows the pointer is over it.
    ASSERT_TRUE(tk::test::pumpUntil([&] { return button(StdCommand::Close).isHot() && moves > 0; }, 2000));
    testsupport::leftButton(true);
    ASSERT_TRUE(tk::test::pumpUntil([&] { return button(StdCommand::Close).isDown(); }, 2000));
    tk::test::pumpFor(50);
    // A COLORREF holds blue, green, red from the high byte down: this edge pixel is red 0x3B,
    // green 0x6B, blue 0xB7. The next check reads the face, one pixel in from the corner.
    EXPECT_EQ(pixelAt({ close.left, close.top + 8 }), 0xB76B3Bu);
    EXPECT_EQ(pixelAt({ close.left + 1, close.top + 1 }), 0xE4BCA2u);

    // Held down and moved off, the button shows its plain look; the release there closes nothing.
    bool closed = false;
    form->onClose = [&](tk::Persistent*, tk::CloseAction&) { closed = true; };
    pointAt({ close.left - 200, close.top + 60 });
    ASSERT_TRUE(tk::test::pumpUntil([&] { return !button(StdCommand::Close).isHot(); }, 2000));
    tk::test::pumpFor(50);
    // The same pixel that showed the pressed face above.
    EXPECT_EQ(pixelAt({ close.left + 1, close.top + 1 }), GetSysColor(COLOR_BTNFACE));
    testsupport::leftButton(false);
    // A close that must not happen cannot be waited for, so the messages get a fixed time in which
    // it would have arrived.
    tk::test::pumpFor(100);
    EXPECT_FALSE(closed);
    EXPECT_FALSE(button(StdCommand::Close).isDown());
    // The controller heard the pointer come and go.
    const std::vector<std::string> expected { "enter closebutton", "leave closebutton" };
    // The whole list is compared, so an event of another object or a menu or tray request would
    // fail here too.
    EXPECT_EQ(requests.calls, expected);
}

TEST_F(CaptionButtons, MaximizedTheMaximizeButtonShowsTheRestoreGlyph)
{
    const tk::Rect rect = button(StdCommand::Maximize).rect();
    const std::vector<tk::Point> maximizeGlyph = glyphInk(drawMaximizeGlyph, rect.width(), rect.height());
    // Guards the comparison below: two empty lists would also be equal.
    ASSERT_GT(maximizeGlyph.size(), 10u);
    EXPECT_EQ(inkOf(rect), maximizeGlyph);
    clickOn(StdCommand::Maximize);
    ASSERT_TRUE(tk::test::pumpUntil([&] { return controller->windowState() == FormWindowState::Maximized; }, 2000));
    // The pointer leaves the button first, so that its look without the mouse is what gets read.
    pointAt({ 200, 150 });
    ASSERT_TRUE(tk::test::pumpUntil([&] { return !button(StdCommand::Maximize).isHot(); }, 2000));
    tk::test::pumpFor(100);
    // Read again because the maximized frame may place or size the button differently; the
    // expected glyph is drawn for this new size.
    const tk::Rect maximized = button(StdCommand::Maximize).rect();
    const std::vector<tk::Point> restoreGlyph = glyphInk(drawRestoreGlyph, maximized.width(), maximized.height());
    // Without a difference between the two glyphs the next check could not tell restore from
    // maximize.
    EXPECT_NE(restoreGlyph, maximizeGlyph);
    EXPECT_EQ(inkOf(maximized), restoreGlyph);
    controller->setWindowState(FormWindowState::Normal);
}

TEST_F(CaptionButtons, TheSystemMenuOpensOnThePressAndHoldsTheButtonDown)
{
    const tk::Rect rect = button(StdCommand::SysMenu).rect();
    pointAt(middle(rect));
    ASSERT_TRUE(tk::test::pumpUntil([&] { return button(StdCommand::SysMenu).isHot(); }, 2000));
    // Drops the enter event of the hover, so the list checked next holds only what the press
    // caused.
    requests.calls.clear();
    testsupport::leftButton(true);
    ASSERT_TRUE(tk::test::pumpUntil([&] { return !requests.calls.empty(); }, 2000));
    EXPECT_EQ(requests.calls, std::vector<std::string> { "system menu" });
    RECT bounds {};
    GetWindowRect(window(), &bounds);
    // The button's frame rectangle moved by the window's top-left corner.
    EXPECT_EQ(requests.menuRect,
        (tk::Rect { bounds.left + rect.left, bounds.top + rect.top, bounds.left + rect.right, bounds.top + rect.bottom }));

    // The mouse goes onto the menu and lets go there: the button keeps its pressed look while
    // the menu is open, even through a repaint of the whole frame.
    pointAt({ rect.left + 20, rect.bottom + 60 });
    testsupport::leftButton(false);
    ASSERT_TRUE(tk::test::pumpUntil([&] { return !button(StdCommand::SysMenu).isHot(); }, 2000));
    // RDW_FRAME includes the non-client area and RDW_UPDATENOW paints before the call returns, so
    // the pressed look has to come from the button's state and not from pixels left on the screen.
    RedrawWindow(window(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    tk::test::pumpFor(100);
    EXPECT_TRUE(button(StdCommand::SysMenu).isDown());
    EXPECT_EQ(pixelAt({ rect.left + 1, rect.top + 1 }), 0xE4BCA2u);
    // Reports the closing of the menu, which the recorder only pretended to open.
    controller->objects().releaseMenuButton();
    tk::test::pumpFor(50);
    EXPECT_FALSE(button(StdCommand::SysMenu).isDown());
    EXPECT_EQ(pixelAt({ rect.left + 1, rect.top + 1 }), GetSysColor(COLOR_BTNFACE));
}

TEST_F(CaptionButtons, ADoubleClickOnTheSystemMenuButtonClosesTheForm)
{
    bool closed = false;
    form->onClose = [&](tk::Persistent*, tk::CloseAction& action) {
        closed = true;
        // Keeps the form alive, since the fixture still uses it and destroys it in TearDown.
        action = tk::CloseAction::None;
    };
    clickOn(StdCommand::SysMenu, 2);
    EXPECT_TRUE(tk::test::pumpUntil([&] { return closed; }, 2000));
}

TEST_F(CaptionButtons, TheCloseButtonIsUpBeforeTheFormCloses)
{
    int closes = 0;
    // Starts as true, so the check at the end passes only if the handler ran and found the button
    // up.
    bool downWhenClosing = true;
    form->onClose = [&](tk::Persistent*, tk::CloseAction& action) {
        ++closes;
        // Asked during the close itself; after the click the button would be up in either case.
        downWhenClosing = button(StdCommand::Close).isDown();
        action = tk::CloseAction::None;
    };
    clickOn(StdCommand::Close);
    ASSERT_TRUE(tk::test::pumpUntil([&] { return closes == 1; }, 2000));
    EXPECT_FALSE(downWhenClosing);
}

TEST_F(CaptionButtons, TrayCommandsGoToTheWindowStates)
{
    // The set replaces the border icons and adds the tray button, which has to be visible before
    // it can be clicked.
    controller->setBorderIcons(
        { BorderIcon::SystemMenu, BorderIcon::Minimize, BorderIcon::Maximize, BorderIcon::MinimizeToTray });
    tk::test::pumpFor(50);
    ASSERT_TRUE(button(StdCommand::MinimizeToTray).isVisible());
    clickOn(StdCommand::MinimizeToTray);
    ASSERT_TRUE(tk::test::pumpUntil([&] {
        // Searches instead of comparing the whole list, because moving the pointer onto the button
        // also records enter events.
        return std::find(requests.calls.begin(), requests.calls.end(), "tray") != requests.calls.end();
    }, 2000));

    // Minimizing always to the tray, the minimize button does not minimize the form.
    requests.calls.clear();
    controller->setAlwaysMinimizeToTray(true);
    clickOn(StdCommand::Minimize);
    ASSERT_TRUE(tk::test::pumpUntil([&] {
        return std::find(requests.calls.begin(), requests.calls.end(), "tray") != requests.calls.end();
    }, 2000));
    tk::test::pumpFor(100);
    // The recorder does not touch the window, so an iconic form here could only come from the
    // button minimizing it as well.
    EXPECT_FALSE(IsIconic(window()));
    EXPECT_EQ(controller->windowState(), FormWindowState::Normal);
}

TEST_F(CaptionButtons, HintsComeFromTheSkinStoresTexts)
{
    // Without a store the default buttons have no hints.
    EXPECT_EQ(button(StdCommand::Close).hint(), "");
    SkinData store;
    controller->setSkinData(&store);
    // The store has no resource strings yet, so these are the built-in texts.
    EXPECT_EQ(button(StdCommand::Close).hint(), "Close");
    EXPECT_EQ(button(StdCommand::Maximize).hint(), "Maximize");

    ResourceStrings strings;
    tk::StringList lines;
    lines.add("CLOSEBUTTON_HINT=Закрыть");
    lines.add("MAXBUTTON_HINT=Развернуть");
    lines.add("RESTORE_HINT=Восстановить");
    strings.setResStrings(lines);
    store.setResourceStrData(&strings);
    // Setting the strings on the store is enough: the controller is not given the store again.
    ASSERT_TRUE(tk::test::pumpUntil([&] { return button(StdCommand::Close).hint() == "Закрыть"; }, 2000));

    // Over the maximize button of a maximized form the hint says what a click does.
    controller->setWindowState(FormWindowState::Maximized);
    tk::test::pumpFor(100);
    pointAt(middle(button(StdCommand::Maximize).rect()));
    ASSERT_TRUE(tk::test::pumpUntil([&] { return button(StdCommand::Maximize).isHot(); }, 2000));
    // The text of RESTORE_HINT, not that of MAXBUTTON_HINT, which the same button has in a normal
    // window.
    EXPECT_EQ(button(StdCommand::Maximize).hint(), "Восстановить");
    pointAt({ 200, 150 });
    controller->setWindowState(FormWindowState::Normal);
    // The store and the strings are locals and die before the form does, so the controller lets go
    // of the store first, then the store of the strings.
    controller->setSkinData(nullptr);
    store.setResourceStrData(nullptr);
}

} // namespace
} // namespace skin
