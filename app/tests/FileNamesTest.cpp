#include "app/FileNames.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(FileNames, ReportGetsDocxOnlyWithoutAnExtension)
{
    const std::pair<std::wstring, std::wstring> cases[] = {
        { L"D:\\Отчёт", L"D:\\Отчёт.docx" },
        { L"D:\\Отчёт.docx", L"D:\\Отчёт.docx" },
        { L"D:\\Отчёт.doc", L"D:\\Отчёт.doc" },
        { L"D:\\Отчёт.", L"D:\\Отчёт.docx" },
        { L"D:\\v1.2\\Отчёт", L"D:\\v1.2\\Отчёт.docx" },
        { L"/home/user/v1.2/report", L"/home/user/v1.2/report.docx" },
    };
    for (const auto& [chosen, expected] : cases)
        EXPECT_EQ(reportFileName(chosen), expected);
}

TEST(FileNames, WindowPictureGetsOneBmp)
{
    const std::pair<std::wstring, std::wstring> cases[] = {
        { L"D:\\окно", L"D:\\окно.bmp" },
        { L"D:\\окно.bmp", L"D:\\окно.bmp" },
        { L"D:\\окно.BMP", L"D:\\окно.BMP" },
        { L"D:\\окно.png", L"D:\\окно.png.bmp" },
        { L"D:\\.bmp\\окно", L"D:\\.bmp\\окно.bmp" },
    };
    for (const auto& [chosen, expected] : cases)
        EXPECT_EQ(windowPictureFileName(chosen), expected);
}

} // namespace
} // namespace app
