/*
 * Turns a story and a page setup into the bytes of a .docx package, a zip archive of XML parts and
 * PNG images built in memory. DocumentBuilder walks the story first, writing the main part and
 * collecting pictures in the order it meets them. The relationships and the image files are then
 * made from that same list, so a picture's index ties together its reference in the text, its
 * relationship and its file. The helpers before the builder convert units, escape text and write
 * runs.
 */
#include "toolkit/document/DocxWriter.h"

#include "toolkit/base/Unicode.h"
#include "toolkit/document/StoredNames.h"
#include "toolkit/document/ZipWriter.h"
#include "toolkit/graphics/PngCodec.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tk::doc {

namespace {

constexpr std::string_view xmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::string_view wordNamespaces =
    " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
    " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"";
// Drawing sizes are in English Metric Units, 914400 to the inch, and 914400 / 72 gives 12700 for a
// point.
constexpr double emusPerPoint = 12700.0;

std::string wordPart(std::string_view file)
{
    return std::string(names::wordFolder) + std::string(file);
}

// Rounds to the nearest whole number, halves away from zero, because the attributes written with
// it take integers.
std::string number(double value)
{
    return std::to_string(std::llround(value));
}

// A twip is a twentieth of a point: a page width of 595.3 points becomes 11906, and a margin of 72
// becomes 1440.
std::string twips(double points)
{
    return number(points * 20.0);
}

// UTF-8 text safe inside XML content and attribute values. Characters that XML cannot hold
// at all (other control characters) are left out.
std::string escaped(std::wstring_view text)
{
    std::string out;
    // Going byte by byte is sound in UTF-8, since the bytes of a multi-byte character are all 0x80
    // or above and cannot match the ASCII cases.
    for (const char c : fromWide(text)) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:
            // Without the cast, a signed char would make bytes from 0x80 up negative, and
            // non-ASCII text would be dropped. Line feeds and carriage returns are dropped here
            // too.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t')
                out += c;
        }
    }
    return out;
}

// The elements follow the order the WordprocessingML schema sets for run properties (fonts, bold,
// size, underline), so a new property has to go in at its schema position. The name is given for
// each of the four script classes, so that no kind of text falls back to another font.
std::string runProperties(const CharacterProperties& font)
{
    const std::string name = escaped(font.name);
    // Sizes are stored in half points, so 10.5 points is written as 21.
    const std::string halfPoints = number(font.size * 2.0);
    std::string xml = "<w:rPr><w:rFonts w:ascii=\"" + name + "\" w:hAnsi=\"" + name + "\" w:cs=\"" + name
                      + "\" w:eastAsia=\"" + name + "\"/>";
    if (font.bold)
        xml += "<w:b/><w:bCs/>";
    xml += "<w:sz w:val=\"" + halfPoints + "\"/><w:szCs w:val=\"" + halfPoints + "\"/>";
    if (font.underline != Underline::None)
        xml += "<w:u w:val=\"" + std::string(names::storedName(font.underline)) + "\"/>";
    return xml + "</w:rPr>";
}

// Writes one run, cutting the text at tabs because a tab is an element of its own. The text "a",
// tab, "b" gives a text element, a tab element and a second text element, all sharing one set of
// properties.
std::string textRun(const CharacterProperties& font, std::wstring_view text)
{
    std::string xml = "<w:r>" + runProperties(font);
    std::size_t start = 0;
    // The test includes the end, where the search finds nothing and tab becomes text.size(). The
    // step past it then ends the loop, also for empty text or text that ends with a tab.
    while (start <= text.size()) {
        const std::size_t tab = std::min(text.find(L'\t', start), text.size());
        // Without xml:space, a reader may strip spaces at either end of the piece, and words would
        // join where a run begins or ends.
        if (tab > start)
            xml += "<w:t xml:space=\"preserve\">" + escaped(text.substr(start, tab - start)) + "</w:t>";
        if (tab < text.size())
            xml += "<w:tab/>";
        start = tab + 1;
    }
    return xml + "</w:r>";
}

// Builds the document part and collects the pictures it refers to.
class DocumentBuilder {
public:
    // Does all the work at construction. The page setup is held by reference and the pictures by
    // pointer into the story, so both arguments must outlive the builder.
    DocumentBuilder(const Story& story, const PageSetup& pageSetup) : m_pageSetup(pageSetup)
    {
        m_xml = std::string(xmlDeclaration) + "<w:document" + std::string(wordNamespaces) + "><w:body>";
        const auto& elements = story.elements();
        // There is no increment here because addParagraph returns the index after the paragraph's
        // mark.
        for (std::size_t i = 0; i < elements.size();)
            i = addParagraph(elements, i);
        // The section properties of the last section must be the final child of the body, after
        // the paragraphs.
        m_xml += sectionProperties() + "</w:body></w:document>";
    }

    const std::string& xml() const { return m_xml; }
    const std::vector<const Picture*>& pictures() const { return m_pictures; }

    // Pictures are related to the document as rId<N+1>; rId1 and rId2 are styles and settings.
    static std::string pictureRelationshipId(std::size_t index) { return "rId" + std::to_string(index + 3); }
    // The name leaves out the word folder, because relationship targets are relative to the
    // document part; wordPart adds the folder for the zip entry. Index 0 gives image1 here and
    // rId3 above.
    static std::string pictureFileName(std::size_t index)
    {
        return std::string(names::mediaFolder) + "image" + std::to_string(index + 1) + "."
               + std::string(names::pictureExtension);
    }

private:
    using Elements = std::vector<Story::Element>;

    // Writes the paragraph that starts at `start`; returns where the next one starts.
    std::size_t addParagraph(const Elements& elements, std::size_t start)
    {
        std::size_t mark = start;
        // The search has no bound of its own: it relies on the story ending with a paragraph mark.
        while (!elements[mark].isParagraphMark())
            ++mark;
        // The mark holds the paragraph's formatting, which comes before the runs in the XML, so it
        // has to be found before anything is written. The mark's own font goes into the paragraph
        // properties too, which gives an empty paragraph its height.
        const Story::Element& end = elements[mark];
        m_xml += "<w:p><w:pPr><w:jc w:val=\"" + std::string(names::storedName(end.paragraph.alignment)) + "\"/>"
                 + runProperties(end.font) + "</w:pPr>";
        for (std::size_t i = start; i < mark;) {
            if (elements[i].isPicture()) {
                m_xml += pictureRun(elements[i]);
                ++i;
                continue;
            }
            std::wstring text;
            const CharacterProperties& font = elements[i].font;
            // Neighbouring characters with equal properties share a run, so two bold letters
            // followed by a plain one make two runs. The first element matches its own font, so at
            // least one is consumed and the outer loop moves on.
            for (; i < mark && !elements[i].isPicture() && elements[i].font == font; ++i)
                text += elements[i].code;
            m_xml += textRun(font, text);
        }
        m_xml += "</w:p>";
        return mark + 1;
    }

    // An inline picture at its own size, made smaller (keeping its proportions) when it would
    // not fit between the margins.
    std::string pictureRun(const Story::Element& element)
    {
        const Picture& picture = *element.picture;
        // The index is taken before the push, so it is this picture's place in the list. A picture
        // that occurs twice is listed twice and gets two ids and two files.
        const std::size_t index = m_pictures.size();
        m_pictures.push_back(&picture);
        double scale = 1.0;
        // The smallest ratio wins, and 1.0 keeps small pictures from growing. On the default page
        // the text is 451.3 points wide, so a picture of 1440 by 810 points is scaled by about
        // 0.313 to 451.3 by 253.9. Margins that leave no room would give a zero or negative scale,
        // so the picture then keeps its size.
        if (m_pageSetup.textWidth() > 0 && m_pageSetup.textHeight() > 0)
            scale = std::min({ 1.0, m_pageSetup.textWidth() / picture.widthInPoints(),
                               m_pageSetup.textHeight() / picture.heightInPoints() });
        const std::string cx = number(picture.widthInPoints() * scale * emusPerPoint);
        const std::string cy = number(picture.heightInPoints() * scale * emusPerPoint);
        const std::string id = std::to_string(index + 1);
        const std::string name = "Picture " + id;
        return "<w:r>" + runProperties(element.font) + "<w:drawing>"
               "<wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\">"
               "<wp:extent cx=\"" + cx + "\" cy=\"" + cy + "\"/>"
               "<wp:docPr id=\"" + id + "\" name=\"" + name + "\"/>"
               "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
               "<pic:pic><pic:nvPicPr><pic:cNvPr id=\"" + id + "\" name=\"" + name + "\"/><pic:cNvPicPr/></pic:nvPicPr>"
               "<pic:blipFill><a:blip r:embed=\"" + pictureRelationshipId(index) + "\"/>"
               "<a:stretch><a:fillRect/></a:stretch></pic:blipFill>"
               "<pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" + cx + "\" cy=\"" + cy + "\"/></a:xfrm>"
               "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>"
               "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r>";
    }

    std::string sectionProperties() const
    {
        const PageSetup& page = m_pageSetup;
        // PageSetup has already swapped width and height for landscape, so they are written as
        // they stand beside the orientation. Header and footer distances are fixed at 720 twips,
        // half an inch.
        return "<w:sectPr><w:pgSz w:w=\"" + twips(page.pageWidth()) + "\" w:h=\"" + twips(page.pageHeight())
               + "\" w:orient=\"" + std::string(names::storedName(page.orientation())) + "\"/>"
               + "<w:pgMar w:top=\"" + twips(page.topMargin()) + "\" w:right=\"" + twips(page.rightMargin())
               + "\" w:bottom=\"" + twips(page.bottomMargin()) + "\" w:left=\"" + twips(page.leftMargin())
               + "\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";
    }

    const PageSetup& m_pageSetup;
    std::string m_xml;
    std::vector<const Picture*> m_pictures;
};

std::string contentTypes()
{
    // Part names in the content types start with a slash, unlike the names of the zip entries.
    // Parts without an override take the type of their extension, which is how the pictures get
    // theirs.
    auto override = [](std::string_view file, std::string_view type) {
        return "<Override PartName=\"/" + wordPart(file) + "\" ContentType=\"" + std::string(type) + "\"/>";
    };
    return std::string(xmlDeclaration)
           + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
             "<Default Extension=\"rels\" ContentType=\"" + std::string(names::relationshipsContentType) + "\"/>"
             "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
             "<Default Extension=\"" + std::string(names::pictureExtension) + "\" ContentType=\""
           + std::string(names::pictureContentType) + "\"/>"
           + override(names::documentFile, names::documentContentType)
           + override(names::stylesFile, names::stylesContentType)
           + override(names::settingsFile, names::settingsContentType) + "</Types>";
}

// The arguments are inserted unescaped, so they must hold no XML special characters.
std::string relationship(const std::string& id, std::string_view type, std::string_view target)
{
    return "<Relationship Id=\"" + id + "\" Type=\"" + std::string(type) + "\" Target=\"" + std::string(target) + "\"/>";
}

std::string relationships(const std::string& list)
{
    return std::string(xmlDeclaration)
           + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" + list
           + "</Relationships>";
}

std::string documentRelationships(std::size_t pictureCount)
{
    // These two ids are why pictureRelationshipId starts at 3; another fixed part here means
    // moving that offset as well.
    std::string list = relationship("rId1", names::stylesRelationship, names::stylesFile)
                       + relationship("rId2", names::settingsRelationship, names::settingsFile);
    for (std::size_t i = 0; i < pictureCount; ++i)
        list += relationship(DocumentBuilder::pictureRelationshipId(i), names::imageRelationship,
                             DocumentBuilder::pictureFileName(i));
    return relationships(list);
}

std::string styles()
{
    return std::string(xmlDeclaration) + "<w:styles" + std::string(wordNamespaces) + ">"
           + "<w:docDefaults><w:rPrDefault>" + runProperties(CharacterProperties {})
           + "</w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>"
             "</w:pPr></w:pPrDefault></w:docDefaults>"
             "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
             "<w:qFormat/></w:style></w:styles>";
}

std::string settings()
{
    return std::string(xmlDeclaration) + "<w:settings" + std::string(wordNamespaces) + ">"
           + "<w:defaultTabStop w:val=\"708\"/><w:characterSpacingControl w:val=\"doNotCompress\"/></w:settings>";
}

// The picture as a PNG file (8-bit RGB) held in memory.
std::vector<std::uint8_t> pngOf(const Picture& picture)
{
    // Bit24 rows hold blue first while Picture holds red first, so the outer bytes of each pixel
    // change places: 255, 128, 0 becomes 0, 128, 255. The source has no padding and is read
    // straight through, while each target row is looked up by scanLine.
    PixelBuffer pixels(picture.width(), picture.height(), PixelFormat::Bit24);
    const std::uint8_t* rgb = picture.rgb().data();
    for (int y = 0; y < picture.height(); ++y) {
        std::uint8_t* row = pixels.scanLine(y);
        for (int x = 0; x < picture.width(); ++x, rgb += 3) {
            row[x * 3] = rgb[2];
            row[x * 3 + 1] = rgb[1];
            row[x * 3 + 2] = rgb[0];
        }
    }
    return encodePng(pixels, {});
}

} // namespace

std::vector<std::uint8_t> writeDocx(const Story& story, const PageSetup& pageSetup)
{
    // Built before any part is added, because the relationships and image files depend on the
    // pictures it collects.
    const DocumentBuilder document(story, pageSetup);
    ZipWriter zip;
    zip.add(std::string(names::contentTypesPart), contentTypes());
    // Ids are local to each relationships part, so this rId1 does not clash with the one for the
    // styles. The target is resolved from the package root and therefore includes the word folder.
    zip.add(std::string(names::packageRelationshipsPart),
            relationships(relationship("rId1", names::officeDocumentRelationship, wordPart(names::documentFile))));
    zip.add(wordPart(names::documentFile), document.xml());
    zip.add(std::string(names::documentRelationshipsPart), documentRelationships(document.pictures().size()));
    zip.add(wordPart(names::stylesFile), styles());
    zip.add(wordPart(names::settingsFile), settings());
    for (std::size_t i = 0; i < document.pictures().size(); ++i)
        zip.add(wordPart(DocumentBuilder::pictureFileName(i)), pngOf(*document.pictures()[i]));
    return zip.finish();
}

} // namespace tk::doc
