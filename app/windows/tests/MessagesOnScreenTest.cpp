// The application's messages as a user meets them: each shown by the main window in the
// message dialog of its layout, its Russian text read back from the screen, and the dialog
// ended with Enter sent to the screen.

#include "MessageDialogScreen.h"
#include "TextOnScreen.h"
#include "WindowTestSupport.h"

#include "app/Messages.h"
#include "skin/controls/SkinButton.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/gui/ControlFont.h"
#include "toolkit/gui/PageControl.h"

#include <gtest/gtest.h>

#include <string>

namespace app::test {
namespace {

using ApplicationMessages = MainWindowTest;

TEST_F(ApplicationMessages, EachShowsInTheMessageDialogWithItsTextIntact)
{
    // With no handler set, inform brings up the dialog itself, which this test needs on the
    // screen.
    window->onInform = nullptr;
    const std::string texts[] = {
        std::string(messages::noUserFullNameOnMountPage),
        std::string(messages::noModel),
        std::string(messages::offsetsBothWays),
        std::string(messages::noDesignation),
        std::string(messages::noHeight),
        std::string(messages::noAxialStiffness),
        std::string(messages::noRadialStiffness),
        std::string(messages::noUserFullName),
        std::string(messages::duplicateDesignation),
        std::string(messages::duplicateModel),
        std::string(messages::saved),
        std::string(messages::deleted),
        std::string(messages::windowPictureSaved),
        messages::noSuchModel("ЖУР-5301"),
        messages::exceptionMessage("Ошибка чтения файла «Опоры.db»: ёмкость исчерпана"),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const std::wstring expected = tk::toWide(text);
        // Becomes true once the checks have run on a dialog. Without it, a message that never
        // showed would pass, as none of the expectations inside would be reached.
        bool acted = false;
        // The first function stays inside inform until the dialog ends. The second works on the
        // dialog meanwhile and has to end it, or the first would not return.
        skin::test::whileShown(
            [&] {
                window->inform(std::string_view(text));
                return 0;
            },
            [&](skin::MessageForm& dialog) {
                EXPECT_EQ(dialog.caption(), L"Information");
                EXPECT_EQ(dialog.message()->caption(), expected);
                // The stored look of the application's dialog.
                const tk::ControlFont& font = dialog.message()->font();
                EXPECT_EQ(font.name(), L"Tahoma");
                // By the Windows font convention a negative height measures the characters,
                // without the internal leading of the line.
                EXPECT_EQ(font.height(), -16);
                EXPECT_EQ(font.color(), tk::colors::Blue);
                EXPECT_TRUE(font.style().contains(tk::FontStyle::Bold));
                auto* yes = dynamic_cast<skin::SkinButton*>(dialog.findComponent("Yes"));
                ASSERT_NE(yes, nullptr);
                EXPECT_EQ(yes->caption(), L"&Yes");
                // Enter presses the default button, which is how the key sent below ends the
                // dialog.
                EXPECT_TRUE(yes->isDefault());
                const skin::test::TextComparison shown = skin::test::compareLabelWithText(dialog, expected);
                // A blank label compared with a blank picture would also show no difference, so
                // some ink is required first.
                EXPECT_GT(shown.ink, 20);
                EXPECT_EQ(shown.differing, 0);
                testsupport::pressKey(VK_RETURN);
            },
            acted);
        EXPECT_TRUE(acted) << "no message dialog showed";
        // The dialog must be gone before the next text is shown, or the next pass could find the
        // old one.
        EXPECT_EQ(skin::test::shownMessageForm(), nullptr);
    }
}

// A message brought up with the mouse and keyboard, as its user meets it (the name typed, both
// offsets of the engine typed, the calculate button clicked): each of its words drawn whole.
TEST_F(ApplicationMessages, MessageRaisedOnScreenDrawsItsWordsWhole)
{
    window->onInform = nullptr;
    // The mounts go into the database before the window connects, so they are there when the lists
    // are first read.
    addCatalogueMounts();
    clickOnScreen("SpeedButtonПодключится");
    // Also ends on an error, so that a failed connection does not use up the whole waiting time.
    ASSERT_TRUE(tk::test::pumpUntil([&] { return part<tk::PageControl>("Закладки").showing() || !errors.empty(); }));
    typeOnScreen("EditФИО", L"Иванов И.И.");
    clickTabOnScreen("Расчёт");
    // An offset to the right and one to the left at once contradict each other, and the calculate
    // button answers with the message expected here.
    typeOnScreen("NEИправ", number("0.01"));
    typeOnScreen("NEИлев", number("0.02"));
    const std::wstring expected = tk::toWide(messages::offsetsBothWays);
    bool acted = false;
    skin::test::whileShown(
        [&] {
            clickOnScreen("SpeedButtonРасчитать");
            // The click reaches the window while messages are pumped, so the dialog opens and
            // closes within this wait. Waiting for both conditions keeps it from ending before the
            // dialog has appeared.
            tk::test::pumpUntil([&] { return acted && !skin::test::shownMessageForm(); });
            return 0;
        },
        [&](skin::MessageForm& dialog) {
            const skin::SkinStdLabel& label = *dialog.message();
            EXPECT_EQ(label.caption(), expected);
            // The label's position is relative to its parent, so the picture is taken from the
            // parent's window with the same coordinates.
            const RECT bounds { label.left(), label.top(), label.left() + label.width(), label.top() + label.height() };
            const Ink ink(screenPicture(label.parent()->handle(), bounds));
            // The label's own font serves both to place the expected words and to measure the
            // space between them.
            HFONT font = static_cast<HFONT>(label.font().handle());
            expectWordsWhole(wordsOnScreen(ink, font, expected, 0), FontMetrics(font).extent(L" "));
            testsupport::pressKey(VK_RETURN);
        },
        acted);
    EXPECT_TRUE(acted) << "no message dialog showed";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace app::test
