// Writes a one-line report as a .docx file: the document model holds the text and its
// formatting, and saving writes the whole package or nothing.
#include "toolkit/document/Document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

TEST(ToolkitExample, WritesADocxFile)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "toolkit-example.docx";
    tk::doc::Document document;
    document.content().insertAfter(L"Нагрузки на опоры");
    EXPECT_EQ(document.content().text(), L"Нагрузки на опоры\r");
    document.saveAs(file.string());
    std::string signature(2, '\0');
    std::ifstream(file, std::ios::binary).read(signature.data(), 2);
    EXPECT_EQ(signature, "PK");
    std::filesystem::remove(file);
}
