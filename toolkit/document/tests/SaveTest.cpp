/*
 * Checks what saving leaves on disk: the exact file name asked for, a full replacement of an old
 * file, and no leftovers after success or failure. Each test gets its own folder and a document
 * with a little text from the fixture, saves through a UTF-8 path, and then compares the folder's
 * whole contents with what should be there.
 */
#include "toolkit/document/Document.h"

#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

using namespace tk::doc;
namespace fs = std::filesystem;

namespace {

class SaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A random name keeps tests that run at the same time out of each other's folder.
        m_folder = fs::temp_directory_path() / ("document-save-" + std::to_string(std::random_device {}()));
        fs::create_directories(m_folder);
        m_document.content().insertAfter(L"text");
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // saveAs() takes a std::string, while u8string() gives char8_t in C++20, so the bytes are
    // copied over. path::string() could lose Cyrillic letters on a platform whose narrow encoding
    // is not UTF-8.
    std::string utf8(const fs::path& path) const
    {
        const std::u8string text = path.u8string();
        return std::string(text.begin(), text.end());
    }
    // Directory order is unspecified, so comparing the result directly suits folders with a single
    // entry.
    std::vector<fs::path> folderContents() const
    {
        return { fs::directory_iterator(m_folder), fs::directory_iterator() };
    }
    // Returns "saved" on success, which holds no path and so cannot pass for an error naming one.
    std::string saveError(const fs::path& path) const
    {
        try {
            m_document.saveAs(utf8(path));
        } catch (const tk::Exception& error) {
            return error.message();
        }
        return "saved";
    }

    fs::path m_folder;
    Document m_document;
};

} // namespace

TEST_F(SaveTest, SavesUnderACyrillicNameExactlyAsGiven)
{
    const fs::path file = m_folder / fs::path(u8"Отчёт опоры");
    m_document.saveAs(utf8(file));
    // The name has no extension, and none may be added.
    EXPECT_EQ(folderContents(), std::vector { file });
    std::ifstream in(file, std::ios::binary);
    char signature[2] = {};
    in.read(signature, 2);
    // Zip archives with entries begin with these two letters.
    EXPECT_EQ(std::string(signature, 2), "PK");
}

TEST_F(SaveTest, SavingAgainReplacesTheFileAndLeavesNothingElse)
{
    const fs::path file = m_folder / "report.docx";
    std::ofstream(file) << "old";
    m_document.saveAs(utf8(file));
    // "old" is three bytes long, so a larger size shows that the content was replaced.
    EXPECT_GT(fs::file_size(file), 3u);
    EXPECT_EQ(folderContents(), std::vector { file });
}

TEST_F(SaveTest, UnwritableNameRaisesNamingItAndLeavesNoFile)
{
    // Two ways to fail: the parent folder does not exist, or the name already belongs to a folder.
    const fs::path missingFolder = m_folder / "missing" / "report.docx";
    const fs::path occupiedByFolder = m_folder / "taken.docx";
    fs::create_directory(occupiedByFolder);
    for (const fs::path& path : { missingFolder, occupiedByFolder }) {
        const std::string message = saveError(path);
        EXPECT_NE(message.find(utf8(path)), std::string::npos) << message;
    }
    // The folder that held the name must survive, still empty, with no temporary file beside it.
    EXPECT_EQ(folderContents(), std::vector { occupiedByFolder });
    EXPECT_TRUE(fs::is_empty(occupiedByFolder));
    EXPECT_NE(saveError(""), "saved");
}
