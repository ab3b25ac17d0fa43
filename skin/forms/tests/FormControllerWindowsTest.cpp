// A form with a controller on the screen, driven as a user drives it: the default frame read
// back from the screen, caption buttons clicked and the frame sized with mouse input sent to
// the screen, and the controller and the form destroyed in either order.

#include "ScreenPixels.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/FormsClasses.h"
#include "skin/forms/controller/FrameObjectHost.h"
#include "skin/graphics/SkinMessages.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/base/Exception.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/Form.h"

#include "FormScreen.h"
#include "FreedPageHeap.h"
#include "GuiTestSupport.h"
#include "HandlerDeletions.h"
#include "RussianAlphabet.h"
#include "ScreenInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace skin {
namespace {

using test::mouseAt;
using test::windowRect;
using testsupport::russianAlphabet;
using testsupport::screenPixel;

// Presses the left button at `from`, moves in steps to `to` and releases it there, handling
// messages meanwhile (the system's move and size loop that the press starts among them).
void drag(POINT from, POINT to)
{
    mouseAt(from);
    tk::test::pumpFor(50);
    test::dragFromTo(from, to);
}

// Clicks a point given in window coordinates (the frame's own).
void clickFrame(HWND window, tk::Point point, int clicks = 1)
{
    const RECT bounds = windowRect(window);
    POINT client { bounds.left + point.x, bounds.top + point.y };
    ScreenToClient(window, &client);
    testsupport::clickAt(window, client, clicks);
}

tk::Point centre(const tk::Rect& rect)
{
    return { (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 };
}

class ShownForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerSkinFormsClasses();
        form = std::make_unique<tk::Form>();
        form->setBounds(40, 40, 760, 300);
        form->setText(russianAlphabet);
        controller = new FormController(form.get());
        form->show();
        testsupport::bringToFront(form->handle());
        tk::test::pumpFor(200);
        window = form->handle();
    }
    void TearDown() override
    {
        mouseAt({ 2, 2 });
        form.reset();
        tk::test::pumpFor(50);
    }
    tk::Rect buttonRect(StdCommand command)
    {
        controller->objects().captionRect();
        return controller->objects().findButton(command)->rect();
    }

    std::unique_ptr<tk::Form> form;
    FormController* controller { nullptr };
    HWND window { nullptr };
};

TEST_F(ShownForm, ShowsTheDefaultFrame)
{
    // The system draws no caption buttons of its own.
    EXPECT_TRUE(form->borderIcons().empty());
    const RECT bounds = windowRect(window);
    POINT origin {};
    ClientToScreen(window, &origin);
    EXPECT_EQ(origin.x - bounds.left, 3);
    EXPECT_EQ(origin.y - bounds.top, 22);
    RECT client {};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 760 - 6);
    EXPECT_EQ(client.bottom, 300 - 25);

    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF outline = GetSysColor(COLOR_3DDKSHADOW);
    EXPECT_EQ(screenPixel(bounds.left, bounds.top + 100), outline);
    EXPECT_EQ(screenPixel(bounds.right - 1, bounds.top + 100), outline);
    EXPECT_EQ(screenPixel(bounds.left + 1, bounds.top + 100), face);
    EXPECT_EQ(screenPixel(bounds.left + 2, bounds.bottom - 3), face);

    // The caption text, centred in the caption rectangle between the system-menu button and
    // the roll-up button by the width the font measures for it.
    const tk::Rect caption = controller->objects().captionRect();
    tk::Bitmap measure;
    measure.setSize(1, 1);
    measure.canvas().font().assign(controller->captionFont());
    const int textWidth = measure.canvas().textWidth(russianAlphabet);
    ASSERT_LT(textWidth, caption.width()) << "the caption must fit for this test";
    int first = -1;
    int last = -1;
    for (int x = caption.left; x < caption.right; ++x) {
        for (int y = 4; y < caption.bottom; ++y) {
            if (screenPixel(bounds.left + x, bounds.top + y) != face) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    ASSERT_GE(first, 0) << "no caption text on the screen";
    // The text's advance, as measured, is centred: the ink starts where it says and ends
    // within it (the advance reaches past the last glyph's ink).
    const int start = caption.left + (caption.width() - textWidth) / 2;
    EXPECT_NEAR(first, start, 2);
    EXPECT_LE(last, start + textWidth);
    EXPECT_GT(last, start + textWidth * 9 / 10);

    // Every default button but the tray's, with its glyph in the text colour.
    for (StdCommand command : { StdCommand::Close, StdCommand::Maximize, StdCommand::Minimize, StdCommand::RollUp,
             StdCommand::SysMenu }) {
        const tk::Rect rect = buttonRect(command);
        int ink = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                ink += screenPixel(bounds.left + x, bounds.top + y) == GetSysColor(COLOR_BTNTEXT);
        EXPECT_GT(ink, 4) << static_cast<int>(command);
    }
    EXPECT_FALSE(controller->objects().findButton(StdCommand::MinimizeToTray)->isVisible());
}

TEST_F(ShownForm, AnswersHitTestsAndQueries)
{
    const RECT bounds = windowRect(window);
    const auto hitAt = [&](tk::Point point) {
        return SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(bounds.left + point.x, bounds.top + point.y));
    };
    EXPECT_EQ(hitAt(centre(buttonRect(StdCommand::Close))), hit::Object);
    EXPECT_EQ(hitAt({ 300, 10 }), HTCAPTION);
    EXPECT_EQ(hitAt({ 300, 150 }), HTCLIENT);
    EXPECT_EQ(hitAt({ 0, 150 }), HTLEFT);
    EXPECT_EQ(hitAt({ 759, 299 }), HTBOTTOMRIGHT);
    EXPECT_EQ(SendMessageW(window, msg::QuerySkinSupport, 0, 0), 0x3235);
    // The system never paints its own caption over the controller's.
    EXPECT_EQ(SendMessageW(window, WM_NCACTIVATE, FALSE, 0), 1);
    EXPECT_FALSE(controller->isFormActive());
    SendMessageW(window, WM_NCACTIVATE, TRUE, 0);
}

TEST_F(ShownForm, HotButtonShowsItsFrame)
{
    const tk::Rect close = buttonRect(StdCommand::Close);
    const RECT bounds = windowRect(window);
    const tk::Point middle = centre(close);
    mouseAt({ bounds.left + middle.x, bounds.top + middle.y });
    ASSERT_TRUE(tk::test::pumpUntil([&] { return controller->objects().findButton(StdCommand::Close)->isHot(); }, 2000));
    tk::test::pumpFor(50);
    EXPECT_EQ(screenPixel(bounds.left + close.left, bounds.top + close.top + 5), 0xB76B3Bu);
    EXPECT_EQ(screenPixel(bounds.left + close.left + 1, bounds.top + close.top + 1), 0xF3D4C1u);
    // Leaving the window lets the button go.
    mouseAt({ bounds.left + 300, bounds.bottom + 40 });
    EXPECT_TRUE(tk::test::pumpUntil([&] { return !controller->objects().findButton(StdCommand::Close)->isHot(); }, 2000));
}

TEST_F(ShownForm, CaptionButtonsDoWhatTheySay)
{
    const RECT normal = windowRect(window);

    clickFrame(window, centre(buttonRect(StdCommand::Maximize)));
    ASSERT_TRUE(tk::test::pumpUntil([&] { return controller->windowState() == FormWindowState::Maximized; }, 2000));
    EXPECT_EQ(windowRect(window), test::maximizedArea());
    clickFrame(window, centre(buttonRect(StdCommand::Maximize)));
    ASSERT_TRUE(tk::test::pumpUntil([&] { return controller->windowState() == FormWindowState::Normal; }, 2000));
    EXPECT_EQ(windowRect(window), normal);

    clickFrame(window, centre(buttonRect(StdCommand::RollUp)));
    ASSERT_TRUE(tk::test::pumpUntil([&] { return controller->rolledUp(); }, 2000));
    EXPECT_EQ(windowRect(window).bottom - windowRect(window).top, 25);
    clickFrame(window, centre(buttonRect(StdCommand::RollUp)));
    ASSERT_TRUE(tk::test::pumpUntil([&] { return !controller->rolledUp(); }, 2000));
    EXPECT_EQ(windowRect(window), normal);

    clickFrame(window, centre(buttonRect(StdCommand::Minimize)));
    ASSERT_TRUE(tk::test::pumpUntil([&] { return IsIconic(window) != FALSE; }, 2000));
    controller->setWindowState(FormWindowState::Normal);
    tk::test::pumpFor(100);
    EXPECT_FALSE(IsIconic(window));
    testsupport::bringToFront(window);
    tk::test::pumpFor(100);

    // A double click on the caption maximizes a sizable frame.
    clickFrame(window, { 200, 10 }, 2);
    ASSERT_TRUE(tk::test::pumpUntil([&] { return controller->windowState() == FormWindowState::Maximized; }, 2000));
    controller->setWindowState(FormWindowState::Normal);

    bool closed = false;
    form->onClose = [&](tk::Persistent*, tk::CloseAction&) { closed = true; };
    clickFrame(window, centre(buttonRect(StdCommand::Close)));
    ASSERT_TRUE(tk::test::pumpUntil([&] { return closed; }, 2000));
    // The close button came up before the form closed.
    EXPECT_FALSE(controller->objects().findButton(StdCommand::Close)->isDown());
}

TEST_F(ShownForm, APressReleasedElsewhereRunsNothing)
{
    const RECT bounds = windowRect(window);
    const tk::Point close = centre(buttonRect(StdCommand::Close));
    bool closed = false;
    form->onClose = [&](tk::Persistent*, tk::CloseAction&) { closed = true; };
    drag({ bounds.left + close.x, bounds.top + close.y }, { bounds.left + 300, bounds.top + 150 });
    tk::test::pumpFor(100);
    EXPECT_FALSE(closed);
    EXPECT_FALSE(controller->objects().findButton(StdCommand::Close)->isDown());
    EXPECT_TRUE(IsWindowVisible(window));
}

TEST_F(ShownForm, SizingStopsAtTheMinimum)
{
    controller->setMinWidth(300);
    controller->setMinHeight(150);
    const RECT bounds = windowRect(window);
    drag({ bounds.right - 1, bounds.bottom - 1 }, { bounds.left + 50, bounds.top + 50 });
    const RECT sized = windowRect(window);
    EXPECT_EQ(sized.right - sized.left, 300);
    EXPECT_EQ(sized.bottom - sized.top, 150);
}

TEST_F(ShownForm, SizingStopsAtTheMaximum)
{
    controller->setMaxWidth(800);
    controller->setMaxHeight(400);
    const RECT bounds = windowRect(window);
    drag({ bounds.right - 1, bounds.bottom - 1 }, { bounds.right + 200, bounds.bottom + 250 });
    // The system's sizing loop keeps the pointer inside an exclusive bound: grabbed on the
    // last pixel of the frame, it stops one pixel short of the maximum.
    const RECT sized = windowRect(window);
    EXPECT_GE(sized.right - sized.left, 799);
    EXPECT_LE(sized.right - sized.left, 800);
    EXPECT_GE(sized.bottom - sized.top, 399);
    EXPECT_LE(sized.bottom - sized.top, 400);

    // Client limits become frame limits.
    controller->setSizeLimits({ .minClientWidth = 200, .minClientHeight = 100 });
    MINMAXINFO info {};
    SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 206);
    EXPECT_EQ(info.ptMinTrackSize.y, 125);
}

TEST_F(ShownForm, WithoutLimitsTheFrameKeepsItsCaption)
{
    const RECT bounds = windowRect(window);
    drag({ bounds.right - 1, bounds.bottom - 1 }, { bounds.left + 10, bounds.top + 5 });
    const RECT sized = windowRect(window);
    EXPECT_EQ(sized.right - sized.left, 120);
    EXPECT_EQ(sized.bottom - sized.top, 25);
}

TEST_F(ShownForm, TheCaptionDragsTheFrame)
{
    const RECT bounds = windowRect(window);
    drag({ bounds.left + 200, bounds.top + 10 }, { bounds.left + 300, bounds.top + 60 });
    const RECT moved = windowRect(window);
    EXPECT_EQ(moved.left - bounds.left, 100);
    EXPECT_EQ(moved.top - bounds.top, 50);
}

// A short-cut handler of the form's own, to see that the controller hands it back.
int formShortCuts = 0;

TEST(FormController, DeletedBeforeItsFormLeavesNothingBehind)
{
    registerSkinFormsClasses();
    tk::Form form;
    form.setBounds(60, 60, 300, 200);
    form.onShortCut = [](tk::Persistent*, WORD, tk::ShiftState, bool&) { ++formShortCuts; };
    // The window's procedure, a full pointer: the controller hooks in through the toolkit's
    // own procedure and never replaces (or truncates) it.
    const LONG_PTR procedure = GetWindowLongPtrW(form.handle(), GWLP_WNDPROC);
    auto* controller = new FormController(&form);
    EXPECT_EQ(GetWindowLongPtrW(form.handle(), GWLP_WNDPROC), procedure);
    int controllerShortCuts = 0;
    controller->onShortCut = [&](tk::Persistent*, WORD, tk::ShiftState, bool&) { ++controllerShortCuts; };
    form.show();
    tk::test::pumpFor(100);
    form.isShortCut('K', {});
    EXPECT_EQ(controllerShortCuts, 1);
    EXPECT_EQ(formShortCuts, 1);

    delete controller;
    tk::test::pumpFor(50);
    EXPECT_EQ(GetWindowLongPtrW(form.handle(), GWLP_WNDPROC), procedure);
    formShortCuts = 0;
    form.isShortCut('K', {});
    EXPECT_EQ(controllerShortCuts, 1);
    EXPECT_EQ(formShortCuts, 1);
    // The system's own frame and handling are back, and no region is left on the window.
    POINT origin {};
    ClientToScreen(form.handle(), &origin);
    EXPECT_EQ(SendMessageW(form.handle(), WM_NCHITTEST, 0, MAKELPARAM(origin.x + 10, origin.y + 10)), HTCLIENT);
    EXPECT_NE(SendMessageW(form.handle(), msg::QuerySkinSupport, 0, 0), 0x3235);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(form.handle(), region), ERROR);
    DeleteObject(region);
}

// A short-cut handler that deletes the controller has taken the key, which then goes nowhere
// else.
TEST(FormController, ShortCutHandlerDeletingItTakesTheKey)
{
    registerSkinFormsClasses();
    tk::Form form;
    form.setBounds(60, 60, 300, 200);
    auto* controller = new FormController(&form);
    const tk::ComponentWatch<FormController> alive(controller);
    controller->onShortCut = [controller](tk::Persistent*, WORD, tk::ShiftState, bool&) { delete controller; };
    form.show();
    tk::test::pumpFor(100);
    EXPECT_TRUE(form.isShortCut('K', {}));
    EXPECT_FALSE(alive);
}

// A derived form whose OnDestroy reads its own members and its controller.
class DialogForm : public tk::Form {
public:
    explicit DialogForm(std::wstring* seen)
    {
        controller = new FormController(this);
        onDestroy = [this, seen](tk::Persistent*) {
            *seen = title + (controller->form() == this ? L" with its controller" : L" without");
        };
    }
    std::wstring title { L"Диалог" };
    FormController* controller { nullptr };
};

TEST(FormController, GoesWithItsFormHoweverTheFormIsDestroyed)
{
    registerSkinFormsClasses();
    std::wstring seen;
    auto* dialog = new DialogForm(&seen);
    dialog->setBounds(80, 80, 300, 200);
    dialog->show();
    tk::test::pumpFor(100);
    HWND window = dialog->handle();
    // A pointer over a button starts the controller's mouse timer, which must not outlive it.
    const RECT bounds = windowRect(window);
    mouseAt({ bounds.right - 12, bounds.top + 12 });
    tk::test::pumpFor(100);
    delete dialog;
    EXPECT_EQ(seen, L"Диалог with its controller");
    EXPECT_FALSE(IsWindow(window));
    tk::test::pumpFor(200);

    // Released the way a closing form is.
    auto* released = new DialogForm(&seen);
    released->show();
    tk::test::pumpFor(50);
    seen.clear();
    released->release();
    ASSERT_TRUE(tk::test::pumpUntil([&] { return !seen.empty(); }, 2000));
    EXPECT_EQ(seen, L"Диалог with its controller");
    mouseAt({ 2, 2 });
}

// As a form goes, its controller lets go of it: the frame it drew goes, and the form's or the
// controller's handlers that this runs (the caption's paint, the form's new size) delete a
// component the form owns after the controller, which the form then no longer tells that it goes.
TEST(FormController, HandlersAsItLetsGoOfItsGoingFormMayDeleteALaterComponent)
{
    const testsupport::GuardEveryBlock guardEveryBlock;
    registerSkinFormsClasses();
    auto* form = new tk::Form;
    form->setBounds(60, 60, 300, 200);
    auto* controller = new FormController(form);
    const tk::ComponentWatch<tk::Component> later(new tk::Component(form));
    form->show();
    tk::test::pumpFor(100);
    int calls = 0;
    const auto deleteLater = [&] {
        ++calls;
        delete later.get();
    };
    test::onLettingGo(*form, *controller, deleteLater);

    delete form;

    EXPECT_GE(calls, 1);
    EXPECT_FALSE(later);
    tk::test::pumpFor(50);
}

TEST(FormController, NeedsAFormAsItsOwner)
{
    tk::Component owner;
    EXPECT_THROW(FormController { &owner }, tk::Exception);
    EXPECT_EQ(owner.componentCount(), 0);
}

} // namespace
} // namespace skin
