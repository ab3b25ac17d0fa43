/*
 * Clicks the main window's report and picture commands and checks the files they leave in the
 * database's work folder. The save dialog's answer is set before a click: chosenFile holds the
 * path, or nothing for a cancelled dialog, and one test replaces window->onChooseFile to inspect
 * the dialog itself. Saved reports are unzipped and reduced to paragraph texts, while a saved
 * picture is loaded back and measured against the window. The errors and messages lists show what
 * the window reported on the way.
 */
#include "WindowTestSupport.h"

#include "toolkit/document/tests/ZipContents.h"

#include "toolkit/base/FormatSettings.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/data/Date.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/gui/Dialogs.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace app::test {
namespace {

using ::testing::ElementsAre;

// The paragraphs of a saved document's body: their texts, a picture marked as "[picture]".
std::vector<std::wstring> savedParagraphs(const std::filesystem::path& path)
{
    // Binary mode keeps Windows from turning CR LF pairs into LF or stopping at a 0x1A byte,
    // either of which would spoil the archive.
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string xml = tk::doc::test::readZip(bytes).at("word/document.xml");
    std::vector<std::wstring> paragraphs;
    // The closing bracket in the search text keeps out longer element names that also begin with
    // w:p, such as w:pPr.
    for (size_t start = xml.find("<w:p>"); start != std::string::npos; start = xml.find("<w:p>", start + 1)) {
        const size_t end = xml.find("</w:p>", start);
        const std::string paragraph = xml.substr(start, end - start);
        std::string text;
        // The trailing space finds text elements that carry attributes and passes over names such
        // as w:tab and w:tbl.
        for (size_t run = paragraph.find("<w:t "); run != std::string::npos; run = paragraph.find("<w:t ", run + 1)) {
            const size_t open = paragraph.find('>', run) + 1;
            text += paragraph.substr(open, paragraph.find("</w:t>", open) - open);
        }
        // A paragraph without text still adds an empty string, so the indexes in the tests count
        // every paragraph found.
        paragraphs.push_back(paragraph.find("<w:drawing>") != std::string::npos ? L"[picture]" : tk::toWide(text));
    }
    return paragraphs;
}

class ReportAndPictureTest : public MainWindowTest {
protected:
    std::filesystem::path folder() const { return database.workDir(); }
};

TEST_F(ReportAndPictureTest, CancelledReportWritesNothing)
{
    chosenFile.reset();
    click("Word1");
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(std::filesystem::exists(folder() / "report.docx"));
}

TEST_F(ReportAndPictureTest, ReportIsSavedAsDocxWithItsParagraphsInOrder)
{
    addCatalogueMounts();
    connect();
    chosenFile = (folder() / "report").wstring();
    click("Word1");
    ASSERT_TRUE(errors.empty()) << errors.front();
    const std::filesystem::path saved = folder() / "report.docx";
    ASSERT_TRUE(std::filesystem::exists(saved));
    const std::vector<std::wstring> paragraphs = savedParagraphs(saved);
    // Fatal on a mismatch, since the checks below index up to paragraphs[33], the last of 34.
    ASSERT_EQ(paragraphs.size(), 34u);
    EXPECT_EQ(paragraphs[0], L"РАСЧЁТ");
    EXPECT_EQ(paragraphs[1], L"нагрузки на кронштейны опор подвески силового агрегата автобуса модели: ");
    EXPECT_EQ(paragraphs[3], L"[picture]");
    EXPECT_EQ(paragraphs[5], L"Опора перед:,  Опора зад:");
    EXPECT_EQ(paragraphs[14], L"Величина сжатия передней правой опоры нормальное=" + number("0.0000"));
    // The expected line is built with the user's own date settings, so it holds under any regional
    // format.
    const tk::FormatSettings& settings = tk::userFormatSettings();
    EXPECT_EQ(paragraphs[33], L"Расчитал:  (" + window->userName() + L") ;   Дата: "
                                  + tk::toWide(tk::data::Date::today().format(settings.shortDateFormat,
                                                                              settings.dateSeparator)));
}

TEST_F(ReportAndPictureTest, ReportDialogOffersWordDocumentsOnlyAndADocNameIsSavedAsDocx)
{
    addCatalogueMounts();
    connect();
    std::vector<std::wstring> patterns;
    window->onChooseFile = [&](tk::SaveDialog& dialog) -> std::optional<std::wstring> {
        // The filter holds pairs of a description and its patterns.
        std::wstringstream filter(dialog.filter());
        std::wstring part;
        // Even parts are descriptions: for A|*.x|B|*.y the loop keeps parts 1 and 3.
        for (int i = 0; std::getline(filter, part, L'|'); ++i) {
            if (i % 2 == 1)
                patterns.push_back(part);
        }
        return (folder() / "report.doc").wstring();
    };
    click("Word1");
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_THAT(patterns, ElementsAre(L"*.docx"));
    EXPECT_TRUE(std::filesystem::exists(folder() / "report.docx"));
    EXPECT_FALSE(std::filesystem::exists(folder() / "report.doc"));
}

TEST_F(ReportAndPictureTest, WindowPictureHasTheWindowsSizeAndOneExtension)
{
    for (const char* typed : { "shot", "shot.bmp" }) {
        chosenFile = (folder() / typed).wstring();
        click("N3");
        ASSERT_TRUE(errors.empty()) << errors.front();
        EXPECT_THAT(takeMessages(), ElementsAre(L"Файл BMP сохранён.")) << typed;
        ASSERT_TRUE(std::filesystem::exists(folder() / "shot.bmp")) << typed;
        EXPECT_FALSE(std::filesystem::exists(folder() / "shot.bmp.bmp")) << typed;
        tk::Bitmap picture;
        picture.loadFromFile((folder() / "shot.bmp").string());
        EXPECT_EQ(picture.width(), window->width());
        EXPECT_EQ(picture.height(), window->height());
        // Both names lead to shot.bmp, so a file left by the first pass would satisfy the second
        // pass's check.
        std::filesystem::remove(folder() / "shot.bmp");
    }
}

TEST_F(ReportAndPictureTest, WindowReturnsToTheCentreWhenThePictureIsCancelledOrFails)
{
    const RECT centred = window->boundsRect();
    chosenFile.reset();
    click("N3");
    EXPECT_EQ(window->left(), centred.left);
    EXPECT_EQ(window->top(), centred.top);

    chosenFile = (folder() / "no such folder" / "shot").wstring();
    click("N3");
    // The list spans both clicks, so a count of one also shows that cancelling reported no error.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_EQ(window->left(), centred.left);
    EXPECT_EQ(window->top(), centred.top);
}

} // namespace
} // namespace app::test
