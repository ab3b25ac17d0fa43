#pragma once
// For tests of the tools that make committed files: the bytes of a file, and the check that
// running a tool into a fresh folder gives exactly the committed files, byte for byte.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

inline std::vector<std::uint8_t> fileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

inline std::set<std::string> fileNamesIn(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Runs `tool made`, then expects the same files in made as in committed with the same bytes;
// a difference names the file and the tool to run again.
inline void expectToolMakesCommittedFiles(const std::string& tool, const std::filesystem::path& made,
    const std::filesystem::path& committed)
{
    const std::string command = "\"" + tool + "\" \"" + made.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(fileNamesIn(made), fileNamesIn(committed));
    for (const std::string& name : fileNamesIn(committed))
        EXPECT_TRUE(fileBytes(made / name) == fileBytes(committed / name))
            << name << " differs from the tool's output: run " << tool << " " << committed.string();
}

} // namespace testsupport
