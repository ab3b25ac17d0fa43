/*
 * Checks that a combo box and its system window agree on text and index, and that onChange fires
 * for the user's actions but not for changes made by code. ComboForm builds the shown form and
 * logs each change; the tests compare that log with values read straight from the window.
 */
#include "GuiTestSupport.h"

#include "toolkit/gui/ComboBox.h"
#include "toolkit/gui/Form.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace tk;

// A shown form with one combo box that records the text and item index of each change.
struct ComboForm {
    // The handler captures this, so a ComboForm must stay where it was built.
    explicit ComboForm(ComboStyle style)
    {
        form.setBounds(0, 0, 300, 200);
        combo = test::place<ComboBox>(form, 10, 10, 150, 21);
        combo->setComboStyle(style);
        combo->items().add("Front");
        combo->items().add("Rear");
        combo->items().add("Both");
        combo->onChange = [this](Persistent* sender) {
            EXPECT_EQ(sender, combo);
            changes.push_back({ combo->text(), combo->itemIndex() });
        };
        form.show();
        test::pumpFor(20);
    }
    std::wstring shownText() const
    {
        std::wstring text(64, L'\0');
        // Cut to the length the system reports; the buffer holds at most 63 characters and the
        // terminator.
        text.resize(static_cast<size_t>(GetWindowTextW(combo->handle(), text.data(), 64)));
        return text;
    }
    // The system answers -1 when nothing is selected, the same value the control uses for no item.
    int shownIndex() const { return static_cast<int>(SendMessageW(combo->handle(), CB_GETCURSEL, 0, 0)); }

    struct Change {
        std::wstring text;
        int itemIndex;
        bool operator==(const Change&) const = default;
    };
    Form form;
    ComboBox* combo { nullptr };
    std::vector<Change> changes;
};

TEST(ComboBox, CodeThatSetsTheIndexOrTextShowsItAndFiresNothing)
{
    for (ComboStyle style : { ComboStyle::DropDownList, ComboStyle::DropDown, ComboStyle::Simple }) {
        SCOPED_TRACE(static_cast<int>(style));
        ComboForm f(style);
        f.combo->setItemIndex(1);
        EXPECT_EQ(f.combo->text(), L"Rear");
        EXPECT_EQ(f.shownIndex(), 1);
        EXPECT_EQ(f.shownText(), L"Rear");
        // Text equal to an item selects that item: "Both" gives index 2.
        f.combo->setText(L"Both");
        EXPECT_EQ(f.combo->itemIndex(), 2);
        EXPECT_EQ(f.shownIndex(), 2);
        f.combo->setItemIndex(-1);
        EXPECT_EQ(f.combo->text(), L"");
        EXPECT_EQ(f.shownIndex(), -1);
        f.combo->items().add("Neither");
        // Pumping lets a notification still in the queue arrive before the log is checked for
        // being empty.
        test::pumpFor(20);
        EXPECT_TRUE(f.changes.empty()) << f.changes.size() << " changes";
    }
}

TEST(ComboBox, TextNotInTheListIsShownInAnEditFieldOnly)
{
    ComboForm withEdit(ComboStyle::DropDown);
    withEdit.combo->setItemIndex(0);
    withEdit.combo->setText(L"Middle");
    EXPECT_EQ(withEdit.combo->itemIndex(), -1);
    EXPECT_EQ(withEdit.shownText(), L"Middle");

    ComboForm listOnly(ComboStyle::DropDownList);
    listOnly.combo->setItemIndex(0);
    listOnly.combo->setText(L"Middle");
    // A list without an edit field cannot show foreign text, so the call leaves the earlier choice
    // as it was.
    EXPECT_EQ(listOnly.combo->itemIndex(), 0);
    EXPECT_EQ(listOnly.combo->text(), L"Front");
    EXPECT_TRUE(withEdit.changes.empty() && listOnly.changes.empty());
}

TEST(ComboBox, UserPickFromTheListFiresOneChange)
{
    ComboForm f(ComboStyle::DropDownList);
    test::pickItem(*f.combo, 2);
    EXPECT_EQ(f.changes, (std::vector<ComboForm::Change> { { L"Both", 2 } }));
    int selects = 0;
    // Attached after the first pick, so it counts the second alone.
    f.combo->onSelect = [&](Persistent*) { ++selects; };
    test::pickItem(*f.combo, 0);
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(f.changes.size(), 2u);
    EXPECT_EQ(f.combo->itemIndex(), 0);
}

TEST(ComboBox, UserPickByKeyboardFiresOneChange)
{
    ComboForm f(ComboStyle::DropDownList);
    // Set by code, this adds nothing to the log; the Down key then moves from 0 to 1 as the sole
    // change.
    f.combo->setItemIndex(0);
    f.combo->setFocus();
    SendMessageW(f.combo->handle(), WM_KEYDOWN, VK_DOWN, 0);
    test::pumpFor(20);
    EXPECT_EQ(f.changes, (std::vector<ComboForm::Change> { { L"Rear", 1 } }));
    EXPECT_EQ(f.shownIndex(), 1);
}

TEST(ComboBox, TypedTextFiresAChangePerKeyAndMatchesAnItem)
{
    ComboForm f(ComboStyle::DropDown);
    f.combo->setItemIndex(0);
    test::typeText(*f.combo, L"Re");
    // A prefix is not a match: "R" and "Re" both leave the index at -1, and it becomes 1 once the
    // whole of "Rear" is there.
    EXPECT_EQ(f.changes, (std::vector<ComboForm::Change> { { L"R", -1 }, { L"Re", -1 } }));
    test::typeText(*f.combo, L"Rear");
    EXPECT_EQ(f.changes.back(), (ComboForm::Change { L"Rear", 1 }));
    test::typeText(*f.combo, L"");
    EXPECT_EQ(f.changes.back(), (ComboForm::Change { L"", -1 }));
}

} // namespace
