// The edits on a form on the screen, driven as a user drives them: keys and mouse clicks sent
// through SendInput, text read back from the controls and pixels read from the screen. The
// program runs in a point and in a comma locale; numbers are typed with the user's separator.

#include "RussianAlphabet.h"
#include "ScreenInput.h"
#include "ScreenPixels.h"
#include "toolkit/gui/tests/GuiTestSupport.h"
#include "toolkit/gui/tests/ImageStrips.h"

#include "skin/controls/FormSkin.h"
#include "skin/controls/SkinControlsClasses.h"
#include "skin/controls/SkinCustomEdit.h"
#include "skin/controls/SkinMenusSeam.h"
#include "skin/controls/SkinNumericEdit.h"
#include "skin/data/ResourceStrings.h"
#include "skin/data/SkinData.h"
#include "skin/graphics/SkinMessages.h"
#include "toolkit/base/FormatSettings.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/Clipboard.h"
#include "toolkit/gui/ControlFont.h"
#include "toolkit/gui/CustomEdit.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/GuiClasses.h"
#include "toolkit/gui/MenuItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

using testsupport::russianAlphabet;
using tk::test::pumpFor;
using tk::test::pumpUntil;

// Stands in for a form's default and cancel buttons: takes Enter and Esc as dialog keys.
class DialogKeyTaker : public tk::Control {
public:
    using tk::Control::Control;
    int enters { 0 };
    int escapes { 0 };

protected:
    void cmDialogKey(tk::Message& message) override
    {
        if (message.wParam == VK_RETURN)
            ++enters;
        else if (message.wParam == VK_ESCAPE)
            ++escapes;
        else
            return;
        message.result = 1;
    }
};

std::wstring sep() { return std::wstring(1, static_cast<wchar_t>(tk::userFormatSettings().decimalSeparator)); }
std::wstring otherSep() { return sep() == L"," ? L"." : L","; }

COLORREF systemColor(int index) { return GetSysColor(index); }

int measuredTextHeight(const tk::Font& font)
{
    tk::ControlFont copy;
    copy.assign(font);
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, copy.handle());
    TEXTMETRICW metrics {};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return metrics.tmHeight;
}

// The item of an edit's context menu at index.
tk::MenuItem& menuItem(const skin::SkinPopupMenu& menu, size_t index)
{
    return *menu.items().item(static_cast<int>(index));
}

// Menus that show every popup menu of one edit on its form at once and record where.
class ShowingMenus : public skin::SkinMenus {
public:
    ShowingMenus(tk::Form& form, tk::WinControl& edit, std::vector<POINT>& shownAt)
        : m_form(form)
        , m_edit(edit)
        , m_shownAt(shownAt)
    {
    }
    bool popup(tk::Form* form, const tk::MenuItem&, tk::WinControl* receiver, tk::Point at) override
    {
        EXPECT_EQ(receiver, &m_edit);
        EXPECT_EQ(form, &m_form);
        m_shownAt.push_back({ at.x, at.y });
        return true;
    }

private:
    tk::Form& m_form;
    tk::WinControl& m_edit;
    std::vector<POINT>& m_shownAt;
};

class EditForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_form.setBounds(40, 40, 420, 260);
        m_form.setCaption(L"Edits");
        keys = tk::test::place<DialogKeyTaker>(m_form, 0, 0, 1, 1);
        text = tk::test::place<skin::SkinCustomEdit>(m_form, 10, 10, 300, 22);
        number = tk::test::place<skin::SkinNumericEdit>(m_form, 10, 50, 120, 22);
        number->setValueType(skin::ValueType::Float);
        number->setDecimal(3);
        percent = tk::test::place<skin::SkinNumericEdit>(m_form, 10, 90, 120, 22);
        percent->setMaxValue(100);
        other = tk::test::place<tk::Edit>(m_form, 10, 130, 120, 22);
        for (skin::SkinCustomEdit* edit : { text, static_cast<skin::SkinCustomEdit*>(number), static_cast<skin::SkinCustomEdit*>(percent) }) {
            edit->defaultFont().setHeight(-13);
            edit->defaultFont().setStyle(tk::FontStyle::Bold);
            edit->onChange = [this](tk::Persistent* sender) { changes.push_back(sender); };
        }
        m_form.show();
        testsupport::bringToFront(m_form.handle());
        pumpFor(100);
    }

    // Gives an edit the focus with a mouse click, its whole text selected.
    void focusByMouse(tk::WinControl& edit)
    {
        testsupport::click(edit.handle());
        // The edit may have the focus already: the selection is made only once the click's
        // button messages are handled, or a late button-down would put the caret at the click.
        ASSERT_TRUE(pumpUntil(
            [&] { return GetFocus() == edit.handle() && HIWORD(GetQueueStatus(QS_MOUSEBUTTON)) == 0; }));
        SendMessageW(edit.handle(), EM_SETSEL, 0, -1);
    }

    // Types into an edit with the keyboard and waits until its text is `expected`.
    bool typeInto(tk::WinControl& edit, const std::wstring& typed, const std::wstring& expected)
    {
        focusByMouse(edit);
        testsupport::typeText(typed);
        const bool typedWhole = pumpUntil([&] { return edit.text() == expected; }, 5000);
        EXPECT_EQ(edit.text(), expected);
        return typedWhole;
    }

    // Sends keys, then a marker key the edit takes, so that the keys before it have arrived.
    void settle(tk::WinControl& edit, wchar_t marker)
    {
        const std::wstring before = edit.text();
        testsupport::typeText(std::wstring(1, marker));
        pumpUntil([&] { return edit.text() != before; }, 2000);
    }

    tk::Form m_form;
    DialogKeyTaker* keys {};
    skin::SkinCustomEdit* text {};
    skin::SkinNumericEdit* number {};
    skin::SkinNumericEdit* percent {};
    tk::Edit* other {};
    std::vector<tk::Persistent*> changes;
};

TEST(Locale, RunsInTheLocaleItWasStartedFor)
{
    const char* expected = std::getenv("EXPECTED_DECIMAL_SEPARATOR");
    if (!expected)
        GTEST_SKIP() << "started without an expected separator";
    EXPECT_EQ(tk::userFormatSettings().decimalSeparator, expected[0]);
}

// A stored layout sets the numeric edit's properties by their stored names; its start text,
// stored with a decimal comma, is shown with the user's separator once the layout is read.
TEST(NumericEditLayout, ReadsItsStoredPropertiesAndShowsTheStartTextInTheUsersLocale)
{
    tk::registerGuiClasses();
    skin::registerSkinControlsClasses();
    tk::Form form;
    int clicks = 0;
    form.publishHandler("FieldClick", tk::NotifyEvent::Function([&](tk::Persistent*) { ++clicks; }));
    tk::MemoryStream stream(R"(object HostForm: TForm
  ClientWidth = 300
  ClientHeight = 120
  object HeightField: TbsSkinNumericEdit
    Left = 10
    Top = 10
    Width = 80
    Height = 40
    Hint = 'Высота опоры'
    Text = '1,250'
    Decimal = 3
    ValueType = vtFloat
    MinValue = -5
    MaxValue = 5
    Increment = 0.5
    SupportUpDownKeys = True
    ReadOnly = True
    DefaultFont.Name = 'Tahoma'
    DefaultFont.Height = -13
    DefaultFont.Style = [fsBold]
    OnClick = FieldClick
  end
  object CountField: TbsSkinNumericEdit
    Left = 10
    Top = 60
    Text = '0'
  end
end
)");
    stream.setName("edit layout");
    form.loadLayout(stream);
    form.show();
    auto* height = dynamic_cast<skin::SkinNumericEdit*>(form.findComponent("HeightField"));
    auto* count = dynamic_cast<skin::SkinNumericEdit*>(form.findComponent("CountField"));
    ASSERT_NE(height, nullptr);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(height->valueType(), skin::ValueType::Float);
    EXPECT_EQ(height->decimal(), 3);
    EXPECT_EQ(height->minValue(), -5);
    EXPECT_EQ(height->maxValue(), 5);
    EXPECT_EQ(height->increment(), 0.5);
    EXPECT_TRUE(height->supportUpDownKeys());
    EXPECT_TRUE(height->readOnly());
    EXPECT_EQ(height->hint(), L"Высота опоры");
    EXPECT_EQ(height->font().height(), -13);
    EXPECT_TRUE(height->font().style().contains(tk::FontStyle::Bold));
    EXPECT_EQ(height->height(), measuredTextHeight(height->font()) + 6) << "the stored height gives way to the font's";
    // "1,250" reads as a number only in a comma locale; elsewhere the field keeps 0.
    const bool comma = sep() == L",";
    EXPECT_EQ(height->value(), comma ? 1.25 : 0);
    EXPECT_EQ(height->text(), (comma ? L"1" : L"0") + sep() + (comma ? L"250" : L"000"));
    EXPECT_EQ(count->valueType(), skin::ValueType::Integer);
    EXPECT_EQ(count->decimal(), 2);
    EXPECT_EQ(count->text(), L"0");

    testsupport::bringToFront(form.handle());
    testsupport::click(height->handle());
    ASSERT_TRUE(pumpUntil([&] { return clicks == 1; }));
}

// Enter and Esc never reach the text: the key-press event sees them first, then the form's
// default and cancel buttons get them. Ctrl+Enter (a line feed) and pasted line breaks
// never make a second line.
TEST_F(EditForm, EnterAndEscReachTheFormAndLinesStayOne)
{
    ASSERT_TRUE(typeInto(*text, L"дом", L"дом"));
    std::vector<wchar_t> pressed;
    text->onKeyPress = [&](tk::Persistent*, wchar_t& key) {
        pressed.push_back(key);
        key = 0;
    };
    testsupport::pressKey(VK_RETURN);
    ASSERT_TRUE(pumpUntil([&] { return keys->enters == 1; }));
    testsupport::pressKey(VK_ESCAPE);
    ASSERT_TRUE(pumpUntil([&] { return keys->escapes == 1; }));
    EXPECT_EQ(text->text(), L"дом");
    EXPECT_EQ(std::count(pressed.begin(), pressed.end(), L'\r'), 1);
    EXPECT_EQ(std::count(pressed.begin(), pressed.end(), L'\x1b'), 1);
    text->onKeyPress = nullptr;

    SendMessageW(text->handle(), EM_SETSEL, 3, 3);
    testsupport::pressKey(VK_RETURN, { VK_CONTROL });
    settle(*text, L'ж');
    EXPECT_EQ(text->text(), L"домж");
    EXPECT_EQ(keys->enters, 1) << "Ctrl+Enter is no dialog key either";

    tk::clipboard().setText(L"12\r\n34\n5");
    SendMessageW(text->handle(), EM_SETSEL, 0, -1);
    testsupport::pressKey('V', { VK_CONTROL });
    ASSERT_TRUE(pumpUntil([&] { return text->text() == L"12345"; }));
    EXPECT_EQ(SendMessageW(text->handle(), EM_GETLINECOUNT, 0, 0), 1);

    // Tab still moves the focus on: no tab character goes into the text.
    testsupport::pressKey(VK_TAB);
    ASSERT_TRUE(pumpUntil([&] { return GetFocus() != text->handle(); }));
    EXPECT_EQ(text->text(), L"12345");
}

// A read-only edit keeps its text against typing, Delete, cut, paste and undo, while copying
// and the context menu's Copy still work; the EDIT control itself stays editable.
TEST_F(EditForm, ReadOnlyBlocksEditingButNotCopying)
{
    ASSERT_TRUE(typeInto(*text, L"жёлтый", L"жёлтый"));
    text->setReadOnly(true);
    EXPECT_EQ(GetWindowLongPtrW(text->handle(), GWL_STYLE) & ES_READONLY, 0);
    tk::clipboard().setText(L"зад");
    SendMessageW(text->handle(), EM_SETSEL, 0, -1);
    testsupport::typeText(L"x");
    testsupport::pressKey(VK_DELETE);
    testsupport::pressKey('X', { VK_CONTROL });
    testsupport::pressKey('V', { VK_CONTROL });
    testsupport::pressKey('Z', { VK_CONTROL });
    testsupport::pressKey(VK_BACK);
    testsupport::pressKey('C', { VK_CONTROL });
    ASSERT_TRUE(pumpUntil([] { return tk::clipboard().text() == L"жёлтый"; }));
    pumpFor(200);
    EXPECT_EQ(text->text(), L"жёлтый");

    SendMessageW(text->handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(text->handle()), MAKELPARAM(-1, -1));
    const skin::SkinPopupMenu* menu = text->sysPopupMenu();
    ASSERT_NE(menu, nullptr);
    const std::vector<std::pair<std::wstring, bool>> expected {
        { L"Undo", true }, { L"-", true }, { L"Cut", false }, { L"Copy", true },
        { L"Paste", false }, { L"Delete", false }, { L"-", true }, { L"Select All", false },
    };
    ASSERT_EQ(static_cast<size_t>(menu->items().count()), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(menuItem(*menu, i).caption(), expected[i].first);
        EXPECT_EQ(menuItem(*menu, i).enabled(), expected[i].second) << i;
    }
    EXPECT_EQ(FindWindowW(L"#32768", nullptr), nullptr) << "no menu shows on a form without a form-skinning component";
}

// On a form whose skin shows menus the context menu comes up under a right click, and at
// the middle of the edit for the menu key, in the words of the skin's texts (an absent text
// leaves its caption empty); its items act on the edit, a paste included, and the menu goes
// once it has run a command.
TEST_F(EditForm, SkinnedFormShowsTheContextMenuInTheSkinsWords)
{
    skin::ResourceStrings strings;
    tk::StringList lines;
    for (const char* line : { "EDIT_UNDO=Отменить", "EDIT_CUT=Вырезать", "EDIT_COPY=Копировать", "EDIT_PASTE=Вставить",
             "EDIT_SELECTALL=Выделить всё" })
        lines.add(line);
    strings.setResStrings(lines);
    skin::SkinData store;
    store.setResourceStrData(&strings);
    skin::setFormSkinLookup([&](const tk::Form& form) { return &form == &m_form ? &store : nullptr; });
    std::vector<POINT> shownAt;
    skin::setSkinMenus(std::make_unique<ShowingMenus>(m_form, *text, shownAt));
    struct Restore {
        ~Restore()
        {
            skin::setSkinMenus(nullptr);
            skin::setFormSkinLookup(nullptr);
        }
    } restore;

    ASSERT_TRUE(typeInto(*text, L"жёлтый дом", L"жёлтый дом"));
    SendMessageW(text->handle(), EM_SETSEL, 0, 6);
    const POINT onText { text->left() + 40, text->top() + text->height() / 2 };
    POINT onScreen = onText;
    ClientToScreen(m_form.handle(), &onScreen);
    testsupport::moveMouseTo(m_form.handle(), onText);
    for (DWORD flag : { MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP }) {
        INPUT button {};
        button.type = INPUT_MOUSE;
        button.mi.dwFlags = flag;
        SendInput(1, &button, sizeof(INPUT));
    }
    ASSERT_TRUE(pumpUntil([&] { return shownAt.size() == 1; }));
    EXPECT_LE(std::abs(shownAt[0].x - onScreen.x) + std::abs(shownAt[0].y - onScreen.y), 2) << "under the mouse";
    const skin::SkinPopupMenu* menu = text->sysPopupMenu();
    ASSERT_NE(menu, nullptr);
    const std::vector<std::wstring> captions { L"Отменить", L"-", L"Вырезать", L"Копировать", L"Вставить", L"", L"-",
        L"Выделить всё" };
    ASSERT_EQ(static_cast<size_t>(menu->items().count()), captions.size());
    for (size_t i = 0; i < captions.size(); ++i)
        EXPECT_EQ(menuItem(*menu, i).caption(), captions[i]) << i;
    // The right click kept the selection: every item that needs one is enabled.
    EXPECT_EQ(SendMessageW(text->handle(), EM_GETSEL, 0, 0), MAKELONG(0, 6));
    for (size_t item : { 2u, 3u, 5u, 7u })
        EXPECT_TRUE(menuItem(*menu, item).enabled()) << item;

    // Delete through the menu, then the command's end frees the menu.
    SendMessageW(text->handle(), EM_SETSEL, 0, 6);
    menuItem(*menu, 5).click();
    EXPECT_EQ(text->text(), L" дом");
    SendMessageW(text->handle(), skin::msg::AfterSkinMenuCommand, 0, 0);
    EXPECT_EQ(text->sysPopupMenu(), nullptr);

    // The menu key shows it at the middle of the edit; Select All and a paste of several
    // lines keep one line.
    testsupport::pressKey(VK_APPS);
    ASSERT_TRUE(pumpUntil([&] { return shownAt.size() == 2; }));
    POINT origin {};
    ClientToScreen(text->handle(), &origin);
    EXPECT_EQ(shownAt[1].x, origin.x + text->width() / 2);
    EXPECT_EQ(shownAt[1].y, origin.y + text->height() / 2);
    menu = text->sysPopupMenu();
    ASSERT_NE(menu, nullptr);
    menuItem(*menu, 7).click();
    EXPECT_EQ(SendMessageW(text->handle(), EM_GETSEL, 0, 0), MAKELONG(0, 4));
    tk::clipboard().setText(L"ёж\r\nи уж");
    menuItem(*menu, 4).click();
    EXPECT_EQ(text->text(), L"ёжи уж");
    EXPECT_EQ(SendMessageW(text->handle(), EM_GETLINECOUNT, 0, 0), 1);
}

// Russian text with every letter is typed whole and drawn on the field.
TEST_F(EditForm, RussianTextTypesWholeAndShows)
{
    ASSERT_TRUE(typeInto(*text, russianAlphabet, russianAlphabet));
    ASSERT_TRUE(typeInto(*text, L"Съешь же ещё этих мягких французских булок", L"Съешь же ещё этих мягких французских булок"));
    pumpFor(100);
    RECT client {};
    GetClientRect(text->handle(), &client);
    POINT origin {};
    ClientToScreen(text->handle(), &origin);
    RECT window {};
    GetWindowRect(text->handle(), &window);
    int dark = 0;
    for (int x = 0; x < client.right; ++x)
        for (int y = 0; y < client.bottom; ++y) {
            const COLORREF c = testsupport::framePixel(text->handle(), origin.x - window.left + x, origin.y - window.top + y);
            dark += GetRValue(c) + GetGValue(c) + GetBValue(c) < 200;
        }
    EXPECT_GT(dark, 100) << "the text shows on the field";
}

// The default look: a one-pixel clBtnShadow line, then the control's colour, around the
// DefaultColor field that starts 2 pixels in; the height follows the measured font.
TEST_F(EditForm, DefaultFrameAndHeightFollowTheFont)
{
    for (int fontHeight : { -13, -19, -8 }) {
        text->defaultFont().setHeight(fontHeight);
        pumpFor(50);
        EXPECT_EQ(text->height(), measuredTextHeight(text->font()) + 6) << fontHeight;
        text->setBounds(text->left(), text->top(), text->width(), 60);
        EXPECT_EQ(text->height(), measuredTextHeight(text->font()) + 6) << "a given height gives way to the font's";
    }
    text->setDefaultColor(tk::colors::Yellow);
    text->setColor(tk::colors::Red);
    text->invalidate();
    pumpFor(150);
    RECT window {};
    GetWindowRect(text->handle(), &window);
    POINT origin {};
    ClientToScreen(text->handle(), &origin);
    EXPECT_EQ(origin.x - window.left, 2);
    EXPECT_EQ(origin.y - window.top, 2);
    EXPECT_EQ(SendMessageW(text->handle(), EM_GETMARGINS, 0, 0), MAKELONG(2, 0)) << "text 2 pixels from the left";
    EXPECT_NE(GetWindowLongPtrW(text->handle(), GWL_STYLE) & ES_MULTILINE, 0);
    EXPECT_EQ(GetWindowLongPtrW(text->handle(), GWL_STYLE) & WS_BORDER, 0);
    EXPECT_EQ(GetWindowLongPtrW(text->handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    auto* password = tk::test::place<skin::SkinCustomEdit>(m_form, 200, 50, 100, 22);
    password->setPasswordChar(L'*');
    password->recreateWnd();
    EXPECT_EQ(GetWindowLongPtrW(password->handle(), GWL_STYLE) & ES_MULTILINE, 0) << "a password edit has one line of its own";
    const int middle = text->height() / 2;
    const int right = text->width() - 1;
    EXPECT_EQ(testsupport::framePixel(text->handle(), 0, middle), systemColor(COLOR_BTNSHADOW));
    EXPECT_EQ(testsupport::framePixel(text->handle(), right, middle), systemColor(COLOR_BTNSHADOW));
    EXPECT_EQ(testsupport::framePixel(text->handle(), middle, 0), systemColor(COLOR_BTNSHADOW));
    EXPECT_EQ(testsupport::framePixel(text->handle(), 1, middle), RGB(255, 0, 0));
    EXPECT_EQ(testsupport::framePixel(text->handle(), right - 1, middle), RGB(255, 0, 0));
    EXPECT_EQ(testsupport::framePixel(text->handle(), right - 2, middle), RGB(255, 255, 0));

    // A picture of the edit has the same frame, its inner line in the button face colour,
    // with the whole width framed when there is no end button.
    tk::Bitmap picture;
    picture.setSize(text->width(), text->height());
    text->paintSkinTo(picture.canvas(), 0, 0, L"ёж");
    HDC pictureDc = picture.canvas().handle();
    EXPECT_EQ(GetPixel(pictureDc, 0, middle), systemColor(COLOR_BTNSHADOW));
    EXPECT_EQ(GetPixel(pictureDc, right, middle), systemColor(COLOR_BTNSHADOW));
    EXPECT_EQ(GetPixel(pictureDc, 1, middle), systemColor(COLOR_BTNFACE));
    EXPECT_EQ(GetPixel(pictureDc, right - 1, middle), systemColor(COLOR_BTNFACE));
    EXPECT_EQ(GetPixel(pictureDc, right - 2, middle), RGB(255, 255, 0));

    // Painting the frame into a DC of the caller's: the plain message needs a DC, the second
    // one a key.
    const auto frameInto = [&](UINT message, HDC dc, LPARAM key) {
        picture.canvas().brush().setColor(tk::colors::Black);
        picture.canvas().fillRect({ 0, 0, text->width(), text->height() });
        return SendMessageW(text->handle(), message, reinterpret_cast<WPARAM>(dc), key);
    };
    EXPECT_NE(frameInto(skin::msg::PaintIntoDc, nullptr, 0), skin::msg::PaintedIntoDc);
    EXPECT_EQ(frameInto(skin::msg::PaintIntoDc, pictureDc, 0), skin::msg::PaintedIntoDc);
    EXPECT_EQ(GetPixel(pictureDc, 1, middle), RGB(255, 0, 0)) << "the window's own frame";
    EXPECT_EQ(GetPixel(pictureDc, middle, middle), RGB(255, 255, 0)) << "the client too";
    EXPECT_NE(frameInto(skin::msg::PaintIntoDc2, pictureDc, 1), skin::msg::PaintIntoDc2Key);
    EXPECT_EQ(GetPixel(pictureDc, 0, middle), RGB(0, 0, 0));
    EXPECT_EQ(frameInto(skin::msg::PaintIntoDc2, pictureDc, skin::msg::PaintIntoDc2Key), skin::msg::PaintIntoDc2Key);
    EXPECT_EQ(GetPixel(pictureDc, 1, middle), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(pictureDc, middle, middle), RGB(0, 0, 0)) << "the client left out";

    // With a font of its own the edit is made anew for a new font: the text, the height and
    // the margins follow.
    text->setUseSkinFont(false);
    text->setText(russianAlphabet);
    for (int fontHeight : { -19, -13 }) {
        text->defaultFont().setHeight(fontHeight);
        pumpFor(50);
        EXPECT_EQ(text->height(), measuredTextHeight(text->font()) + 6) << fontHeight;
        EXPECT_EQ(text->text(), russianAlphabet);
        EXPECT_EQ(SendMessageW(text->handle(), EM_GETMARGINS, 0, 0), MAKELONG(2, 0));
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(text->handle(), WM_GETFONT, 0, 0)), text->font().handle());
    }
}

// The end button of a button edit takes a click of the mouse through the frame's hit codes,
// lights up under the mouse and goes back to its plain look when the mouse leaves.
TEST_F(EditForm, EndButtonClicksAndLightsUnderTheMouse)
{
    auto* edit = tk::test::place<skin::SkinCustomEdit>(m_form, 10, 170, 200, 22);
    edit->setButtonMode(true);
    int clicks = 0;
    edit->onButtonClick = [&](tk::Persistent*) { ++clicks; };
    pumpFor(100);
    const int side = edit->height();
    EXPECT_EQ(edit->buttonRect(), (tk::Rect { edit->width() - side, 0, edit->width(), side }));
    EXPECT_EQ(edit->editRect().right, edit->width() - side - 2);

    const POINT onButton { edit->left() + edit->width() - side / 2, edit->top() + side / 2 };
    POINT onScreen = onButton;
    ClientToScreen(m_form.handle(), &onScreen);
    ASSERT_TRUE(pumpUntil([&] { return WindowFromPoint(onScreen) == edit->handle(); })) << "the button is on the screen";
    testsupport::clickAt(m_form.handle(), onButton);
    ASSERT_TRUE(pumpUntil([&] { return clicks == 1; }));
    EXPECT_EQ(GetFocus(), edit->handle()) << "the click gives the edit the focus";
    pumpFor(100);
    const int buttonLeft = edit->width() - side;
    EXPECT_EQ(testsupport::framePixel(edit->handle(), buttonLeft, side / 2), RGB(59, 107, 183)) << "the button under the mouse";
    EXPECT_EQ(testsupport::framePixel(edit->handle(), buttonLeft + side / 2, 2), RGB(193, 212, 243));
    EXPECT_EQ(testsupport::framePixel(edit->handle(), buttonLeft - 1, side / 2), RGB(255, 255, 255)) << "the field reaches the button";

    testsupport::click(other->handle());
    ASSERT_TRUE(pumpUntil([&] { return !edit->mouseIn(); }));
    pumpFor(100);
    EXPECT_EQ(testsupport::framePixel(edit->handle(), buttonLeft, side / 2), systemColor(COLOR_BTNSHADOW));
    EXPECT_EQ(testsupport::framePixel(edit->handle(), buttonLeft + side / 2, 2), systemColor(COLOR_BTNFACE));
    EXPECT_EQ(clicks, 1);
}

// A side image acts as a button: the text keeps clear of it, it shows on the field, and a
// click on it calls its event on release and gives the edit the focus.
TEST_F(EditForm, SideImageKeepsTheTextClearAndTakesClicks)
{
    auto* images = tk::test::blueImageList(&m_form);
    auto* edit = tk::test::place<skin::SkinCustomEdit>(m_form, 10, 170, 200, 22);
    edit->setImages(images);
    edit->setLeftImageIndex(0);
    int clicks = 0;
    edit->onLeftButtonClick = [&](tk::Persistent*) { ++clicks; };
    pumpFor(100);

    RECT textRect {};
    SendMessageW(edit->handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&textRect));
    EXPECT_GE(textRect.left, 16 + 2) << "the text starts right of the image";
    edit->invalidate();
    pumpFor(100);
    EXPECT_EQ(testsupport::framePixel(edit->handle(), 2 + 8, edit->height() / 2), RGB(0, 0, 255)) << "the image shows";

    const POINT onImage { edit->left() + 2 + 8, edit->top() + edit->height() / 2 };
    POINT onScreen = onImage;
    ClientToScreen(m_form.handle(), &onScreen);
    ASSERT_TRUE(pumpUntil([&] { return WindowFromPoint(onScreen) == edit->handle(); }));
    testsupport::clickAt(m_form.handle(), onImage);
    ASSERT_TRUE(pumpUntil([&] { return clicks == 1; }));
    EXPECT_EQ(GetFocus(), edit->handle());
}

// Numbers are typed with the user's separator; keys that cannot make a number are refused;
// leaving the field shows the value with the field's decimals.
TEST_F(EditForm, NumericFieldTakesNumbersInTheUsersLocale)
{
    ASSERT_TRUE(typeInto(*number, L"12" + sep() + L"5", L"12" + sep() + L"5"));
    EXPECT_EQ(number->value(), 12.5);
    testsupport::typeText(russianAlphabet + L"ab e" + otherSep() + sep() + L"-");
    testsupport::pressKey(VK_RETURN, { VK_CONTROL });
    settle(*number, L'7');
    EXPECT_EQ(number->text(), L"12" + sep() + L"57");
    EXPECT_DOUBLE_EQ(number->value(), 12.57);

    testsupport::click(other->handle());
    ASSERT_TRUE(pumpUntil([&] { return GetFocus() == other->handle(); }));
    EXPECT_EQ(number->text(), L"12" + sep() + L"570");

    // A minus typed over a selection from the start makes a negative number.
    focusByMouse(*number);
    testsupport::typeText(L"-3");
    ASSERT_TRUE(pumpUntil([&] { return number->text() == L"-3"; }));
    EXPECT_EQ(number->value(), -3);

    // An integer field with the range 0..100.
    ASSERT_TRUE(typeInto(*percent, L"150", L"100")) << "typing on cannot bring 150 into the range";
    EXPECT_EQ(percent->value(), 100);
    ASSERT_TRUE(typeInto(*percent, L"-5", L"-5"));
    EXPECT_EQ(percent->value(), 0);
    testsupport::click(other->handle());
    ASSERT_TRUE(pumpUntil([&] { return percent->text() == L"0"; }));

    // Beyond 32 bits is no number: the value stays, nothing is reported.
    tk::test::ExceptionRecorder recorder;
    percent->setMaxValue(0);
    ASSERT_TRUE(typeInto(*percent, L"99999999999", L"99999999999"));
    EXPECT_EQ(percent->value(), 999999999);
    EXPECT_TRUE(recorder.messages.empty());
}

// With the arrow keys asked for, Up and Down step the value by the increment, within the range.
TEST_F(EditForm, ArrowKeysStepTheValueWhenAskedTo)
{
    number->setValue(1);
    focusByMouse(*number);
    testsupport::pressKey(VK_UP);
    settle(*number, L'9');
    EXPECT_LT(number->value(), 1.5) << "without support the arrows only move the caret";

    number->setSupportUpDownKeys(true);
    number->setIncrement(0.5);
    number->setValue(1);
    testsupport::pressKey(VK_UP);
    ASSERT_TRUE(pumpUntil([&] { return number->value() == 1.5; }));
    EXPECT_EQ(number->text(), L"1" + sep() + L"500");
    number->setMaxValue(1.7);
    testsupport::pressKey(VK_UP);
    ASSERT_TRUE(pumpUntil([&] { return number->value() == 1.7; }));
    testsupport::pressKey(VK_DOWN);
    ASSERT_TRUE(pumpUntil([&] { return number->value() == 1.2; }));
}

// A disabled edit draws its text itself, in the grey of disabled text, where its alignment
// puts it.
TEST_F(EditForm, DisabledTextIsGreyAndAligned)
{
    text->setAlignment(tk::Alignment::Right);
    text->setText(L"ЖЖЖ");
    text->setEnabled(false);
    pumpFor(200);
    const COLORREF grey = systemColor(COLOR_GRAYTEXT);
    int greyLeft = 0;
    int greyRight = 0;
    for (int x = 2; x < text->width() - 2; ++x)
        for (int y = 2; y < text->height() - 2; ++y)
            if (testsupport::framePixel(text->handle(), x, y) == grey)
                ++(x < text->width() / 2 ? greyLeft : greyRight);
    EXPECT_EQ(greyLeft, 0);
    EXPECT_GT(greyRight, 10);
}

// A value with more digits than shown is rounded to what is shown when the field is left,
// and onChange tells of it; a result that is not a number is left quietly.
TEST_F(EditForm, LeavingTheFieldMakesTheValueWhatIsShown)
{
    changes.clear();
    number->setValue(1.23456);
    EXPECT_EQ(number->text(), L"1" + sep() + L"235");
    EXPECT_EQ(number->value(), 1.23456);
    EXPECT_EQ(changes.size(), 1u);
    number->setValue(1.2346);
    EXPECT_EQ(changes.size(), 1u) << "the same text shown fires nothing";
    focusByMouse(*number);
    testsupport::click(other->handle());
    ASSERT_TRUE(pumpUntil([&] { return GetFocus() == other->handle(); }));
    EXPECT_EQ(number->value(), 1.235);
    EXPECT_EQ(changes.size(), 2u);

    tk::test::ExceptionRecorder recorder;
    for (double value : { std::nan(""), std::numeric_limits<double>::infinity() }) {
        number->setValue(value);
        changes.clear();
        focusByMouse(*number);
        testsupport::click(other->handle());
        ASSERT_TRUE(pumpUntil([&] { return GetFocus() == other->handle(); })) << "the click went through";
        EXPECT_TRUE(recorder.messages.empty());
        EXPECT_TRUE(changes.empty());
        EXPECT_EQ(number->text(), std::isnan(value) ? L"NAN" : L"INF");
        EXPECT_EQ(std::isnan(number->value()), std::isnan(value));
    }
}

} // namespace
