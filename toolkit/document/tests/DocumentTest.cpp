/*
 * Checks editing, formatting and selection through the document's public objects, mostly by
 * comparing the text of the whole story with its marks included. Positions count paragraph marks
 * and pictures as one each, and the final mark is part of the text, so "abc" in a new document has
 * size 4. Several tests look at the story's elements directly, to see formatting that the text
 * does not show.
 */
#include "toolkit/document/Document.h"

#include "Report.h"
#include "TestPictures.h"
#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tk::doc;

namespace {

// Splits the story's text at its paragraph marks. Pictures are left out, so a paragraph that holds
// only a picture comes back as an empty string.
std::vector<std::wstring> paragraphTexts(Document& document)
{
    std::vector<std::wstring> paragraphs(1);
    const std::wstring text = document.content().text();
    // Stops before the final mark, which would otherwise open one paragraph too many: "a\rb\r"
    // gives "a" and "b".
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == Story::paragraphMark)
            paragraphs.emplace_back();
        else if (text[i] != Story::pictureMark)
            paragraphs.back() += text[i];
    }
    return paragraphs;
}

} // namespace

TEST(DocumentTest, NewDocumentHoldsOneEmptyParagraph)
{
    Document document;
    EXPECT_EQ(document.content().end(), 1u);
    EXPECT_EQ(document.content().text(), L"\r");
}

TEST(DocumentTest, ReportHasItsParagraphsLayoutAndFont)
{
    Document document;
    test::writeReport(document, test::patternPicture(8, 4));

    EXPECT_EQ(paragraphTexts(document), test::reportParagraphs());
    // Counts the marks passed so far, which makes it the zero-based index of the paragraph that
    // the current element is in.
    std::size_t paragraph = 0;
    std::size_t pictures = 0;
    for (const Story::Element& element : document.story().elements()) {
        // Marks and the picture are compared too, since they carry a font just like characters do.
        EXPECT_EQ(element.font, (CharacterProperties { L"Arial", 10.0, true, Underline::None }));
        if (element.isPicture()) {
            ++pictures;
            EXPECT_EQ(paragraph, test::reportPictureParagraph);
        }
        if (element.isParagraphMark()) {
            EXPECT_EQ(element.paragraph.alignment, paragraph < 3 ? Alignment::Center : Alignment::Left)
                << "paragraph " << paragraph + 1;
            // Counted up only after the checks, because a mark belongs to the paragraph it ends.
            ++paragraph;
        }
    }
    EXPECT_EQ(pictures, 1u);
    EXPECT_EQ(document.pageSetup().orientation(), Orientation::Landscape);
    EXPECT_GT(document.pageSetup().pageWidth(), document.pageSetup().pageHeight());
}

TEST(DocumentTest, InsertAfterExtendsTheRangeAndEndsParagraphsOnEveryLineEnding)
{
    Document document;
    Range whole = document.content();
    // Seven characters become six positions because the \r\n pair counts once; with the final mark
    // the range ends at 7. The last \r closes "c" and leaves an empty paragraph behind it.
    whole.insertAfter(L"a\r\nb\nc\r");
    EXPECT_EQ(whole.start(), 0u);
    EXPECT_EQ(whole.end(), document.content().end());
    EXPECT_EQ(document.content().text(), L"a\rb\rc\r\r");

    // An empty range in front of "b" grows to 2..4, so its text is exactly what was inserted.
    Range middle = document.range(2, 2);
    middle.insertAfter(L"xy");
    EXPECT_EQ(middle.text(), L"xy");
    EXPECT_EQ(document.content().text(), L"a\rxyb\rc\r\r");
}

TEST(DocumentTest, InsertedTextTakesTheLookOfItsNeighbours)
{
    Document document;
    document.content().insertAfter(L"ab\rcd");
    document.content().paragraphFormat().setAlignment(Alignment::Right);
    // Positions in "ab\rcd\r" are a 0, b 1, the mark 2, c 3, d 4 and the final mark 5.
    document.range(1, 2).font().setBold(true);        // "b"
    document.range(3, 4).font().setName(L"Courier");  // "c"

    // The later position is used first, so that the insertion at 0 does not shift it.
    document.range(2, 2).insertAfter(L"x\ry"); // after the bold "b"
    document.range(0, 0).insertAfter(L"z");    // paragraph start: like the "a" that follows
    // A reference to the story's own vector, so it also shows the change made to the font further
    // down.
    const auto& elements = document.story().elements();
    const std::wstring text = document.content().text();
    ASSERT_EQ(text, L"zabx\ry\rcd\r");
    EXPECT_FALSE(elements[0].font.bold);
    EXPECT_TRUE(elements[3].font.bold);  // x
    EXPECT_TRUE(elements[5].font.bold);  // y: all of one insertion looks alike
    EXPECT_EQ(elements[7].font.name, L"Courier");
    document.range(0, 0).font().setBold(true); // an empty range has no characters to change
    EXPECT_FALSE(elements[0].font.bold);
    // The mark inserted with "x\ry" must be aligned like the paragraph it split.
    for (const auto& element : elements) {
        if (element.isParagraphMark()) {
            EXPECT_EQ(element.paragraph.alignment, Alignment::Right);
        }
    }
}

TEST(DocumentTest, SelectionFormatFollowsTheSelection)
{
    Document document;
    // Made while the document is still empty, and used after the selection has moved, to show that
    // it does not keep the old range.
    ParagraphFormat format = document.selection().paragraphFormat();
    document.content().insertAfter(L"one\rtwo\rthree");
    // In "one\rtwo\rthree\r" the marks are at 3, 7 and 13. Position 5 lies in "two", so only the
    // mark at 7 may change; 0, 4 and 9 probe one paragraph each.
    document.range(5, 5).select();
    format.setAlignment(Alignment::Justify);
    EXPECT_EQ(document.range(0, 0).paragraphFormat().alignment(), Alignment::Left);
    EXPECT_EQ(document.range(4, 4).paragraphFormat().alignment(), Alignment::Justify);
    EXPECT_EQ(document.range(9, 9).paragraphFormat().alignment(), Alignment::Left);

    // A selection over two paragraphs formats both.
    document.range(2, 6).select();
    // The range 2..6 begins in "one" and ends in "two"; the third paragraph stays as it was.
    format.setAlignment(Alignment::Center);
    EXPECT_EQ(document.range(0, 0).paragraphFormat().alignment(), Alignment::Center);
    EXPECT_EQ(document.range(9, 9).paragraphFormat().alignment(), Alignment::Left);
}

TEST(DocumentTest, SelectionStaysOnItsTextWhenTextGoesInBeforeIt)
{
    Document document;
    document.content().insertAfter(L"abc");
    document.range(2, 3).select();
    document.range(0, 0).insertAfter(L"xy");
    // Two characters put in at 0 move the selection from 2..3 to 4..5.
    EXPECT_EQ(document.selection().start(), 4u);
    EXPECT_EQ(document.range(document.selection().start(), document.selection().end()).text(), L"c");
}

TEST(DocumentTest, PastedPictureReplacesTheSelection)
{
    Document document;
    document.content().insertAfter(L"abcd");
    document.range(1, 3).select();
    document.selection().pastePicture(test::patternPicture(2, 2));
    // "bc" gives way to a single position, and the selection becomes empty right behind it, at 2.
    EXPECT_EQ(document.content().text(), std::wstring(L"a") + Story::pictureMark + L"d\r");
    EXPECT_EQ(document.selection().start(), 2u);
    EXPECT_EQ(document.selection().end(), 2u);
    EXPECT_EQ(document.story().elements()[1].picture->width(), 2);
}

TEST(DocumentTest, RangesOutsideTheDocumentAreRefused)
{
    Document document;
    document.content().insertAfter(L"abc");
    // The size is 4, so the refused ranges are one that runs backwards and two that reach 5. An
    // empty range at 4, behind the final mark, is still allowed.
    EXPECT_THROW(document.range(3, 2), tk::Exception);
    EXPECT_THROW(document.range(0, 5), tk::Exception);
    EXPECT_THROW(document.range(5, 5).select(), tk::Exception);
    EXPECT_NO_THROW(document.range(4, 4));
}

TEST(DocumentTest, FontSizeIsRoundedToHalfPointsAndLimited)
{
    Document document;
    Font font = document.content().font();
    // 10.3 points are 20.6 half points, which round to 21 and so to 10.5. Halves are exact in
    // binary, so comparing with == is fine.
    const std::pair<double, double> accepted[] = { { 10.0, 10.0 }, { 10.3, 10.5 }, { 1.0, 1.0 }, { 1638.0, 1638.0 } };
    for (const auto& [given, stored] : accepted) {
        font.setSize(given);
        EXPECT_EQ(font.size(), stored) << given;
    }
    // NaN compares false with every number, so a check that looks only for too small or too large
    // values would let it through.
    for (const double refused : { 0.5, 1638.5, -3.0, std::nan("") })
        EXPECT_THROW(font.setSize(refused), tk::Exception) << refused;
    EXPECT_THROW(font.setName(L""), tk::Exception);
}

TEST(DocumentTest, PageTurnsAndRefusesImpossibleMargins)
{
    PageSetup page;
    const double width = page.pageWidth();
    page.setOrientation(Orientation::Landscape);
    // The second call must change nothing: the orientation is set, not toggled, so width and
    // height are swapped once.
    page.setOrientation(Orientation::Landscape);
    EXPECT_EQ(page.pageHeight(), width);
    for (const double refused : { -1.0, 2000.0, std::nan("") })
        EXPECT_THROW(page.setLeftMargin(refused), tk::Exception) << refused;
}
