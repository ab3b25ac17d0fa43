/*
 * Runs the application object, its message loop and timers against real windows. Input is posted
 * to the thread's queue, and the test then pumps until a handler's effect shows. The application
 * object is shared between the tests, so hooks, listeners, icons and forms have to be gone when a
 * test ends. Several tests delete forms or controls from inside a handler under a heap that makes
 * a touch of a freed block fault.
 */
#include "FreedPageHeap.h"
#include "GuiTestSupport.h"

#include "toolkit/base/ComponentWatch.h"
#include "toolkit/base/Exception.h"
#include "toolkit/gui/CustomEdit.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/SpeedButton.h"
#include "toolkit/gui/Timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tk;

TEST(Application, ExceptionFromAHandlerReachesTheDefaultHandlerAndTheLoopGoesOn)
{
    test::ExceptionRecorder recorder;
    Form form;
    // The click goes to the form's window, in its client coordinates: (20, 20) falls inside the
    // button, which covers 10 to 50 across and 10 to 40 down.
    form.setBorderStyle(BorderStyle::None);
    form.setBounds(100, 100, 200, 100);
    auto* button = test::place<SpeedButton>(form, 10, 10, 40, 30);
    int clicks = 0;
    button->onClick = [&](Persistent*) {
        ++clicks;
        if (clicks == 1)
            throw Exception("Division by zero");
        if (clicks == 2)
            throw Abort();
    };
    form.show();
    for (int i = 0; i < 3; ++i) {
        PostMessageW(form.handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
        PostMessageW(form.handle(), WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
    }
    // Clicks one and two both throw, so the count reaches 3 only if the loop survives an ordinary
    // exception and an Abort.
    EXPECT_TRUE(test::pumpUntil([&] { return clicks == 3; }));
    // The silent abort shows nothing; the loop ran on after both.
    EXPECT_EQ(recorder.messages, (std::vector<std::string> { "Division by zero" }));
}

TEST(Application, MessageHooksRunNewestFirstAndMayBeRemovedInAnyOrder)
{
    std::vector<int> calls;
    const UINT probe = WM_APP + 11;
    const int first = application().addMessageHook([&](MSG& msg) {
        if (msg.message == probe)
            calls.push_back(1);
        return false;
    });
    // Declared ahead of the hook so that the lambda can capture its own id by reference; the id is
    // assigned once addMessageHook returns, before a message can run the hook.
    int second = 0;
    second = application().addMessageHook([&](MSG& msg) {
        if (msg.message != probe)
            return false;
        calls.push_back(2);
        // Removing itself and the older hook while running is safe.
        application().removeMessageHook(second);
        application().removeMessageHook(first);
        return false;
    });
    const int third = application().addMessageHook([&](MSG& msg) {
        if (msg.message == probe)
            calls.push_back(3);
        // Returning true ends the handling of the message. The first probe has wParam 0 and goes
        // on to the older hooks, the next has 1 and stops here.
        return msg.message == probe && msg.wParam == 1;
    });
    PostThreadMessageW(GetCurrentThreadId(), probe, 0, 0);
    application().processMessages();
    // The third hook runs first, then the second, which removes the first before its turn comes,
    // so 1 is missing.
    EXPECT_EQ(calls, (std::vector<int> { 3, 2 }));
    calls.clear();
    PostThreadMessageW(GetCurrentThreadId(), probe, 1, 0);
    application().processMessages();
    EXPECT_EQ(calls, (std::vector<int> { 3 }));
    application().removeMessageHook(third);
    // Removing an id that is already gone must do nothing.
    application().removeMessageHook(third);
}

TEST(Application, MinimizesAndRestoresAsAWhole)
{
    const testsupport::GuardEveryBlock guardEveryBlock;
    auto main = std::make_unique<Form>();
    // The test relies on its first form becoming the main form, which fails if an earlier form
    // still exists.
    ASSERT_EQ(application().mainForm(), main.get()) << "no form may outlive its test";
    auto other = std::make_unique<Form>();
    auto gone = std::make_unique<Form>();
    for (Form* form : { main.get(), other.get(), gone.get() }) {
        form->setBounds(100, 100, 200, 100);
        form->show();
    }
    std::vector<std::string> events;
    application().onMinimize = [&] { events.push_back("minimize"); };
    application().onRestore = [&] { events.push_back("restore"); };
    // Filled in after the first listener is added, which captures it by reference and so sees the
    // real id when it runs.
    int second = 0;
    const int first = application().addRestoreListener([&] {
        events.push_back("first");
        // Removing itself and a later listener while running is safe.
        application().removeRestoreListener(second);
    });
    second = application().addRestoreListener([&] { events.push_back("second"); });

    application().minimize();
    // A repeated minimize must change nothing: the list checked below holds a single "minimize".
    application().minimize();
    EXPECT_TRUE(application().minimized());
    // The main form becomes an icon, while the other forms are hidden outright.
    EXPECT_TRUE(IsIconic(main->handle()));
    EXPECT_FALSE(IsWindowVisible(other->handle()));
    // A form destroyed while hidden is not shown again.
    gone.reset();
    application().restore();
    EXPECT_FALSE(application().minimized());
    EXPECT_FALSE(IsIconic(main->handle()));
    EXPECT_TRUE(IsWindowVisible(other->handle()));
    // The "second" entry is absent because the first listener removed that one during the same
    // round of calls.
    EXPECT_EQ(events, (std::vector<std::string> { "minimize", "restore", "first" }));

    // The system minimizing and restoring the main form does the same.
    events.clear();
    ShowWindow(main->handle(), SW_MINIMIZE);
    EXPECT_TRUE(application().minimized());
    ShowWindow(main->handle(), SW_RESTORE);
    EXPECT_FALSE(application().minimized());
    // In this round the first listener again removes an id that no longer exists, which has to be
    // harmless.
    EXPECT_EQ(events, (std::vector<std::string> { "minimize", "restore", "first" }));
    application().removeRestoreListener(first);
    // The application outlives the test, and these handlers refer to its local list, so they must
    // not stay behind.
    application().onMinimize = nullptr;
    application().onRestore = nullptr;
}

TEST(Application, MinimizeHidesEveryFormAlsoWhenAHandlerDeletesOne)
{
    const testsupport::GuardEveryBlock guardEveryBlock;
    auto main = std::make_unique<Form>();
    ASSERT_EQ(application().mainForm(), main.get()) << "no form may outlive its test";
    // The forms in the order they were made: hiding the active one deletes one hidden before.
    auto gone = std::make_unique<Form>();
    auto active = std::make_unique<Form>();
    auto later = std::make_unique<Form>();
    auto last = std::make_unique<Form>();
    for (Form* form : { main.get(), gone.get(), active.get(), later.get(), last.get() }) {
        form->setBounds(100, 100, 200, 100);
        form->show();
    }
    SetActiveWindow(active->handle());
    ASSERT_EQ(GetActiveWindow(), active->handle());
    // Hiding the active form deactivates it, so this deletes another form while minimize() is
    // still going through the forms. The later forms must be hidden all the same.
    active->onDeactivate = [&](Persistent*) { gone.reset(); };

    application().minimize();
    EXPECT_EQ(gone, nullptr);
    for (Form* form : { active.get(), later.get(), last.get() })
        EXPECT_FALSE(IsWindowVisible(form->handle()));
    active->onDeactivate = NotifyEvent();
    application().restore();
    // The deletion must not cost the remaining forms their place among those to show again.
    for (Form* form : { active.get(), later.get(), last.get() })
        EXPECT_TRUE(IsWindowVisible(form->handle()));
}

TEST(Application, IconDefaultsToTheSystemsApplicationIcon)
{
    HICON standard = LoadIconW(nullptr, IDI_APPLICATION);
    EXPECT_EQ(application().iconHandle(), standard);
    // The copy has a handle of its own, so the comparisons below can tell it from the shared
    // system icons.
    HICON own = CopyIcon(LoadIconW(nullptr, IDI_INFORMATION));
    application().setIcon(own, true);
    EXPECT_EQ(application().iconHandle(), own);
    EXPECT_EQ(application().icon().handle(), own);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(application().handle(), WM_GETICON, ICON_BIG, 0)), own);
    application().setIcon(nullptr, false);
    EXPECT_EQ(application().iconHandle(), standard);
    // Without an icon of its own the window answers 0, although iconHandle() still falls back to
    // the system's icon.
    EXPECT_EQ(SendMessageW(application().handle(), WM_GETICON, ICON_BIG, 0), 0);
}

TEST(Application, ActiveFormFollowsActivationAndNeverOutlivesItsForm)
{
    const testsupport::GuardEveryBlock guardEveryBlock;
    auto first = std::make_unique<Form>();
    first->setCaption(L"Съешь же ещё этих мягких французских булок");
    first->setBounds(20, 20, 300, 200);
    Form second;
    second.setCaption(L"да выпей чаю");
    second.setBounds(360, 20, 300, 200);
    first->show();
    second.show();
    SetActiveWindow(first->handle());
    // Pumps rather than checking at once, so activation messages still in the queue get handled
    // first.
    EXPECT_TRUE(test::pumpUntil([&] { return application().activeForm() == first.get(); }));
    SetActiveWindow(second.handle());
    EXPECT_TRUE(test::pumpUntil([&] { return application().activeForm() == &second; }));
    // Another program taking the activation leaves the last active form in place.
    SendMessageW(second.handle(), WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(application().activeForm(), &second);

    SetActiveWindow(first->handle());
    ASSERT_TRUE(test::pumpUntil([&] { return application().activeForm() == first.get(); }));
    // Kept for comparing addresses only; it dangles after the reset and must not be dereferenced.
    Form* const gone = first.get();
    first.reset();
    test::pumpFor(20);
    // Which form is active next is left open; what counts is that the pointer to the deleted one
    // is dropped.
    EXPECT_NE(application().activeForm(), gone);
}

TEST(Application, ClickOnASpeedButtonRunsItsHandlerThroughTheQueue)
{
    Form form;
    form.setBorderStyle(BorderStyle::None);
    form.setBounds(10, 10, 120, 60);
    auto* button = test::place<SpeedButton>(form, 60, 10, 40, 40);
    button->setGroupIndex(1);
    auto* other = test::place<SpeedButton>(form, 10, 10, 40, 40);
    // Sharing a group index makes the two buttons exclusive: clicking one has to release the
    // other, which starts out down.
    other->setGroupIndex(1);
    other->setDown(true);
    Persistent* sender = nullptr;
    button->onClick = [&](Persistent* s) { sender = s; };
    form.show();
    // The point (70, 20) lies in the button that covers 60 to 100 across, clear of the other,
    // which ends at 50.
    PostMessageW(form.handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(70, 20));
    PostMessageW(form.handle(), WM_LBUTTONUP, 0, MAKELPARAM(70, 20));
    EXPECT_TRUE(test::pumpUntil([&] { return sender != nullptr; }));
    EXPECT_EQ(sender, button);
    EXPECT_TRUE(button->down());
    EXPECT_FALSE(other->down());
}

// A dialog key (Tab) asks the focused control for the keys it wants before the form may move the
// focus; a window procedure a program put in front of the control's deletes, as it is asked, the
// form, the control, or the form once it has moved the control onto another form: the key goes no
// further, and what went is not touched.
TEST(Application, ADialogKeyWhoseControlsAnswerDeletesTheFormOrTheControlGoesNoFurther)
{
    const testsupport::GuardEveryBlock guardEveryBlock;
    enum class Deleted { Form, Control, FormLeftByTheControl };
    // Both questions put to the control are combined with the three deletions, giving six runs,
    // each with new forms and controls.
    for (const UINT asked : { static_cast<UINT>(cm::WantSpecialKey), static_cast<UINT>(WM_GETDLGCODE) }) {
        for (const Deleted deleted : { Deleted::Form, Deleted::Control, Deleted::FormLeftByTheControl }) {
            SCOPED_TRACE(testing::Message() << asked << ", " << static_cast<int>(deleted));
            Form elsewhere;
            auto* form = new Form;
            // The watches turn null on deletion, which lets the checks ask what is left without
            // touching freed memory.
            const ComponentWatch<Form> formAlive(form);
            form->setBounds(100, 100, 200, 100);
            // Owned by the other form, so that it outlives this one once it has moved there.
            auto* edit = new Edit(&elsewhere);
            edit->setParent(form);
            edit->setBounds(10, 10, 80, 24);
            const ComponentWatch<Edit> editAlive(edit);
            auto* next = test::place<Edit>(*form, 10, 40, 80, 24);
            form->show();
            edit->setFocus();
            // Installed after the form is shown and focused, so that questions asked during that
            // time reach the original procedure and delete nothing. The pointers are captured by
            // value, and the previous procedure is kept to pass other messages on.
            edit->setWindowProc([=, &elsewhere, original = edit->windowProc()](Message& message) {
                if (message.msg != asked) {
                    original(message);
                    return;
                }
                if (deleted == Deleted::Control) {
                    // The control whose procedure is running is gone after this, so the handler
                    // returns without using it.
                    delete edit;
                    return;
                }
                if (deleted == Deleted::FormLeftByTheControl)
                    edit->setParent(&elsewhere);
                // Reached in both form cases. With the control still on the form it goes too, as a
                // child, even though another form owns it.
                delete form;
            });

            // Posted rather than sent, so that the key passes through the application's loop,
            // where dialog keys are looked at before they are dispatched.
            PostMessageW(edit->handle(), WM_KEYDOWN, VK_TAB, 0);
            application().processMessages();

            EXPECT_EQ(static_cast<bool>(formAlive), deleted == Deleted::Control);
            EXPECT_EQ(static_cast<bool>(editAlive), deleted == Deleted::FormLeftByTheControl);
            if (formAlive) {
                // The form survives when just the control was deleted; the Tab must then not have
                // moved the focus to the next edit.
                EXPECT_NE(form->activeControl(), next);
            }
            // Deletes the form left over in the control case; in the other two the watch is null
            // and the delete does nothing.
            delete formAlive.get();
        }
    }
}

TEST(Timer, FiresWhileEnabledAndReenablingDoesNotRestartIt)
{
    Timer timer;
    timer.setInterval(40);
    int ticks = 0;
    timer.onTimer = [&](Persistent*) { ++ticks; };
    // The timer runs without a call to setEnabled: an interval and a handler are enough.
    EXPECT_TRUE(timer.running());
    EXPECT_TRUE(test::pumpUntil([&] { return ticks >= 2; }));

    // Setting Enabled again on a running timer well within each interval keeps it firing;
    // a restart on every call would never let it tick. The bound only allows for a loaded
    // machine, where the loop may be slow.
    ticks = 0;
    EXPECT_TRUE(test::pumpUntil([&] {
        timer.setEnabled(true);
        return ticks >= 3;
    }, 10000));

    timer.setEnabled(false);
    // Handles a tick that may already have been queued, before the counter is cleared, so that the
    // check below counts new ticks alone.
    application().processMessages();
    ticks = 0;
    test::pumpFor(150);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(timer.running());
}

TEST(Timer, ExceptionInOnTimerReachesTheDefaultHandler)
{
    test::ExceptionRecorder recorder;
    Timer timer;
    timer.setInterval(20);
    timer.onTimer = [&](Persistent*) {
        // Stopped before the throw, so the failure does not repeat with each interval while the
        // test pumps.
        timer.setEnabled(false);
        throw Exception("Timer failed");
    };
    EXPECT_TRUE(test::pumpUntil([&] { return !recorder.messages.empty(); }));
    EXPECT_EQ(recorder.messages.front(), "Timer failed");
}

} // namespace
