/*
 * Writes paragraphs into an empty document and reads back its text, story elements and page setup.
 * The tests rest on two facts of the story: each paragraph ends with a carriage return, and a
 * picture takes up one mark character in the text, so a position in the text is also an index into
 * the elements.
 */
#include "app/ReportWriter.h"

#include "toolkit/document/Story.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace app {
namespace {

tk::doc::Picture twoByTwoPicture()
{
    // Static, so the bytes stay valid after the return whether or not the picture copies them. Two
    // rows at a stride of 8 need 16 bytes.
    static const std::array<std::uint8_t, 16> bytes {}; // two rows of 2 pixels, padded to 8 bytes
    tk::doc::PixelData pixels;
    pixels.width = 2;
    pixels.height = 2;
    pixels.stride = 8;
    pixels.bytes = bytes;
    return tk::doc::Picture(pixels, "view snapshot");
}

// Covers a heading, an empty paragraph, a picture and plain lines that leave out the alignment,
// which the tests expect to be left.
const std::vector<ReportParagraph> sampleParagraphs {
    { L"РАСЧЁТ", ReportAlignment::Centred },
    { L"", ReportAlignment::Centred },
    { L"", ReportAlignment::Left, true },
    { L"Зад лево:" },
    { L"Расчитал:  (Инженер) ;   Дата: 12.12.2026" },
};

TEST(ReportWriter, AppendsTheParagraphsInOrderWithThePictureInItsOwn)
{
    tk::doc::Document document;
    writeReport(document, sampleParagraphs, twoByTwoPicture());

    // The first return ends the heading and the second is the empty paragraph, which puts the
    // picture mark at index 8. The last line also ends with a return of its own.
    const std::wstring expected = std::wstring(L"РАСЧЁТ\r\r") + tk::doc::Story::pictureMark + L"\rЗад лево:\r"
        + L"Расчитал:  (Инженер) ;   Дата: 12.12.2026\r";
    EXPECT_EQ(document.content().text(), expected) << "the last paragraph ends with the document";

    const auto& elements = document.story().elements();
    const size_t picturePosition = expected.find(tk::doc::Story::pictureMark);
    // Must hold before the next line follows the element's picture pointer.
    ASSERT_TRUE(elements[picturePosition].isPicture());
    EXPECT_EQ(elements[picturePosition].picture->width(), 2);
}

TEST(ReportWriter, WritesTheWholeReportAsItsParagraphs)
{
    ReportFields fields;
    fields.model = L"ЛУМ";
    const std::vector<ReportParagraph> paragraphs = reportParagraphs(fields);
    tk::doc::Document document;
    writeReport(document, paragraphs, twoByTwoPicture());

    std::wstring expected;
    // Both branches have to be a wstring, so the single mark character is wrapped in one.
    for (const ReportParagraph& paragraph : paragraphs)
        expected += (paragraph.isPicture ? std::wstring(1, tk::doc::Story::pictureMark) : paragraph.text) + L"\r";
    EXPECT_EQ(document.content().text(), expected);
}

TEST(ReportWriter, AlignsEachParagraphAndUsesTheReportsFontAndPage)
{
    tk::doc::Document document;
    writeReport(document, sampleParagraphs, twoByTwoPicture());

    const std::wstring text = document.content().text();
    size_t paragraphStart = 0;
    for (const ReportParagraph& paragraph : sampleParagraphs) {
        const auto expected = paragraph.alignment == ReportAlignment::Centred ? tk::doc::Alignment::Center
                                                                               : tk::doc::Alignment::Left;
        // An empty range at the paragraph's start is enough to read that paragraph's alignment.
        EXPECT_EQ(document.range(paragraphStart, paragraphStart).paragraphFormat().alignment(), expected)
            << "paragraph at " << paragraphStart;
        // Moves past the return that ends this paragraph: the starts run 0, 7, 8, 10, 20. The
        // search succeeds because every paragraph has its return.
        paragraphStart = text.find(L'\r', paragraphStart) + 1;
    }

    // Goes over every element, so the picture and the paragraph ends must carry the report's font
    // as well as the letters.
    for (const tk::doc::Story::Element& element : document.story().elements()) {
        EXPECT_EQ(element.font.name, L"Arial");
        EXPECT_EQ(element.font.size, 10);
        EXPECT_TRUE(element.font.bold);
        EXPECT_EQ(element.font.underline, tk::doc::Underline::None);
    }

    const tk::doc::PageSetup& page = document.pageSetup();
    EXPECT_EQ(page.orientation(), tk::doc::Orientation::Landscape);
    // Checks the page's dimensions as well as the orientation value.
    EXPECT_GT(page.pageWidth(), page.pageHeight());
    EXPECT_EQ(page.topMargin(), 45);
    EXPECT_EQ(page.bottomMargin(), 20);
    EXPECT_EQ(page.leftMargin(), 50);
    EXPECT_EQ(page.rightMargin(), 10);
}

} // namespace
} // namespace app
