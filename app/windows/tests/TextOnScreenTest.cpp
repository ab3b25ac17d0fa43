// The layouts' text as the screen shows it, in the font the layouts name: every letter the
// layouts use has a glyph (the angle labels' Greek α too, not a box), bold text is bold in
// every letter, Latin letters and digits included, and a word is drawn as wide as the font
// measures it, with no gap inside it as wide as a space.

#include "ScreenInput.h"
#include "TextOnScreen.h"
#include "WindowTestSupport.h"

#include "skin/controls/SkinNumericEdit.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/gui/ControlFont.h"
#include "toolkit/gui/Label.h"
#include "toolkit/gui/PageControl.h"
#include "toolkit/gui/tests/GuiTestSupport.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>

namespace app::test {
namespace {

// The share of the pixels around the box of some ink that are ink: 1 for a hollow box, the
// glyph of a letter the font lacks.
double inkOnBoxBorder(const Ink& ink, int from, int to)
{
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = 0; y < ink.height(); ++y)
        for (int x = from; x <= to; ++x)
            if (ink.isInk(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return 0;
    int border = 0, inked = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (x == left || x == right || y == top || y == bottom) {
                ++border;
                inked += ink.isInk(x, y);
            }
    return static_cast<double>(inked) / border;
}

class TextOnScreenTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        connectOnScreen();
    }
};

TEST_F(TextOnScreenTest, EveryLetterOfTheLayoutsHasAGlyphInTheirFont)
{
    std::set<wchar_t> letters;
    for (const wchar_t* layout : { L"MainWindow", L"SplashWindow" })
        for (wchar_t c : tk::toWide(storedLayout(layout)))
            if (c >= L' ')
                letters.insert(c);
    ASSERT_TRUE(letters.contains(L'α') && letters.contains(L'ё'));
    const std::wstring all(letters.begin(), letters.end());
    HDC dc = CreateCompatibleDC(nullptr);
    for (const int weight : { FW_NORMAL, FW_BOLD }) {
        LOGFONTW description {};
        description.lfHeight = -16;
        description.lfWeight = weight;
        description.lfCharSet = DEFAULT_CHARSET;
        wcscpy(description.lfFaceName, L"Tahoma");
        HFONT font = CreateFontIndirectW(&description);
        HGDIOBJ previous = SelectObject(dc, font);
        std::vector<WORD> glyphs(all.size());
        GetGlyphIndicesW(dc, all.c_str(), static_cast<int>(all.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
        for (std::size_t i = 0; i < all.size(); ++i)
            EXPECT_NE(glyphs[i], 0xFFFF) << "no glyph for U+" << std::hex << static_cast<int>(all[i]) << " ("
                                         << tk::fromWide(all.substr(i, 1)) << ") at weight " << std::dec << weight;
        SelectObject(dc, previous);
        DeleteObject(font);
    }
    DeleteDC(dc);
}

TEST_F(TextOnScreenTest, AngleLabelsDrawTheirAlphaAsALetter)
{
    clickTabOnScreen("Расчёт");
    for (const char* name : { "Labelαперед", "Labelαсил", "Labelαзад" }) {
        auto& label = part<tk::Label>(name);
        ASSERT_EQ(label.caption().front(), L'α') << name;
        const RECT bounds { label.left(), label.top(), label.left() + label.width(), label.top() + label.height() };
        const Ink ink(screenPicture(label.parent()->handle(), bounds));
        HFONT font = static_cast<HFONT>(label.font().handle());
        const std::vector<WordOnScreen> words = wordsOnScreen(ink, font, label.caption(), 0);
        ASSERT_FALSE(words.empty()) << name;
        const WordOnScreen& alpha = words.front();
        EXPECT_GT(alpha.drawnWidth, 2) << name;
        expectWordsWhole(words, FontMetrics(font).extent(L" "));
        EXPECT_LT(inkOnBoxBorder(ink, 0, alpha.measuredWidth + 1), 0.8) << name << " draws a box for α";
    }
}

TEST_F(TextOnScreenTest, BoldFieldDrawsItsDigitsBolderThanARegularOne)
{
    clickTabOnScreen("Расчёт");
    auto& bold = part<skin::SkinNumericEdit>("NEαперед");
    auto& regular = part<skin::SkinNumericEdit>("NEαсил");
    ASSERT_TRUE(bold.font().style().contains(tk::FontStyle::Bold));
    regular.font().setStyle({});
    typeOnScreen("NEαперед", L"1");
    typeOnScreen("NEαсил", L"1");
    // The caret leaves both fields, which then show "1" and its decimals.
    clickOnScreen("NEАК");
    ASSERT_TRUE(tk::test::pumpUntil([&] { return GetFocus() == part<tk::WinControl>("NEАК").handle(); }));
    tk::test::pumpFor(100);
    const auto digitStroke = [](skin::SkinNumericEdit& field) {
        const Ink ink(screenPicture(field.handle()));
        const InkSpan text = inkSpan(ink, 0, ink.width() - 1);
        const ABC one = FontMetrics(static_cast<HFONT>(field.font().handle())).bearings(L'1');
        return strokeWidth(ink, text.first, text.first + static_cast<int>(one.abcB) - 1);
    };
    const double boldStroke = digitStroke(bold);
    const double regularStroke = digitStroke(regular);
    EXPECT_GT(regularStroke, 0.3);
    EXPECT_GT(boldStroke, 1.4 * regularStroke) << "bold " << boldStroke << " px, regular " << regularStroke << " px";
}

TEST_F(TextOnScreenTest, BoldLabelDrawsItsLatinLettersBoldToo)
{
    clickTabOnScreen("Расчёт");
    auto& label = part<tk::Label>("LabelМдв");
    ASSERT_EQ(label.caption(), L"Мдв(Nm)=");
    ASSERT_TRUE(label.font().style().contains(tk::FontStyle::Bold));
    // The left stem of the Latin "N" after the Cyrillic letters, as the label draws it: the
    // first third of the letter's ink.
    const auto latinStroke = [&] {
        const RECT bounds { label.left(), label.top(), label.left() + label.width(), label.top() + label.height() };
        const Ink ink(screenPicture(label.parent()->handle(), bounds));
        const FontMetrics metrics(static_cast<HFONT>(label.font().handle()));
        const ABC n = metrics.bearings(L'N');
        const int left = metrics.extent(label.caption().substr(0, label.caption().find(L'N'))) + n.abcA;
        return strokeWidth(ink, left, left + static_cast<int>(n.abcB) / 3 - 1);
    };
    const double boldStroke = latinStroke();
    label.font().setStyle({});
    tk::test::pumpFor(200);
    const double regularStroke = latinStroke();
    EXPECT_GT(regularStroke, 0.3);
    EXPECT_GT(boldStroke, 1.4 * regularStroke) << "bold " << boldStroke << " px, regular " << regularStroke << " px";
}

TEST_F(TextOnScreenTest, TabCaptionsDrawTheirWordsWhole)
{
    auto& pages = part<tk::PageControl>("Закладки");
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(pages.handle(), WM_GETFONT, 0, 0));
    for (int index = 0; index < pages.pageCount(); ++index) {
        const std::wstring caption = pages.page(index)->caption();
        SCOPED_TRACE(tk::fromWide(caption));
        RECT tab {};
        ASSERT_TRUE(SendMessageW(pages.handle(), TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&tab)));
        // Inside the tab's edges; the caption follows its picture and ends at its ink's end.
        const RECT inside { tab.left + 3, tab.top + 3, tab.right - 3, tab.bottom - 2 };
        const Ink ink(screenPicture(pages.handle(), inside));
        const FontMetrics metrics(font);
        const int origin = inkSpan(ink, 0, ink.width() - 1).last + 1 + metrics.bearings(caption.back()).abcC
                           - metrics.extent(caption);
        expectWordsWhole(wordsOnScreen(ink, font, caption, origin), metrics.extent(L" "));
    }
}

} // namespace
} // namespace app::test
