/*
 * Writes a list of report paragraphs into a document, one after another at its end. The page is
 * set up first, then each paragraph gets its text or the picture, its alignment and a break, and
 * the font is applied last. An empty list still sets up the page and the font.
 */
#include "app/ReportWriter.h"

namespace app {

namespace {

tk::doc::Alignment documentAlignment(ReportAlignment alignment)
{
    return alignment == ReportAlignment::Centred ? tk::doc::Alignment::Center : tk::doc::Alignment::Left;
}

void setUpPage(tk::doc::PageSetup& page)
{
    page.setOrientation(ReportStyle::landscape ? tk::doc::Orientation::Landscape : tk::doc::Orientation::Portrait);
    page.setTopMargin(ReportStyle::topMargin);
    page.setBottomMargin(ReportStyle::bottomMargin);
    page.setLeftMargin(ReportStyle::leftMargin);
    page.setRightMargin(ReportStyle::rightMargin);
}

void setUpFont(tk::doc::Font font)
{
    font.setSize(ReportStyle::fontSize);
    font.setBold(ReportStyle::bold);
    font.setUnderline(ReportStyle::underlined ? tk::doc::Underline::Single : tk::doc::Underline::None);
    font.setName(ReportStyle::fontName);
}

// An empty range just before the document's final paragraph mark, where appended text goes.
tk::doc::Range endOfText(tk::doc::Document& document)
{
    const size_t end = document.content().end() - 1;
    return document.range(end, end);
}

} // namespace

void writeReport(tk::doc::Document& document, const std::vector<ReportParagraph>& paragraphs, const tk::doc::Picture& picture)
{
    setUpPage(document.pageSetup());
    // The document's final paragraph mark ends the last paragraph.
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        const ReportParagraph& paragraph = paragraphs[i];
        // Looked up anew for each paragraph, because every insertion moves the end of the text.
        tk::doc::Range start = endOfText(document);
        if (paragraph.isPicture) {
            // The picture is pasted through the document's selection, so the insertion point has
            // to be selected first; this moves the selection.
            start.select();
            document.selection().pastePicture(picture);
        } else {
            start.insertAfter(paragraph.text);
        }
        // Set for left-aligned paragraphs too, so that none depends on the alignment of the one
        // before it.
        start.paragraphFormat().setAlignment(documentAlignment(paragraph.alignment));
        // A break goes only between paragraphs: 34 of them get 33 breaks.
        if (i + 1 < paragraphs.size())
            endOfText(document).insertAfter(L"\r");
    }
    // Comes after the loop so that it covers all the inserted text.
    setUpFont(document.content().font());
}

} // namespace app
