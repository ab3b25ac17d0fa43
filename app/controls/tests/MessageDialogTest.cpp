/*
 * Tests a modal message box from inside its own loop. messageDlg() does not return while the box
 * is open, so the checks run in a timer callback that finds the window, inspects it and closes it;
 * only then does the test see the result. Each callback passed to showAndInspect() therefore has
 * to end the dialog itself.
 */
#include "HostForm.h"

#include "toolkit/graphics/Color.h"
#include "toolkit/gui/ControlFont.h"
#include "toolkit/gui/Label.h"
#include "toolkit/gui/SpeedButton.h"
#include "toolkit/gui/Timer.h"

#include <gtest/gtest.h>

namespace {

using apptest::HostForm;
using Dialog = app::MessageDialog;

// Runs `inspect` on the message window once it is shown (from a timer of the host form,
// as the modal loop runs), then answers what messageDlg returned.
int showAndInspect(HostForm& form, const std::wstring& text, const std::function<void(tk::Form&)>& inspect)
{
    auto& messages = form.get<Dialog>("Messages");
    tk::Timer timer;
    timer.setInterval(50);
    timer.onTimer = [&](tk::Persistent*) {
        // If no modal window is visible yet, the timer stays enabled and the search repeats at the
        // next tick, 50 ms later.
        for (tk::Form* shown : tk::application().forms())
            if (shown->modal() && shown->visible()) {
                // Stopped before the inspection, so a later tick cannot start a second one.
                timer.setEnabled(false);
                inspect(*shown);
                // Leaves the loop at once, since the inspection may have closed the window and
                // changed the list being walked.
                return;
            }
    };
    timer.setEnabled(true);
    return messages.messageDlg(text, Dialog::Type::Information, Dialog::buttonSet(Dialog::Button::Yes), 0);
}

TEST(MessageDialog, ShowsTheInformationBoxWithTheMessageAndOneYesButton)
{
    HostForm form;
    const std::wstring text = L"Сохранено.";
    // Were messageDlg() to return without showing a window, none of the checks in the callback
    // would run; this flag turns that into a failure.
    bool inspected = false;
    const int result = showAndInspect(form, text, [&](tk::Form& dialog) {
        inspected = true;
        EXPECT_EQ(dialog.caption(), L"Information");
        auto* label = dynamic_cast<tk::Label*>(dialog.findComponent("Message"));
        auto* yes = dynamic_cast<tk::SpeedButton*>(dialog.findComponent("Yes"));
        ASSERT_TRUE(label && yes);
        EXPECT_EQ(label->caption(), text);
        EXPECT_EQ(label->font().height(), -16);
        EXPECT_EQ(label->font().color(), tk::colors::Blue);
        EXPECT_TRUE(label->font().style().contains(tk::FontStyle::Bold));
        EXPECT_EQ(yes->caption(), L"&Yes");
        EXPECT_EQ(yes->font().color(), tk::colors::Blue);
        int buttons = 0;
        for (tk::Control* control : dialog.controls())
            buttons += dynamic_cast<tk::SpeedButton*>(control) ? 1 : 0;
        EXPECT_EQ(buttons, 1);

        // Centred on the screen's work area.
        RECT area {};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        RECT window {};
        GetWindowRect(dialog.handle(), &window);
        // Halving whole pixel sums can move a centre slightly, hence the tolerance of 2.
        EXPECT_NEAR((window.left + window.right) / 2, (area.left + area.right) / 2, 2);
        EXPECT_NEAR((window.top + window.bottom) / 2, (area.top + area.bottom) / 2, 2);

        yes->click();
    });
    EXPECT_TRUE(inspected);
    EXPECT_EQ(result, tk::modal::Yes);
    for (tk::Form* shown : tk::application().forms())
        EXPECT_NE(shown->caption(), L"Information") << "the message window is freed";
}

TEST(MessageDialog, EnterPressesYesAndTheCloseBoxCancels)
{
    HostForm form;
    EXPECT_EQ(showAndInspect(form, L"Удалено.",
                  [](tk::Form& dialog) { SendMessageW(dialog.handle(), WM_KEYDOWN, VK_RETURN, 0); }),
        tk::modal::Yes);
    // Closing the window answers Cancel even though Yes is the only button requested.
    EXPECT_EQ(showAndInspect(form, L"Удалено.", [](tk::Form& dialog) { dialog.close(); }), tk::modal::Cancel);
}

} // namespace
