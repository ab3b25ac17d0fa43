// An independent reader opens the saved report: Python's zipfile checks the archive, and
// LibreOffice converts it to text and to PDF, whose pages and pictures poppler lists.

#include "toolkit/document/Document.h"

#include "Report.h"
#include "TestPictures.h"
#include "toolkit/base/Unicode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace tk::doc;
namespace fs = std::filesystem;

namespace {

// The -1 default stands for a command whose pipe could not be opened. Otherwise `status` holds the
// raw value from pclose(), which is 0 only when the command exited with 0.
struct Output {
    int status { -1 };
    std::string text;
};

// Runs the command through the shell and collects its output until the pipe ends. Error output is
// merged into the same text, so a failing check can print what the tool complained about.
Output run(const std::string& command)
{
    Output output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return output;
    char buffer[4096];
    while (const std::size_t count = fread(buffer, 1, sizeof buffer, pipe))
        output.text.append(buffer, count);
    output.status = pclose(pipe);
    return output;
}

// std::getline drops the line ending and adds no element after a final newline: "a\r\n\r\nb\n"
// gives "a", "" and "b". Empty lines are kept, because empty paragraphs count in the comparison.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        result.push_back(line);
    }
    return result;
}

// A file that cannot be opened reads as an empty string, so a missing conversion result shows up
// as a failed comparison.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(LibreOfficeTest, ReportOpensWithItsParagraphsLandscapePageAndPicture)
{
    // The process id keeps runs that go on at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("document-test-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "report.docx";
    Document document;
    test::writeReport(document, test::patternPicture(320, 200));
    document.saveAs(file.string());

    const std::string quotedFile = "'" + file.string() + "'";
    // testzip() returns the name of the first damaged entry, or None. The script exits with True
    // (1) for a name and False (0) for None.
    const Output zip = run("python3 -c 'import sys, zipfile; sys.exit(zipfile.ZipFile(sys.argv[1]).testzip() is not None)' "
                           + quotedFile);
    EXPECT_EQ(zip.status, 0) << zip.text;

    // A private profile keeps the conversion apart from any LibreOffice the user has open, which
    // would otherwise hold the default profile.
    const std::string soffice = "soffice --headless -env:UserInstallation=file://" + (folder / "profile").string()
                                + " --convert-to ";
    const std::string outdir = " --outdir '" + folder.string() + "' ";
    const Output text = run(soffice + "'txt:Text (encoded):UTF8'" + outdir + quotedFile);
    ASSERT_EQ(text.status, 0) << text.text;
    std::string converted = readFile(folder / "report.txt");
    // The byte order mark would otherwise stick to the first paragraph and make it differ.
    if (converted.starts_with("\xEF\xBB\xBF"))
        converted.erase(0, 3);
    std::vector<std::string> expected;
    for (const std::wstring& paragraph : test::reportParagraphs())
        expected.push_back(tk::fromWide(paragraph));
    // The paragraph with the picture must come out as an empty line, just as it stands in the
    // expected list.
    EXPECT_EQ(lines(converted), expected);

    const Output pdf = run(soffice + "pdf" + outdir + quotedFile);
    ASSERT_EQ(pdf.status, 0) << pdf.text;
    const fs::path pdfFile = folder / "report.pdf";
    const Output info = run("pdfinfo '" + pdfFile.string() + "'");
    // The sizes stay 0, and so fail the checks below, if pdfinfo prints no page size.
    double width = 0;
    double height = 0;
    for (const std::string& line : lines(info.text))
        if (line.starts_with("Page size:"))
            std::sscanf(line.c_str(), "Page size: %lf x %lf", &width, &height);
    // A4 in points, at 72 to the inch: 297 mm / 25.4 * 72 = 841.9 and 210 mm gives 595.3. The
    // longer side comes first because the page is landscape.
    EXPECT_NEAR(width, 841.9, 1.0) << info.text;
    EXPECT_NEAR(height, 595.3, 1.0) << info.text;
    EXPECT_NE(info.text.find("Pages:           1"), std::string::npos) << info.text;

    // pdfimages lists: page num type width height ...; the picture keeps its pixels.
    const Output images = run("pdfimages -list '" + pdfFile.string() + "'");
    bool found = false;
    for (const std::string& line : lines(images.text)) {
        int page = 0, number = 0, pictureWidth = 0, pictureHeight = 0;
        char type[16] = {};
        // The heading and the dashes below it do not start with a number, so they yield fewer than
        // five values and are skipped. %15s leaves room for the terminator in `type`.
        if (std::sscanf(line.c_str(), "%d %d %15s %d %d", &page, &number, type, &pictureWidth, &pictureHeight) == 5)
            found = found || (pictureWidth == 320 && pictureHeight == 200);
    }
    EXPECT_TRUE(found) << images.text;
    // A failed run keeps its folder so the files can be looked at; setting KEEP_REPORT keeps them
    // after a pass too.
    if (!::testing::Test::HasFailure() && !std::getenv("KEEP_REPORT")) fs::remove_all(folder);
}
