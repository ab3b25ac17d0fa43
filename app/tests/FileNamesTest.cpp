/*
 * Checks the rules that complete a chosen file name with the extension of a report or of a window
 * picture. Each test hands a rule and a table of chosen and expected names to one shared loop.
 */
#include "app/FileNames.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace app {
namespace {

using NameCases = std::initializer_list<std::pair<std::wstring, std::wstring>>;

void expectNames(std::wstring (*rule)(const std::wstring&), NameCases cases)
{
    for (const auto& [chosen, expected] : cases)
        EXPECT_EQ(rule(chosen), expected);
}

// Only the last path component counts: a dot in a folder name is no extension, while "Отчёт 1.5"
// already has one and stays.
TEST(FileNames, ReportGetsDocxWithoutAnExtensionOrInPlaceOfDoc)
{
    expectNames(reportFileName, {
        { L"D:\\Отчёт", L"D:\\Отчёт.docx" },
        { L"D:\\Отчёт.docx", L"D:\\Отчёт.docx" },
        { L"D:\\Отчёт.DOCX", L"D:\\Отчёт.DOCX" },
        { L"D:\\Отчёт.doc", L"D:\\Отчёт.docx" },
        { L"D:\\Отчёт.Doc", L"D:\\Отчёт.docx" },
        { L"D:\\Отчёт 1.5", L"D:\\Отчёт 1.5" },
        { L"D:\\x.doc\\Отчёт", L"D:\\x.doc\\Отчёт.docx" },
        { L"D:\\Отчёт.", L"D:\\Отчёт.docx" },
        { L"D:\\v1.2\\Отчёт", L"D:\\v1.2\\Отчёт.docx" },
        { L"/home/user/v1.2/report", L"/home/user/v1.2/report.docx" },
    });
}

// Any extension but .bmp is kept and extended, so окно.png becomes окно.png.bmp, where the report
// rule replaces .doc.
TEST(FileNames, WindowPictureGetsOneBmp)
{
    expectNames(windowPictureFileName, {
        { L"D:\\окно", L"D:\\окно.bmp" },
        { L"D:\\окно.bmp", L"D:\\окно.bmp" },
        { L"D:\\окно.BMP", L"D:\\окно.BMP" },
        { L"D:\\окно.png", L"D:\\окно.png.bmp" },
        { L"D:\\.bmp\\окно", L"D:\\.bmp\\окно.bmp" },
    });
}

} // namespace
} // namespace app
