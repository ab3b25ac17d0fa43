// Window states the controller carries out itself, on the screen under Wine: forms other than
// the main form minimized into slots at the bottom-left of the work area and restored, the
// main form minimizing the application, the system's minimize, roll-up, the maximized bounds,
// and caption drags by real input that restore a maximized form, snap to the work area's
// edges and hold there, and edge drags that shape the window ahead of each size. No window
// manager runs here: every move is the controller's own.

#include "ScreenPixels.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/FormsClasses.h"
#include "skin/forms/controller/FrameObjectHost.h"
#include "skin/forms/objects/CaptionButton.h"
#include "skin/forms/controller/WindowSubclass.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/Form.h"

#include "FormScreen.h"
#include "GuiTestSupport.h"
#include "RussianAlphabet.h"
#include "ScreenInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace skin {
namespace {

using test::dragThrough;
using test::windowRect;
using testsupport::russianAlphabet;
using testsupport::screenPixel;
using tk::test::pumpFor;
using tk::test::pumpUntil;

RECT workArea()
{
    RECT work {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

RECT sized(int left, int top, int width, int height) { return { left, top, left + width, top + height }; }

// A plain main form, and two skinned forms beside it that are not the main form.
class WindowStates : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerSkinFormsClasses();
        mainForm = std::make_unique<tk::Form>();
        ASSERT_EQ(tk::application().mainForm(), mainForm.get()) << "no form may outlive its test";
        mainForm->setBounds(600, 40, 200, 120);
        mainForm->show();
        first = makeForm(sized(100, 100, 400, 300));
        second = makeForm(sized(160, 140, 300, 200));
        testsupport::bringToFront(first->handle());
        pumpFor(150);
    }
    void TearDown() override
    {
        testsupport::parkMouse();
        second.reset();
        first.reset();
        mainForm.reset();
        pumpFor(50);
    }

    static std::unique_ptr<tk::Form> makeForm(const RECT& bounds)
    {
        auto form = std::make_unique<tk::Form>();
        form->setBounds(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
        form->setText(russianAlphabet);
        new FormController(form.get());
        form->show();
        return form;
    }
    static FormController& controllerOf(const std::unique_ptr<tk::Form>& form) { return *FormController::ofForm(form.get()); }
    static POINT buttonCentre(const std::unique_ptr<tk::Form>& form, StdCommand command)
    {
        const tk::Rect rect = controllerOf(form).objects().findButton(command)->rect();
        const RECT bounds = windowRect(form->handle());
        return { bounds.left + (rect.left + rect.right) / 2, bounds.top + (rect.top + rect.bottom) / 2 };
    }
    static void click(POINT screen)
    {
        INPUT inputs[] = { testsupport::screenMouseInput(screen),
            testsupport::screenMouseInput(screen, MOUSEEVENTF_LEFTDOWN),
            testsupport::screenMouseInput(screen, MOUSEEVENTF_LEFTUP) };
        SendInput(3, inputs, sizeof(INPUT));
    }

    std::unique_ptr<tk::Form> mainForm;
    std::unique_ptr<tk::Form> first;
    std::unique_ptr<tk::Form> second;
};

TEST_F(WindowStates, FormsOtherThanTheMainOneMinimizeIntoSlotsAndComeBack)
{
    const RECT work = workArea();
    const RECT firstBounds = windowRect(first->handle());
    const RECT secondBounds = windowRect(second->handle());
    int minimized = 0;
    controllerOf(first).onMinimize = [&](tk::Persistent*) { ++minimized; };

    click(buttonCentre(first, StdCommand::Minimize));
    ASSERT_TRUE(pumpUntil([&] { return controllerOf(first).windowState() == FormWindowState::Minimized; }, 2000));
    EXPECT_EQ(minimized, 1);
    EXPECT_FALSE(IsIconic(first->handle()));
    EXPECT_EQ(windowRect(first->handle()), sized(work.left, work.bottom - 25, 120, 25));
    controllerOf(second).setWindowState(FormWindowState::Minimized);
    EXPECT_EQ(windowRect(second->handle()), sized(work.left + 120, work.bottom - 25, 120, 25));
    EXPECT_EQ(controllerOf(second).normalBoundsRect(), (tk::Rect { secondBounds.left, secondBounds.top,
                                                          secondBounds.right, secondBounds.bottom }));

    // Both folded frames are on the screen, each with its outline.
    pumpFor(100);
    const COLORREF outline = GetSysColor(COLOR_3DDKSHADOW);
    EXPECT_EQ(screenPixel(work.left, work.bottom - 12), outline);
    EXPECT_EQ(screenPixel(work.left + 119, work.bottom - 12), outline);
    EXPECT_EQ(screenPixel(work.left + 120, work.bottom - 12), outline);

    // The first slot is free again once its form is back, and taken again by the next one.
    controllerOf(first).setWindowState(FormWindowState::Normal);
    EXPECT_EQ(windowRect(first->handle()), firstBounds);
    EXPECT_EQ(controllerOf(first).windowState(), FormWindowState::Normal);
    controllerOf(first).changeWindowState(FormWindowState::Minimized);
    EXPECT_EQ(windowRect(first->handle()), sized(work.left, work.bottom - 25, 120, 25));

    // The minimize button of a minimized form restores it.
    click(buttonCentre(second, StdCommand::Minimize));
    ASSERT_TRUE(pumpUntil([&] { return controllerOf(second).windowState() == FormWindowState::Normal; }, 2000));
    EXPECT_EQ(windowRect(second->handle()), secondBounds);
    controllerOf(first).doRestore();
    EXPECT_EQ(windowRect(first->handle()), firstBounds);
}

TEST_F(WindowStates, AMaximizedFormMinimizesAndComesBackToItsNormalBounds)
{
    const RECT bounds = windowRect(first->handle());
    FormController& controller = controllerOf(first);
    controller.setWindowState(FormWindowState::Maximized);
    controller.setWindowState(FormWindowState::Minimized);
    EXPECT_EQ(windowRect(first->handle()).bottom - windowRect(first->handle()).top, 25);
    controller.setWindowState(FormWindowState::Normal);
    EXPECT_EQ(windowRect(first->handle()), bounds);
}

TEST_F(WindowStates, TheSystemsRestoreOfAControllerMinimizedFormRestoresIt)
{
    const RECT bounds = windowRect(first->handle());
    controllerOf(first).setWindowState(FormWindowState::Minimized);
    SendMessageW(first->handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_EQ(controllerOf(first).windowState(), FormWindowState::Normal);
    EXPECT_EQ(windowRect(first->handle()), bounds);
}

TEST_F(WindowStates, MinimizingTheSystemsWayKeepsTheStateInForce)
{
    FormController& controller = controllerOf(second);
    controller.setMinimizeDefault(true);
    controller.setWindowState(FormWindowState::Minimized);
    ASSERT_TRUE(pumpUntil([&] { return IsIconic(second->handle()) != FALSE; }, 2000));
    EXPECT_EQ(controller.windowState(), FormWindowState::Normal);
    // The system restores it: the controller never reported it minimized, and asking for the
    // normal state brings back a window minimized again.
    SendMessageW(second->handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsIconic(second->handle()));
    EXPECT_EQ(controller.windowState(), FormWindowState::Normal);
    controller.setWindowState(FormWindowState::Minimized);
    ASSERT_TRUE(pumpUntil([&] { return IsIconic(second->handle()) != FALSE; }, 2000));
    controller.setWindowState(FormWindowState::Normal);
    EXPECT_FALSE(IsIconic(second->handle()));
}

TEST_F(WindowStates, AFormTheSystemMinimizedComesBackForTheStateAskedFor)
{
    FormController& controller = controllerOf(second);
    const RECT bounds = windowRect(second->handle());
    controller.setMinimizeDefault(true);
    const auto minimizeBySystem = [&] {
        controller.setWindowState(FormWindowState::Minimized);
        return pumpUntil([&] { return IsIconic(second->handle()) != FALSE; }, 2000);
    };

    // Maximized from the minimized window: it fills the work area and keeps its normal bounds.
    ASSERT_TRUE(minimizeBySystem());
    controller.setWindowState(FormWindowState::Maximized);
    EXPECT_FALSE(IsIconic(second->handle()));
    EXPECT_EQ(windowRect(second->handle()), test::maximizedArea());
    EXPECT_EQ(controller.normalBoundsRect(), (tk::Rect { bounds.left, bounds.top, bounds.right, bounds.bottom }));

    // Maximized and minimized by the system, it comes back to its normal bounds.
    ASSERT_TRUE(minimizeBySystem());
    EXPECT_EQ(controller.windowState(), FormWindowState::Maximized);
    controller.setWindowState(FormWindowState::Normal);
    EXPECT_FALSE(IsIconic(second->handle()));
    EXPECT_EQ(windowRect(second->handle()), bounds);
}

TEST_F(WindowStates, TheMainFormMinimizesTheApplication)
{
    auto* controller = new FormController(mainForm.get());
    int restores = 0;
    tk::application().onRestore = [&] { ++restores; };
    controller->setWindowState(FormWindowState::Minimized);
    EXPECT_TRUE(IsIconic(mainForm->handle()));
    EXPECT_TRUE(tk::application().minimized());
    EXPECT_EQ(controller->windowState(), FormWindowState::Normal);
    // The other forms hide with it and show again when the system restores it.
    EXPECT_FALSE(IsWindowVisible(first->handle()));
    EXPECT_FALSE(IsWindowVisible(second->handle()));
    ShowWindow(mainForm->handle(), SW_RESTORE);
    EXPECT_FALSE(tk::application().minimized());
    EXPECT_EQ(restores, 1);
    EXPECT_TRUE(IsWindowVisible(first->handle()));
    EXPECT_TRUE(IsWindowVisible(second->handle()));
    tk::application().onRestore = nullptr;

    // A form with minimizeApplication does the same from wherever it is.
    controllerOf(first).setMinimizeApplication(true);
    controllerOf(first).setWindowState(FormWindowState::Minimized);
    EXPECT_TRUE(tk::application().minimized());
    EXPECT_FALSE(IsWindowVisible(first->handle()));
    tk::application().restore();
    EXPECT_FALSE(IsIconic(mainForm->handle()));
    EXPECT_TRUE(IsWindowVisible(first->handle()));
}

// A handler of the state just carried out deletes the form, or only its controller: the
// controller's way and the system's way of minimizing, and maximizing, leave nothing that
// touches the freed objects.
TEST_F(WindowStates, AStateHandlerThatDeletesItsFormEndsTheChange)
{
    enum class Deleted { Form, Controller };
    struct Case {
        FormWindowState state;
        bool minimizeDefault;
        Deleted deleted;
    };
    const Case cases[] = {
        { FormWindowState::Minimized, false, Deleted::Form },
        { FormWindowState::Minimized, false, Deleted::Controller },
        { FormWindowState::Minimized, true, Deleted::Form },
        { FormWindowState::Maximized, false, Deleted::Form },
        { FormWindowState::Maximized, false, Deleted::Controller },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << static_cast<int>(c.state) << ", system's way "
                                        << c.minimizeDefault << ", deleted " << static_cast<int>(c.deleted));
        if (!first)
            first = makeForm(sized(100, 100, 400, 300));
        FormController& controller = controllerOf(first);
        controller.setMinimizeDefault(c.minimizeDefault);
        int handled = 0;
        (c.state == FormWindowState::Minimized ? controller.onMinimize : controller.onMaximize)
            = [&](tk::Persistent*) {
                  ++handled;
                  if (c.deleted == Deleted::Form)
                      first.reset();
                  else
                      delete &controller;
              };
        controller.setWindowState(c.state);
        pumpFor(50);
        EXPECT_EQ(handled, 1);
        if (first) {
            EXPECT_EQ(FormController::ofForm(first.get()), nullptr);
        }
        first.reset();
    }
}

TEST_F(WindowStates, TheRestoreListenerGoesWithItsController)
{
    // The main form's controller hears of restores from its first show on; once it is gone,
    // a restore calls nothing freed.
    auto* controller = new FormController(mainForm.get());
    mainForm->hide();
    mainForm->show();
    delete controller;
    tk::application().minimize();
    tk::application().restore();
    EXPECT_FALSE(tk::application().minimized());
}

TEST_F(WindowStates, RollUpLeavesTheCaptionAndRollsDownAsAsked)
{
    FormController& controller = controllerOf(first);
    const RECT bounds = windowRect(first->handle());
    click(buttonCentre(first, StdCommand::RollUp));
    ASSERT_TRUE(pumpUntil([&] { return controller.rolledUp(); }, 2000));
    EXPECT_EQ(windowRect(first->handle()), sized(bounds.left, bounds.top, 400, 25));
    EXPECT_EQ(controller.rollUpRealHeight(), 300);
    // A minimized form does not roll; rolled up it minimizes and comes back rolled up.
    controller.setWindowState(FormWindowState::Minimized);
    controller.applyRollUp(false);
    EXPECT_TRUE(controller.rolledUp());
    controller.setWindowState(FormWindowState::Normal);
    EXPECT_EQ(windowRect(first->handle()), sized(bounds.left, bounds.top, 400, 25));
    click(buttonCentre(first, StdCommand::RollUp));
    ASSERT_TRUE(pumpUntil([&] { return !controller.rolledUp(); }, 2000));
    EXPECT_EQ(windowRect(first->handle()), bounds);

    // With a client height asked for, the form rolls down to it.
    controller.setClientHeight(150);
    controller.applyRollUp(true);
    controller.applyRollUp(false);
    RECT client {};
    GetClientRect(first->handle(), &client);
    EXPECT_EQ(client.bottom, 150);
}

TEST_F(WindowStates, ARollUpMadeWhileMaximizedEndsWithTheMaximizedState)
{
    FormController& controller = controllerOf(first);
    const RECT bounds = windowRect(first->handle());
    using State = FormWindowState;
    // The states the rolled-up maximized form goes through before it is restored.
    const std::vector<std::vector<State>> paths { {}, { State::Minimized }, { State::Minimized, State::Maximized } };
    for (size_t path = 0; path < paths.size(); ++path) {
        controller.setWindowState(State::Maximized);
        controller.applyRollUp(true);
        ASSERT_TRUE(controller.rolledUp());
        for (const State state : paths[path])
            controller.setWindowState(state);
        controller.setWindowState(State::Normal);
        EXPECT_FALSE(controller.rolledUp()) << "path " << path;
        EXPECT_EQ(windowRect(first->handle()), bounds) << "path " << path;
        // Rolled up and down again, it keeps its normal height.
        controller.applyRollUp(true);
        controller.applyRollUp(false);
        EXPECT_EQ(windowRect(first->handle()), bounds) << "path " << path;
    }
}

TEST_F(WindowStates, FirstShownMaximizedAFormIsCentredWhenFirstRestored)
{
    auto form = std::make_unique<tk::Form>();
    form->setBounds(10, 20, 300, 200);
    auto* controller = new FormController(form.get());
    controller->setPositionInMonitor(PositionInMonitor::DesktopCenter);
    controller->setWindowState(FormWindowState::Maximized);
    form->show();
    pumpFor(50);
    EXPECT_EQ(windowRect(form->handle()), test::maximizedArea());
    controller->setWindowState(FormWindowState::Normal);
    const RECT work = workArea();
    const int left = work.left + (work.right - work.left) / 2 - 150;
    const int top = work.top + (work.bottom - work.top) / 2 - 100;
    EXPECT_EQ(windowRect(form->handle()), sized(left, top, 300, 200));
    // Only the first restore centres it.
    controller->moveForm(5, 5);
    controller->setWindowState(FormWindowState::Maximized);
    controller->setWindowState(FormWindowState::Normal);
    EXPECT_EQ(windowRect(form->handle()), sized(5, 5, 300, 200));
}

TEST_F(WindowStates, MaximizedOnAScreenWithoutTaskBarAPixelStaysFree)
{
    const RECT work = workArea();
    ASSERT_EQ(work, (RECT { 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) }))
        << "this test expects the bare screen of the test display";
    controllerOf(first).setWindowState(FormWindowState::Maximized);
    EXPECT_EQ(windowRect(first->handle()), (RECT { 1, 1, work.right - 1, work.bottom - 1 }));
    pumpFor(100);
    EXPECT_EQ(screenPixel(1, 300), GetSysColor(COLOR_3DDKSHADOW));
}

TEST_F(WindowStates, AMaximizedFormDraggedDownComesBackUnderTheCursor)
{
    FormController& controller = controllerOf(first);
    const RECT normal = windowRect(first->handle());
    controller.setWindowState(FormWindowState::Maximized);
    const RECT maximized = windowRect(first->handle());
    int restores = 0;
    controller.onRestore = [&](tk::Persistent*) { ++restores; };

    // Dragged sideways along the top it does not move.
    const POINT grab { 300, maximized.top + 10 };
    dragThrough({ grab, { 340, grab.y }, { 380, grab.y } });
    EXPECT_EQ(windowRect(first->handle()), maximized);
    EXPECT_EQ(controller.windowState(), FormWindowState::Maximized);

    dragThrough({ grab, { grab.x, grab.y + 40 }, { grab.x, grab.y + 80 }, { grab.x, grab.y + 120 } });
    EXPECT_EQ(controller.windowState(), FormWindowState::Normal);
    EXPECT_EQ(restores, 1);
    const RECT restored = windowRect(first->handle());
    EXPECT_EQ(restored.right - restored.left, normal.right - normal.left);
    EXPECT_EQ(restored.bottom - restored.top, normal.bottom - normal.top);
    // Centred across on the cursor, with the caption under it.
    EXPECT_EQ(restored.left, grab.x - (normal.right - normal.left) / 2);
    EXPECT_GT(grab.y + 120, restored.top);
    EXPECT_LT(grab.y + 120, restored.top + 22);
    pumpFor(100);
    EXPECT_EQ(screenPixel(restored.left, restored.top + 100), GetSysColor(COLOR_3DDKSHADOW));

    // Near the work area's left edge it stays inside the work area.
    controller.setWindowState(FormWindowState::Maximized);
    const POINT nearLeft { 60, maximized.top + 10 };
    dragThrough({ nearLeft, { nearLeft.x, nearLeft.y + 60 }, { nearLeft.x, nearLeft.y + 100 } });
    EXPECT_EQ(controller.windowState(), FormWindowState::Normal);
    EXPECT_EQ(windowRect(first->handle()).left, workArea().left);
}

TEST_F(WindowStates, DraggedToTheTopAFormMaximizesOnlyWhenReleasedThere)
{
    FormController& controller = controllerOf(first);
    const RECT bounds = windowRect(first->handle());
    const POINT grab { bounds.left + 200, bounds.top + 10 };
    // Above the top and back down before the release: it stays normal.
    dragThrough({ grab, { grab.x, 40 }, { grab.x, 2 }, { grab.x, 60 } });
    EXPECT_EQ(controller.windowState(), FormWindowState::Normal);
    const RECT moved = windowRect(first->handle());
    dragThrough({ { moved.left + 200, moved.top + 10 }, { moved.left + 200, 30 }, { moved.left + 200, 0 } });
    EXPECT_EQ(controller.windowState(), FormWindowState::Maximized);
    // Rolled up, the drag does not maximize.
    controller.setWindowState(FormWindowState::Normal);
    controller.applyRollUp(true);
    const RECT rolled = windowRect(first->handle());
    dragThrough({ { rolled.left + 200, rolled.top + 10 }, { rolled.left + 200, 30 }, { rolled.left + 200, 0 } });
    EXPECT_EQ(controller.windowState(), FormWindowState::Normal);
}

TEST_F(WindowStates, AMagneticEdgeHoldsUntilTheCursorPullsItAway)
{
    FormController& controller = controllerOf(first);
    controller.setMagnetic(true);
    const RECT bounds = windowRect(first->handle());
    const int grabX = bounds.left + 200;
    const int y = bounds.top + 10;
    // The cursor where the form's left edge would be at `left` when it followed the drag.
    const auto cursorFor = [&](int left) { return POINT { grabX - bounds.left + left, y }; };

    // Snapped at 3 px and pulled 3 px further: it holds at the edge.
    dragThrough({ { grabX, y }, cursorFor(30), cursorFor(3), cursorFor(0) });
    EXPECT_EQ(windowRect(first->handle()).left, 0);

    // A new drag from another point of the caption starts where the form is, not where the
    // last one snapped; pulled well past the edge, the form follows the cursor again.
    const POINT grab2 { 150, y };
    dragThrough({ grab2, { grab2.x + 2, y }, { grab2.x - 2, y }, { grab2.x - 8, y }, { grab2.x - 30, y } });
    const int left = windowRect(first->handle()).left;
    EXPECT_LT(left, -5);
    EXPECT_NEAR(grab2.x - 30 - left, grab2.x, 5);
}

// Sized by its edge with the window's contents shown at every step, the form has the shape of
// each new size before it takes that size: the window never shows cut to its former shape.
TEST_F(WindowStates, FullDragSizingShapesTheWindowAheadOfEachSize)
{
    BOOL fullDrag = FALSE;
    SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &fullDrag, 0);
    SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, TRUE, nullptr, 0);
    // The width each step is about to give the window, and the width of its shape then.
    std::vector<std::pair<int, int>> steps;
    const HWND window = first->handle();
    {
        const WindowSubclass probe(window, [&](UINT msg, WPARAM, LPARAM lParam) {
            const auto* place = reinterpret_cast<const WINDOWPOS*>(lParam);
            if (msg != WM_WINDOWPOSCHANGING || (place->flags & SWP_NOSIZE))
                return;
            HRGN region = CreateRectRgn(0, 0, 0, 0);
            RECT box {};
            if (GetWindowRgn(window, region) != ERROR)
                GetRgnBox(region, &box);
            DeleteObject(region);
            steps.emplace_back(place->cx, box.right);
        });
        const RECT bounds = windowRect(window);
        const int y = (bounds.top + bounds.bottom) / 2;
        dragThrough({ { bounds.right - 1, y }, { bounds.right + 10, y }, { bounds.right + 25, y },
            { bounds.right + 40, y } });
    }
    SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, fullDrag, nullptr, 0);
    EXPECT_EQ(windowRect(window).right - windowRect(window).left, 441);
    ASSERT_GE(steps.size(), 3u);
    for (const auto& [width, shaped] : steps)
        EXPECT_EQ(shaped, width);
}

} // namespace
} // namespace skin
