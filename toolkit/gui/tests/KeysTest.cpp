/*
 * Posts keys to a focused edit and checks who gets them: the menu's shortcuts, the form or the
 * edit itself. KeyForm supplies the window and the counters, and CtrlHeld wraps a press that needs
 * the modifier. Other tests check shortcut texts and accelerator letters without a window, and the
 * last ones delete forms in several ways to check that onDestroy runs once, while a derived form's
 * members are still alive.
 */
#include "FreedPageHeap.h"
#include "GuiTestSupport.h"

#include "toolkit/gui/CustomEdit.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/Label.h"
#include "toolkit/gui/MainMenu.h"
#include "toolkit/gui/ShortCut.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace tk;

// Holds the Ctrl key down for this thread while in scope.
class CtrlHeld {
public:
    CtrlHeld()
    {
        // Saved before the change, since the destructor writes the whole table back, not just the
        // Ctrl entry.
        GetKeyboardState(m_saved);
        BYTE state[256];
        GetKeyboardState(state);
        // The high bit of a key's entry marks it as down.
        state[VK_CONTROL] = 0x80;
        SetKeyboardState(state);
    }
    ~CtrlHeld() { SetKeyboardState(m_saved); }
    // A copy would write the saved state back a second time, at the end of its own scope.
    CtrlHeld(const CtrlHeld&) = delete;
    CtrlHeld& operator=(const CtrlHeld&) = delete;

private:
    BYTE m_saved[256] {};
};

// A shown form with a menu and a focused edit that counts the keys it receives.
struct KeyForm {
    // Stays the first member: the initializers below pass its address as owner. The form deletes
    // what it owns, so the plain pointers need no cleanup.
    Form form;
    Edit* edit { new Edit(&form) };
    MainMenu* menu { new MainMenu(&form) };
    MenuItem* file { new MenuItem(&form) };
    MenuItem* run { new MenuItem(&form) };
    std::vector<WORD> editKeys;
    int runs { 0 };

    KeyForm()
    {
        edit->setParent(&form);
        edit->onKeyDown = [this](Persistent*, WORD& key, ShiftState) { editKeys.push_back(key); };
        file->setCaption(L"Файл");
        run->setCaption(L"Расчёт");
        run->setShortCut(shortcut::Ctrl | 'R');
        run->onClick = [this](Persistent*) { ++runs; };
        menu->items().add(file);
        file->add(run);
        form.setMenu(menu);
        form.show();
        edit->setFocus();
    }

    void press(WORD key)
    {
        // Posted, not sent: a sent message would go straight to the edit's window procedure, past
        // the application's message loop. A posted key does not alter the thread's key state
        // either, so Ctrl stays as CtrlHeld set it. The pump handles the key before press returns,
        // while that state still holds.
        PostMessageW(edit->handle(), WM_KEYDOWN, key, 0);
        test::pumpFor(50);
    }
};

TEST(Keys, MenuShortCutRunsItsItemFromAnyControlOfTheForm)
{
    KeyForm f;
    wchar_t text[64] {};
    // Position 0 of the bar is the file item and position 0 of its submenu is run. The tab in the
    // text separates the caption from the shortcut.
    GetMenuStringW(GetSubMenu(GetMenu(f.form.handle()), 0), 0, text, 64, MF_BYPOSITION);
    EXPECT_STREQ(text, L"Расчёт\tCtrl+R");
    {
        CtrlHeld ctrl;
        f.press('R');
    }
    EXPECT_EQ(f.runs, 1);
    EXPECT_TRUE(f.editKeys.empty()) << "a shortcut's key does not reach the control";

    f.press('R');
    EXPECT_EQ(f.runs, 1) << "R without Ctrl is a plain key";
    EXPECT_EQ(f.editKeys, (std::vector<WORD> { 'R' }));

    f.run->setEnabled(false);
    {
        CtrlHeld ctrl;
        f.press('R');
    }
    EXPECT_EQ(f.runs, 1) << "a disabled item's shortcut does nothing";

    // Enabled again so that only onShortCut can be what keeps the count at 1.
    f.run->setEnabled(true);
    f.form.onShortCut = [](Persistent*, WORD key, ShiftState shift, bool& handled) {
        handled = key == 'R' && shift.contains(Shift::Ctrl);
    };
    {
        CtrlHeld ctrl;
        f.press('R');
    }
    EXPECT_EQ(f.runs, 1) << "OnShortCut took the key before the menu";
}

TEST(Keys, KeyPreviewLetsTheFormSeeAndSwallowKeysFirst)
{
    KeyForm f;
    std::vector<WORD> formKeys;
    f.form.onKeyDown = [&](Persistent*, WORD& key, ShiftState) {
        formKeys.push_back(key);
        // The key comes by reference, and zero swallows it. X is recorded before that, so the
        // form's list ends as B, X while the edit's ends as A, B.
        if (key == 'X')
            key = 0;
    };
    f.press('A');
    EXPECT_TRUE(formKeys.empty()) << "without preview only the control sees its keys";
    EXPECT_EQ(f.editKeys, (std::vector<WORD> { 'A' }));

    f.form.setKeyPreview(true);
    f.press('B');
    f.press('X');
    EXPECT_EQ(formKeys, (std::vector<WORD> { 'B', 'X' }));
    EXPECT_EQ(f.editKeys, (std::vector<WORD> { 'A', 'B' }));
}

TEST(Keys, ShortCutTextNamesModifiersAndKey)
{
    // Modifiers and key are combined into one value, so the order they are written in is lost and
    // the text has a fixed one, with Shift before Ctrl. Zero, no shortcut at all, gives an empty
    // text.
    const std::pair<ShortCut, const wchar_t*> cases[] = {
        { shortcut::Ctrl | 'S', L"Ctrl+S" },
        { shortcut::Shift | shortcut::Ctrl | VK_F5, L"Shift+Ctrl+F5" },
        { shortcut::Alt | VK_DELETE, L"Alt+Del" },
        { '7', L"7" },
        { 0, L"" },
    };
    for (const auto& [keys, text] : cases)
        EXPECT_EQ(shortCutToText(keys), text);
    EXPECT_EQ(makeShortCut('S', ShiftState(Shift::Ctrl) | Shift::Shift), shortcut::Ctrl | shortcut::Shift | 'S');
}

TEST(Keys, AltWithALabelsAcceleratorFocusesItsControl)
{
    const testsupport::GuardEveryBlock guardEveryBlock;
    KeyForm f;
    auto* other = test::place<Edit>(f.form, 0, 40, 80, 20);
    auto* label = test::place<Label>(f.form, 100, 0, 60, 20);
    label->setCaption(L"&Масса");
    label->setFocusControl(other);
    EXPECT_TRUE(f.edit->focused());
    // WM_SYSCHAR is the message for a character typed with Alt, so Alt itself need not be held.
    // The caption marks a capital letter and the key is its small form.
    PostMessageW(f.edit->handle(), WM_SYSCHAR, L'м', 0);
    test::pumpFor(50);
    EXPECT_TRUE(other->focused()) << "the accelerator matches either case";

    f.edit->setFocus();
    PostMessageW(f.edit->handle(), WM_SYSCHAR, L'с', 0);
    test::pumpFor(50);
    EXPECT_TRUE(f.edit->focused()) << "only the marked letter is the accelerator";

    // The label does not own the control it points to, so it must drop the pointer when that
    // control is deleted.
    delete other;
    EXPECT_EQ(label->focusControl(), nullptr);
}

TEST(Keys, AcceleratorIsTheLetterAfterASingleAmpersand)
{
    EXPECT_TRUE(isAccel(L'f', L"&File"));
    EXPECT_TRUE(isAccel(L'A', L"Save &as"));
    // A doubled ampersand stands for a literal one and marks nothing. In the next case the pair is
    // skipped and the single ampersand before b still counts, while one at the end of the text has
    // no letter to mark.
    EXPECT_FALSE(isAccel(L'a', L"Save &&as"));
    EXPECT_TRUE(isAccel(L'b', L"A && &b"));
    EXPECT_FALSE(isAccel(L'f', L"File&"));
}

TEST(Form, OnDestroyRunsOnceWhenTheFormGoes)
{
    const testsupport::GuardEveryBlock guardEveryBlock;
    int destroyed = 0;
    {
        Form form;
        form.onDestroy = [&](Persistent*) { ++destroyed; };
        // Called by hand, this runs the handler early; the destructor at the end of the scope must
        // not run it again.
        form.beforeDestruction();
        EXPECT_EQ(destroyed, 1);
    }
    EXPECT_EQ(destroyed, 1);

    auto* released = new Form;
    // The weights tell the outcomes apart: one call with the right sender takes the total from 1
    // to 11, a second call would make it 21, and a wrong sender 101.
    released->onDestroy = [&](Persistent* sender) { destroyed += sender == released ? 10 : 100; };
    released->show();
    released->release();
    test::pumpFor(50);
    EXPECT_EQ(destroyed, 11);
}

// A derived form whose OnDestroy handler reads its own member, which tells when it is gone.
class FormWithMember : public Form {
public:
    struct Member {
        // Members of a derived form are destroyed before the destructor of Form starts, so a
        // handler first called from there would come after this line.
        ~Member() { alive = false; }
        bool alive { true };
    };
    explicit FormWithMember(Component* owner = nullptr, std::vector<bool>* seen = nullptr)
        : Form(owner)
    {
        // The list is written to as the form goes, so it must outlive the form.
        onDestroy = [this, seen](Persistent*) { seen->push_back(member.alive); };
    }
    Member member;
};

TEST(Form, OnDestroySeesTheMembersOfADerivedFormHoweverItIsDeleted)
{
    const testsupport::GuardEveryBlock guardEveryBlock;
    std::vector<bool> seen;
    delete new FormWithMember(nullptr, &seen);
    Form* asBase = new FormWithMember(nullptr, &seen);
    delete asBase;
    {
        Form owner;
        // Left to its owner, which deletes it at the end of the scope; the next one is deleted
        // through a Component pointer before that.
        new FormWithMember(&owner, &seen);
        Component* owned = new FormWithMember(&owner, &seen);
        delete owned;
    }
    auto* released = new FormWithMember(nullptr, &seen);
    released->show();
    released->release();
    test::pumpFor(50);
    // One true for each of the five forms: deleted by its own type, through Form, through
    // Component, by its owner and by release. A missed or repeated call would change the length,
    // and a late one the value.
    EXPECT_EQ(seen, std::vector<bool>(5, true));
}

} // namespace
