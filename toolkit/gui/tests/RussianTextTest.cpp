// Russian text in the text controls, in the layouts' font (Tahoma, bold): shown, typed and
// drawn whole. A text shaper that misplaces Cyrillic letters crashes an edit box on words
// that start with some lower-case letters and draws letters raised, so every word here is
// shown in every kind of text control, and one is typed key by key.

#include "GuiTestSupport.h"
#include "ScreenInput.h"

#include "toolkit/gui/ControlFont.h"
#include "toolkit/gui/CustomEdit.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/Label.h"
#include "toolkit/gui/Memo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using namespace tk;

constexpr const wchar_t* pangram = L"Съешь же ещё этих мягких французских булок, да выпей чаю";

const std::vector<std::wstring>& russianTexts()
{
    static const std::vector<std::wstring> texts = [] {
        std::vector<std::wstring> t { L"дизель-автобус", L"дом", L"зад", L"жёлтый", L"еда", pangram,
                                      L"СЪЕШЬ ЖЕ ЕЩЁ ЭТИХ МЯГКИХ ФРАНЦУЗСКИХ БУЛОК, ДА ВЫПЕЙ ЧАЮ" };
        // Every lower-case letter at the start of a word.
        std::wstring starts;
        for (wchar_t c = L'а'; c <= L'я'; ++c)
            starts += std::wstring(1, c) + L"ом ";
        t.push_back(starts + L"ёж");
        return t;
    }();
    return texts;
}

void setLayoutFont(Control& control, int height)
{
    control.font().setName(L"Tahoma");
    control.font().setHeight(height);
    control.font().setStyle(FontStyle::Bold);
}

// The face a window draws its text in.
std::wstring drawnFace(HWND window)
{
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
    wchar_t face[LF_FACESIZE] {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return face;
}

// The first row of a window's client area, as it is on the screen, that holds a dark pixel.
int topInkRow(HWND window)
{
    RECT client {};
    GetClientRect(window, &client);
    const int width = client.right;
    const int height = client.bottom;
    BITMAPINFO info {};
    info.bmiHeader = { sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0 };
    void* bits = nullptr;
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    GdiFlush();
    int row = -1;
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    for (int y = 0; y < height && row < 0; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[y * width + x];
            if (((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff) < 3 * 96) {
                row = y;
                break;
            }
        }
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return row;
}

class RussianText : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.setBounds(0, 0, 900, 300);
        form.setColor(0xFFFFFF);
        edit = test::place<Edit>(form, 8, 8, 860, 28);
        memo = test::place<Memo>(form, 8, 44, 860, 90);
        label = test::place<Label>(form, 8, 150, 860, 24);
        for (Control* control : std::initializer_list<Control*> { edit, memo, label })
            setLayoutFont(*control, -13);
        form.show();
        test::pumpFor(50);
    }

    Form form;
    Edit* edit {};
    Memo* memo {};
    Label* label {};
};

TEST_F(RussianText, EveryWordShowsInAnEditAMemoAndALabel)
{
    EXPECT_EQ(drawnFace(edit->handle()), L"Tahoma") << "the layouts' font is drawn with another face";
    for (int height : { -13, -16, -19 }) {
        for (Control* control : std::initializer_list<Control*> { edit, memo, label })
            setLayoutFont(*control, height);
        for (const std::wstring& text : russianTexts()) {
            edit->setText(text);
            memo->setText(text + L"\r\n" + text);
            label->setCaption(text);
            form.repaint();
            test::pumpFor(10);
            EXPECT_EQ(edit->text(), text);
            EXPECT_EQ(memo->text(), text + L"\r\n" + text);
        }
    }
}

TEST_F(RussianText, TypedWordsReachTheEditWhole)
{
    testsupport::bringToFront(form.handle());
    for (const std::wstring& text : { std::wstring(L"дизель-автобус"), std::wstring(pangram) }) {
        edit->setText(L"");
        edit->setFocus();
        testsupport::typeText(text);
        EXPECT_TRUE(test::pumpUntil([&] { return edit->text() == text; }))
            << "typed: " << edit->text().size() << " of " << text.size() << " characters";
    }
}

TEST_F(RussianText, LettersStandOnOneLine)
{
    // Both texts have only letters of the lower-case height above the line: a letter drawn
    // raised shows as ink above the other text's top.
    const auto topOfShown = [&](const std::wstring& text) {
        memo->setText(text);
        memo->repaint();
        test::pumpFor(50);
        UpdateWindow(memo->handle());
        return topInkRow(memo->handle());
    };
    for (int height : { -13, -16 }) {
        setLayoutFont(*memo, height);
        const int expected = topOfShown(L"ресультатов ресультатов");
        ASSERT_GE(expected, 0) << "no text on the screen";
        EXPECT_EQ(topOfShown(L"результатов результатов"), expected) << "height " << height;
    }
}

} // namespace
