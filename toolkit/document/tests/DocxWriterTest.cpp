/*
 * Writes documents as .docx packages in memory, unzips them again and checks the parts. The XML is
 * searched as plain text, so the tests depend on the exact order and spacing of attributes that
 * the writer produces. Pictures are checked twice: their pixels by decoding the stored PNG, their
 * shown size by the extent in the document part, which is in EMU (914400 to the inch, 12700 to the
 * point).
 */
#include "toolkit/document/DocxWriter.h"

#include "toolkit/document/Document.h"

#include "Report.h"
#include "TestPictures.h"
#include "ZipContents.h"

#include <gtest/gtest.h>
#include <spng.h>

#include <cstdio>

using namespace tk::doc;

namespace {

std::map<std::string, std::string> package(const Document& document)
{
    return test::readZip(writeDocx(document.story(), document.pageSetup()));
}

std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t found = 0;
    // Each search starts one character after the last match, so overlapping matches would count
    // too.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++found;
    return found;
}

// Decodes to 8-bit RGB and reports the size through the two references. A picture that cannot be
// decoded gives an empty vector.
std::vector<std::uint8_t> decodePng(const std::string& png, int& width, int& height)
{
    spng_ctx* context = spng_ctx_new(0);
    spng_set_png_buffer(context, png.data(), png.size());
    spng_ihdr header {};
    spng_get_ihdr(context, &header);
    width = static_cast<int>(header.width);
    height = static_cast<int>(header.height);
    std::size_t size = 0;
    spng_decoded_image_size(context, SPNG_FMT_RGB8, &size);
    std::vector<std::uint8_t> rgb(size);
    const int error = spng_decode_image(context, rgb.data(), rgb.size(), SPNG_FMT_RGB8, 0);
    spng_ctx_free(context);
    return error == 0 ? rgb : std::vector<std::uint8_t> {};
}

// The extent (cx, cy) of the first picture in the document part.
std::pair<long long, long long> pictureExtent(const std::string& xml)
{
    const std::size_t at = xml.find("<wp:extent ");
    long long cx = 0, cy = 0;
    int end = 0;
    // sscanf does not count %n in its result, so end is tested as well: it stays 0 when the text
    // after the second number does not match.
    if (at == std::string::npos
        || std::sscanf(xml.c_str() + at, "<wp:extent cx=\"%lld\" cy=\"%lld\"/>%n", &cx, &cy, &end) != 2 || end == 0)
        return {};
    return { cx, cy };
}

} // namespace

TEST(DocxWriterTest, ReportPackageHoldsItsPartsPageAndPicture)
{
    Document document;
    test::writeReport(document, test::patternPicture(320, 200));
    // Not const, because the lookups below use the map's operator[].
    auto files = package(document);

    for (const char* part : { "[Content_Types].xml", "_rels/.rels", "word/document.xml", "word/_rels/document.xml.rels",
                              "word/styles.xml", "word/settings.xml", "word/media/image1.png" })
        EXPECT_TRUE(files.contains(part)) << part;
    const std::string& xml = files["word/document.xml"];
    // The closing bracket keeps <w:pPr> and similar tags out of the count.
    EXPECT_EQ(count(xml, "<w:p>"), test::reportParagraphs().size());
    EXPECT_EQ(count(xml, "<w:jc w:val=\"center\"/>"), 3u);
    // Page sizes and margins are in twentieths of a point: 16838 by 11906 is 841.9 by 595.3
    // points, an A4 sheet on its side.
    EXPECT_NE(xml.find("<w:pgSz w:w=\"16838\" w:h=\"11906\" w:orient=\"landscape\"/>"), std::string::npos);
    EXPECT_NE(xml.find("<w:pgMar w:top=\"900\" w:right=\"200\" w:bottom=\"400\" w:left=\"1000\""), std::string::npos);
    // Compares bytes, so the compiler has to encode narrow literals the way the document part is
    // encoded.
    EXPECT_NE(xml.find("Величина сжатия задней левой опоры нормальное=0,0000"), std::string::npos);
    EXPECT_NE(files["word/_rels/document.xml.rels"].find("Target=\"media/image1.png\""), std::string::npos);

    // Shown as on screen: one pixel is 1/96 inch, 9525 EMU.
    EXPECT_EQ(pictureExtent(xml), std::pair(320LL * 9525, 200LL * 9525));
    int width = 0;
    int height = 0;
    EXPECT_EQ(decodePng(files["word/media/image1.png"], width, height), test::patternRgb(320, 200));
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 200);
}

TEST(DocxWriterTest, TextIsEscapedAndCharactersXmlCannotHoldAreLeftOut)
{
    Document document;
    // The backslash of \t ends the hexadecimal escape before it; a hex digit in that place would
    // become part of the character.
    document.content().insertAfter(L"a<b & \"c\">\x07\td");
    document.content().font().setName(L"R&D Sans");
    // Underlining only the first character puts "a" into a run of its own, which the first search
    // below relies on.
    document.range(0, 1).font().setUnderline(Underline::Single);
    const std::string xml = package(document)["word/document.xml"];
    EXPECT_NE(xml.find(">a</w:t>"), std::string::npos);
    // The tab becomes an element between two texts, and the character 7 before it, which XML 1.0
    // does not allow, leaves no trace.
    EXPECT_NE(xml.find("<w:t xml:space=\"preserve\">&lt;b &amp; &quot;c&quot;&gt;</w:t><w:tab/><w:t xml:space=\"preserve\">d</w:t>"),
              std::string::npos)
        << xml;
    EXPECT_EQ(xml.find('\x07'), std::string::npos);
    // Font names end up in attributes and need escaping as well.
    EXPECT_NE(xml.find("w:ascii=\"R&amp;D Sans\""), std::string::npos);
    EXPECT_EQ(count(xml, "<w:u w:val=\"single\"/>"), 1u);
}

TEST(DocxWriterTest, PictureLargerThanThePageShrinksToFitKeepingItsProportions)
{
    Document document;
    // At 96 pixels to the inch, 1200 pixels would be 900 points wide; the extent is expected to be
    // the page's text width instead.
    document.selection().pastePicture(test::patternPicture(1200, 300));
    const PageSetup& page = document.pageSetup();
    const auto [cx, cy] = pictureExtent(package(document)["word/document.xml"]);
    // The margin of one EMU allows for rounding to whole numbers.
    EXPECT_NEAR(static_cast<double>(cx), page.textWidth() * 12700, 1.0);
    // 1200 by 300 pixels is a ratio of 4, which must survive the shrinking.
    EXPECT_NEAR(static_cast<double>(cx) / static_cast<double>(cy), 4.0, 0.001);
}
